#!/usr/bin/env bash
# Failures of reading and writing the occasions file, each through every mode of
# zdarki-sheet that reads or writes it: the message names the file and the system's reason,
# the exit status is 1, --ics writes nothing to standard output, and the file is untouched.
# Permission cases run as an ordinary user (nobody): root may read everything. A full file
# system is a small tmpfs.
#   file_failures.sh BINARY   (run as root)
set -euo pipefail
binary=$1
[ "$(id -u)" -eq 0 ] || { echo "needs root: to mount a tmpfs and to act as nobody"; exit 1; }
work=$(mktemp -d)
full=$work/full
cleanup() { mountpoint -q "$full" && umount "$full"; rm -rf "$work"; }
trap cleanup EXIT
chmod 755 "$work"
export XDG_DATA_HOME=$work/data-home
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
good=$'30\n0000.12.24 Wigilia\n'

# Each case: a folder made by a function, the user, and per mode the expected message.
make_unreadable_file() { printf '%s' "$good" >"$1/zdarki.txt"; chown -R nobody "$1"; chmod 000 "$1/zdarki.txt"; }
make_unreadable_folder() { printf '%s' "$good" >"$1/zdarki.txt"; chmod 000 "$1"; }
make_read_only_folder() { printf '%s' "$good" >"$1/zdarki.txt"; chmod 666 "$1/zdarki.txt"; chmod 555 "$1"; }
make_folder_at_its_name() { mkdir "$1/zdarki.txt"; }
make_full_file_system() {
  rmdir "$1"
  mkdir -p "$full"
  mount -t tmpfs -o size=64k tmpfs "$full"
  ln -s "$full" "$1"
  printf '%s' "$good" >"$full/zdarki.txt"
  head -c 1M /dev/zero >"$full/filler" 2>/dev/null || true  # fills it
}

# A link another user planted in a sticky folder anyone may write, to a file of root's.
make_planted_link() {
  chmod 1777 "$1"
  printf '%s' "$good" >"$work/roots_own"
  ln -s "$work/roots_own" "$1/zdarki.txt"
  chown -h nobody "$1/zdarki.txt"
}

# name | user | mode | the expected text after "zdarki-sheet: FOLDER/zdarki.txt"
cases=(
  "unreadable_file|nobody|sheet|: Permission denied"
  "unreadable_file|nobody|--check|: Permission denied"
  "unreadable_file|nobody|--ics|: Permission denied"
  "unreadable_file|nobody|--add|: Permission denied"
  "unreadable_folder|nobody|sheet|: Permission denied"
  "unreadable_folder|nobody|--check|: Permission denied"
  "unreadable_folder|nobody|--ics|: Permission denied"
  "unreadable_folder|nobody|--add|: Permission denied"
  "read_only_folder|nobody|--add|: cannot create a temporary file beside it: Permission denied"
  "folder_at_its_name|root|--check|: Is a directory"
  "folder_at_its_name|root|--ics|: Is a directory"
  "folder_at_its_name|root|--add|: not a regular file"
  "full_file_system|root|--add|: No space left on device: nothing written"
  "planted_link|root|--add|: a symbolic link another user made in a shared folder: not followed"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name user mode expected <<<"$entry"
  folder=$work/case
  rm -rf "$folder" && mkdir -p "$folder"
  "make_$name" "$folder"
  arguments=(--dir "$folder")
  case $mode in
    sheet) ;;
    --add) arguments+=(--add "0000.05.01 Majowka") ;;
    *) arguments+=("$mode") ;;
  esac
  runner=()
  [ "$user" = nobody ] && runner=(as_nobody)
  status=0
  "${runner[@]}" "$binary" "${arguments[@]}" >"$work/out" 2>"$work/err" || status=$?
  what="$name, $mode"
  [ "$status" -eq 1 ] || fail "$what: exit status $status"
  grep -qxF "zdarki-sheet: $folder/zdarki.txt$expected" "$work/err" || fail "$what: standard error is $(cat "$work/err")"
  case $mode in --ics | --add) [ -s "$work/out" ] && fail "$what: standard output is $(head -c 200 "$work/out")" ;; esac
  chmod 755 "$folder" 2>/dev/null || true
  [ "$name" = planted_link ] && ! cmp -s <(printf '%s' "$good") "$work/roots_own" && fail "$what: the link's file changed"
  [ -f "$folder/zdarki.txt" ] && ! cmp -s <(printf '%s' "$good") "$folder/zdarki.txt" && fail "$what: the file changed"
  [ "$(find -L "$folder" -name '*.tmp' | wc -l)" -eq 0 ] || fail "$what: a temporary file was left"
  mountpoint -q "$full" && umount "$full"
  rm -rf "$folder"
  echo "ok: $what"
done
[ "$failures" -eq 0 ]
