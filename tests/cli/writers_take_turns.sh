#!/usr/bin/env bash
# Writers of the occasions file take turns: many zdarki-sheet --add at once into one file
# lose no line, keep every old byte, and report as added only what the file holds; a
# writer held up just before its rename (strace's injected delay) is never overwritten by a
# second writer, and never overwrites a vim-like or nano-like save that lands meanwhile;
# temporary files of a killed writer are removed by the next one.
#   writers_take_turns.sh BINARY
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data-home
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# No "ok" once something failed, so that a failed step is not also reported as passed.
echo() { if [ "$1" = ok: ] && [ "$failures" -gt 0 ]; then return 0; fi; builtin echo "$@"; }

# The old lines in Windows-1250 with CR LF: each must stay byte for byte at the start.
old=$'30\r\n0000.12.25 Bo\xbfe Narodzenie\r\n2001.02.03 Stary wiersz\r\n'

# Every line reported as added is in the file once, and the file starts with the old bytes.
check_file() {
  local name=$1 file=$2 reported=$3
  cmp -s <(printf '%s' "$old") <(head -c ${#old} "$file") || fail "$name: the old lines were not kept"
  while IFS= read -r line; do
    line=${line#added to *: }
    [ "$(grep -cxF "$line"$'\r' "$file")" -eq 1 ] || fail "$name: reported \"$line\" is not in the file once"
  done <"$reported"
  [ "$(find "$(dirname "$file")" -name '*.tmp' | wc -l)" -eq 0 ] || fail "$name: a temporary file was left"
}

# --- Many writers at once: rounds of four, every add must land.
folder=$work/race
mkdir -p "$folder"
LC_ALL=C printf '%s' "$old" >"$folder/zdarki.txt"
for round in $(seq 25); do
  for who in A B C D; do
    "$binary" --dir "$folder" --add "0000.03.03 para $round $who" >>"$work/race.out" 2>>"$work/race.err" &
  done
  wait
done
[ -s "$work/race.err" ] && fail "race: refusals: $(head -3 "$work/race.err")"
[ "$(wc -l <"$work/race.out")" -eq 100 ] || fail "race: $(wc -l <"$work/race.out") of 100 adds reported"
check_file race "$folder/zdarki.txt" "$work/race.out"
[ "$(wc -l <"$folder/zdarki.txt")" -eq 103 ] || fail "race: the file has $(wc -l <"$folder/zdarki.txt") lines"
echo "ok: 100 adds at once, none lost"

# --- A writer held up just before its rename, and what lands meanwhile.
# strace holds every rename of the first writer for 0.6 s; the second thing starts once the
# first has written its temporary file.
delayed_add() {
  strace -f -o /dev/null -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:delay_enter=600000 "$binary" --dir "$1" --add "$2"
}
# Waits for the first writer's temporary file: 60 s at most, for a sanitizer build under
# strace on a busy machine; a wait that ends when the file comes costs nothing more.
wait_for_temporary() {
  local started=$SECONDS
  while ((SECONDS - started < 60)); do
    compgen -G "$1/zdarki.txt.zdarki-*.tmp" >/dev/null && return 0
    sleep 0.01
  done
  fail "no temporary file appeared in $1 within $((SECONDS - started)) s"
}
vim_like_save() { printf '%s' "$2" >"$1/.zdarki.txt.swp" && mv "$1/.zdarki.txt.swp" "$1/zdarki.txt"; }
nano_like_save() { printf '%s' "$2" >"$1/zdarki.txt"; }  # truncates, then writes

# A second --add waits for the first and then adds to what the first wrote.
folder=$work/second_writer
mkdir -p "$folder"
LC_ALL=C printf '%s' "$old" >"$folder/zdarki.txt"
: >"$work/second.out"
delayed_add "$folder" "0000.04.04 pierwszy" >>"$work/second.out" 2>"$work/second.err" &
wait_for_temporary "$folder"
"$binary" --dir "$folder" --add "0000.04.05 drugi" >>"$work/second.out" 2>>"$work/second.err"
wait
[ "$(wc -l <"$work/second.out")" -eq 2 ] || fail "second writer: $(cat "$work/second.out" "$work/second.err")"
check_file second_writer "$folder/zdarki.txt" "$work/second.out"
echo "ok: a second writer during the rename"

# An editor's save lands between the last check and the rename: the editor's bytes stay.
for editor in vim_like_save nano_like_save; do
  folder=$work/$editor
  mkdir -p "$folder"
  LC_ALL=C printf '%s' "$old" >"$folder/zdarki.txt"
  saved=$'30\r\n0000.12.25 Zapisane w edytorze\r\n'
  status=0
  delayed_add "$folder" "0000.04.04 dodany" >"$work/editor.out" 2>"$work/editor.err" &
  adder=$!
  wait_for_temporary "$folder"
  LC_ALL=C $editor "$folder" "$saved"
  wait "$adder" || status=$?
  cmp -s <(printf '%s' "$saved") "$folder/zdarki.txt" || fail "$editor: the editor's save was overwritten"
  [ "$status" -eq 1 ] || fail "$editor: exit status $status"
  grep -qF "was changed by another program since it was read: nothing written" "$work/editor.err" ||
    fail "$editor: $(cat "$work/editor.err")"
  [ -s "$work/editor.out" ] && fail "$editor: reported as added: $(cat "$work/editor.out")"
  echo "ok: $editor during the rename"
done

# An editor saving in place empties the file, pauses, then writes: an --add that comes in
# the pause waits for the save and adds to it, never taking the empty file for a new one.
folder=$work/emptied_meanwhile
mkdir -p "$folder"
saved=$'30\n0000.12.25 Zapisane w edytorze\n'
: >"$folder/zdarki.txt"
(sleep 0.3 && printf '%s' "$saved" >"$folder/zdarki.txt") &
"$binary" --dir "$folder" --add "0000.04.06 w przerwie" >/dev/null 2>"$work/emptied.err" || fail "emptied: $(cat "$work/emptied.err")"
wait
cmp -s <(printf '%s0000.04.06 w przerwie\n' "$saved") "$folder/zdarki.txt" ||
  fail "emptied meanwhile: the file is $(od -c "$folder/zdarki.txt" | head -3)"
echo "ok: a save in place in progress is waited for"

# --- A writer killed at each step of its write: the next one leaves no temporary file.
# The steps: the lock (no temporary file yet), the temporary file's flush (written), the
# rename (about to replace), the folder's flush (replaced).
for step in flock:1 fsync:1 renameat2:1 fsync:2; do
  folder=$work/killed_${step/:/_}
  mkdir -p "$folder"
  LC_ALL=C printf '%s' "$old" >"$folder/zdarki.txt"
  (strace -o /dev/null -e trace=${step%:*} -e inject=${step%:*}:signal=KILL:when=${step#*:} \
    "$binary" --dir "$folder" --add "0000.05.05 zabity" >/dev/null 2>&1) 2>/dev/null || true
  case $step in fsync:1 | renameat2:1)
    compgen -G "$folder/zdarki.txt.zdarki-*.tmp" >/dev/null || fail "killed at $step: no temporary file left to remove"
  esac
  "$binary" --dir "$folder" --add "0000.05.06 nastepny" >"$work/next.out"
  check_file "killed at $step" "$folder/zdarki.txt" "$work/next.out"
  echo "ok: killed at $step"
done 2>/dev/null  # the shell's report of the killed strace
# A temporary file of a writer still running, and a name not of this program, stay.
folder=$work/not_ours
mkdir -p "$folder"
LC_ALL=C printf '%s' "$old" >"$folder/zdarki.txt"
sleep 30 &
alive=$!
touch "$folder/zdarki.txt.zdarki-$alive-0.tmp" "$folder/zdarki.txt.zdarki-x-0.tmp" "$folder/inny.zdarki-999999-0.tmp"
"$binary" --dir "$folder" --add "0000.05.07 obok" >/dev/null
kill "$alive"
[ -e "$folder/zdarki.txt.zdarki-$alive-0.tmp" ] || fail "the temporary file of a running writer was removed"
[ -e "$folder/zdarki.txt.zdarki-x-0.tmp" ] && [ -e "$folder/inny.zdarki-999999-0.tmp" ] ||
  fail "a name this program does not make was removed"
echo "ok: only a dead writer's own temporary files go"

[ "$failures" -eq 0 ]
