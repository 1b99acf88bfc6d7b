#!/usr/bin/env bash
# Each folder is a layer and includes only from the layers below it:
#   dayview  the standard library alone: no Qt, nothing from app/, ui/ or cli/; the view
#            interface only in the apply step
#   app      dayview: no Qt, nothing from ui/ or cli/
#   cli      dayview and app (beside ui, above both): no Qt, nothing from ui/
#   ui       dayview and app: nothing from cli/
# Reads every #include of the folders' sources; a path that climbs out of its folder with
# "../" counts as an include from wherever it lands.
#   check_includes.sh SOURCE_FOLDER
set -euo pipefail
root=$1
failures=0

# forbidden <folder> <extended regex of included paths> <why>
forbidden() {
  local folder=$1 pattern=$2 why=$3 found
  found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" \
            "$root/$folder" || true)
  if [[ -n $found ]]; then
    echo "$folder/ must not include $why:"
    echo "$found"
    failures=$((failures + 1))
  fi
}

forbidden dayview 'Q|qt|app/|ui/|cli/|\.\./' "Qt or anything above it"
forbidden app 'Q|qt|ui/|cli/|\.\./' "Qt, ui/ or cli/"
forbidden cli 'Q|qt|ui/|\.\./' "Qt or ui/"
forbidden ui 'cli/|\.\./' "cli/"

# Within the lowest layer the day sheet is a value: only the step that applies it to a view
# (refresh.*) and the interface itself know the view.
found=$(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"view\.h"' "$root"/dayview/*.h "$root"/dayview/*.cpp |
          grep -vE '/dayview/(refresh\.(h|cpp)|view\.h)$' || true)
if [[ -n $found ]]; then
  echo "dayview/ writes to a view only in refresh.h/refresh.cpp; view.h is included by:"
  echo "$found"
  failures=$((failures + 1))
fi

# The lowest layer also reaches no Qt through its build: its target links nothing but the
# standard library.
if grep -nE 'target_link_libraries\(dayview' "$root/dayview/CMakeLists.txt"; then
  echo "dayview/ must link nothing"
  failures=$((failures + 1))
fi

# zdarki-sheet starts without Qt: its build names none.
if grep -nE 'Qt6|Qt::' "$root/cli/CMakeLists.txt" "$root/cli/sheet_checks.cmake"; then
  echo "cli/ must link no Qt"
  failures=$((failures + 1))
fi

if ((failures > 0)); then
  exit 1
fi
echo "layers: dayview < app < ui; cli beside ui, without Qt"
