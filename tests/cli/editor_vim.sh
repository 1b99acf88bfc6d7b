#!/usr/bin/env bash
# A real editor in batch mode, as a user on a UTF-8 desktop runs it: vim writes a new
# occasions file (UTF-8, LF line ends) and adds a line with Polish letters to the sample
# file; the day sheet shows both lines with their letters.
#   editor_vim.sh BINARY SOURCE_DIR
set -euo pipefail
binary=$1 source_dir=$2
command -v vim >/dev/null || { echo "vim is missing (Debian package vim)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export LC_ALL=C.UTF-8 XDG_DATA_HOME=$work/data-home
edit() { vim -es -u NONE -i NONE -N "$@" </dev/null; }

mkdir "$work/new" "$work/sample"
cd "$work/new"
edit -c "call setline(1, ['14 dni', '0000.12.21 Urodziny Łucji', '0000.12.22 Żółć gęślą jaźń !!!'])" -c wq zdarki.txt
[ "$(file -b --mime-encoding zdarki.txt)" = utf-8 ] || fail "vim did not write UTF-8: $(file zdarki.txt)"
! grep -q $'\r' zdarki.txt || fail "vim wrote CR line ends"
out=$("$binary" --date 2024-12-20)
[[ $out == *"01 dni           sobota  21 grudnia  Urodziny Łucji"* ]] || fail "the new file's line is not shown: $out"
[[ $out == *"02 dni        niedziela  22 grudnia  Żółć gęślą jaźń !!!"* ]] || fail "the second line is not shown: $out"

cd "$work/sample"
cp "$source_dir/data/zdarki.txt" "$source_dir/data/imiona.txt" .
edit -c '$put =\"0000.12.21 Urodziny Łucji\"' -c wq zdarki.txt
out=$("$binary" --date 2024-12-20)
[[ $out == *$'\n01 dni           sobota  21 grudnia   Urodziny Łucji\n'* ]] || fail "the line added to the sample is not shown: $out"
[[ $out == *"Wigilia Bożego Narodzenia"* ]] || fail "the sample's own letters are not shown: $out"
check=$("$binary" --check)
[[ $check == "problems: 0 in zdarki.txt (UTF-8, LF), 0 in imiona.txt (UTF-8, LF)" ]] || fail "--check: $check"
echo ok
