# Sourced by the whole-program scripts. Expects $1 the zdarki binary, $2 the source
# folder, $3 the scenario; sets zdarki, source_dir, scenario and a fresh work folder as the
# current folder, removed at exit together with the program started last.
set -euo pipefail

zdarki=$(realpath "$1")
source_dir=$(realpath "$2")
scenario=$3

work=$(mktemp -d)
program=""
cleanup_hooks=()
cleanup() {
  local hook
  for hook in "${cleanup_hooks[@]}"; do "$hook"; done
  [[ -n $program ]] && kill "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

# The occasions file in the old program's format (Windows-1250, CR LF), so that the window
# runs read that format end to end; the names file as it is installed (UTF-8, LF).
copy_sample_data() {
  cp "$source_dir/data/zdarki-windows-1250.txt" zdarki.txt
  cp "$source_dir/data/imiona.txt" .
}

# faketime's library, preloaded directly so that $! is the program itself.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -n 1)

# Starts the program in the background at a fixed local time (FAKE_NOW, default
# 20 December 2024, 08:00); $program is its process.
start() {
  FAKETIME="@${FAKE_NOW:-2024-12-20 08:00:00}" LD_PRELOAD=$libfaketime "$zdarki" "$@" &
  program=$!
}

# Waits for a visible window whose title matches; prints its id.
window_named() {
  timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Waits for the program to end; fails unless it ends with exit code 0 within 10 s.
expect_exit_zero() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && fail "still running"
  wait "$program" || status=$?
  program=""
  [[ $status -eq 0 ]] || fail "exit code $status"
}
