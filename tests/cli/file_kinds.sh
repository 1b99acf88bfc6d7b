#!/usr/bin/env bash
# zdarki-sheet --add keeps what the occasions file is: its owner, group, mode, ACL, extended
# attributes and link count, and the content of every name it has. A file a rename keeps
# so is replaced by a new one (another inode); a file with more than one name, or with an
# owner or group the user may not give a new file, is rewritten in place (the same inode).
# Neither leaves a temporary file or a copy beside it. Each kind of file as root and as an
# ordinary user (nobody) who writes through the group "users".
#   file_kinds.sh BINARY   (run as root)
set -euo pipefail
binary=$1
[ "$(id -u)" -eq 0 ] || { echo "needs root: to give files owners and to act as nobody"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
export XDG_DATA_HOME=$work/data-home
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
old=$'30\n0000.12.24 Wigilia\n'
line='0000.03.03 Nowy wiersz'
group=users

as_user() {
  if [ "$1" = root ]; then "${@:2}"; else setpriv --reuid=nobody --regid=nogroup --groups="$group" "${@:2}"; fi
}
# The user's own file, and a folder the user may write in.
own() { if [ "$1" = root ]; then chown root:root "${@:2}"; else chown "nobody:$group" "${@:2}"; fi; }
shared_folder() { chown "root:$group" "$1"; chmod 775 "$1"; }

# Each kind: makes zdarki.txt in folder $2 for user $1; prints its other name, if any.
make_other_owner() {
  printf '%s' "$old" >"$2/zdarki.txt"
  shared_folder "$2"
  if [ "$1" = root ]; then chown 4321:4321 "$2/zdarki.txt"; chmod 640 "$2/zdarki.txt"; else
    chown "root:$group" "$2/zdarki.txt"; chmod 664 "$2/zdarki.txt"; fi
}
make_setgid_folder() {
  shared_folder "$2"
  chmod 2775 "$2"
  printf '%s' "$old" >"$2/zdarki.txt"
  # A file of another group than the folder's: a new file would take the folder's.
  if [ "$1" = root ]; then chown root:root "$2/zdarki.txt"; else chown nobody:nogroup "$2/zdarki.txt"; fi
  chmod 664 "$2/zdarki.txt"
}
make_acl() {
  shared_folder "$2"
  printf '%s' "$old" >"$2/zdarki.txt"
  own "$1" "$2/zdarki.txt"
  chmod 640 "$2/zdarki.txt"
  setfacl -m u:daemon:rw,g:adm:r "$2/zdarki.txt"
}
make_xattr() {
  shared_folder "$2"
  printf '%s' "$old" >"$2/zdarki.txt"
  own "$1" "$2/zdarki.txt"
  setfattr -n user.zdarki -v 'wartość' "$2/zdarki.txt"
  setfattr -n user.drugi -v 0x00ff01 "$2/zdarki.txt"
}
make_hard_link() {
  shared_folder "$2"
  printf '%s' "$old" >"$2/zdarki.txt"
  own "$1" "$2/zdarki.txt"
  chmod 664 "$2/zdarki.txt"
  mkdir "$2/inny"
  ln "$2/zdarki.txt" "$2/inny/druga-nazwa.txt"
  echo "$2/inny/druga-nazwa.txt"
}
make_link_elsewhere() {
  shared_folder "$2"
  mkdir "$2/gdzie-indziej"
  shared_folder "$2/gdzie-indziej"
  printf '%s' "$old" >"$2/gdzie-indziej/plik.txt"
  own "$1" "$2/gdzie-indziej/plik.txt"
  ln -s gdzie-indziej/plik.txt "$2/zdarki.txt"
  echo "$2/gdzie-indziej/plik.txt"
}

# Owner, group, mode, link count, ACL and extended attributes of a file.
what_it_is() {
  stat -L -c 'owner %u group %g mode %a links %h' "$1"
  getfacl --omit-header --absolute-names "$1" 2>&1
  getfattr --dump --absolute-names --match='^user\.' --encoding=hex "$1" 2>&1
}

# user kind how: "rename" (a new inode) or "in place" (the same inode)
while read -r user kind how; do
  name="$user $kind"
  folder=$work/$user-$kind
  mkdir "$folder"
  other=$("make_$kind" "$user" "$folder")
  file=$(readlink -f "$folder/zdarki.txt")
  before=$(what_it_is "$file")
  inode=$(stat -c %i "$file")
  if ! as_user "$user" "$binary" --dir "$folder" --add "$line" >"$work/out" 2>"$work/err"; then
    fail "$name: --add failed: $(cat "$work/err")"
    continue
  fi
  after=$(what_it_is "$file")
  [ "$before" = "$after" ] || fail "$name: what the file is changed:"$'\n'"$before"$'\n--- after:\n'"$after"
  for each in "$folder/zdarki.txt" $other; do
    [ "$(cat "$each")" = "$old$line" ] || fail "$name: $each holds: $(cat "$each")"
  done
  [ "$kind" != link_elsewhere ] || [ -L "$folder/zdarki.txt" ] || fail "$name: the symbolic link is gone"
  case $how in
    rename) [ "$(stat -c %i "$file")" != "$inode" ] || fail "$name: written in place, not renamed" ;;
    in-place) [ "$(stat -c %i "$file")" = "$inode" ] || fail "$name: replaced, not written in place" ;;
  esac
  left=$(find "$folder" -name '*.tmp' -o -name '*.bak')
  [ -z "$left" ] || fail "$name: left beside it: $left"
  [ "$failures" -gt 0 ] || echo "ok: $name ($how)"
done <<'TABLE'
root   other_owner    rename
root   setgid_folder  rename
root   acl            rename
root   xattr          rename
root   hard_link      in-place
root   link_elsewhere rename
nobody other_owner    in-place
nobody setgid_folder  rename
nobody acl            rename
nobody xattr          rename
nobody hard_link      in-place
nobody link_elsewhere rename
TABLE

# Another user's file the user may read but not write, in the user's own folder: a rename
# would take it from its owner, and writing it in place is not allowed, so it is refused
# with the reason and left as it is.
folder=$work/not-writable
mkdir "$folder"
chown nobody:nogroup "$folder"
printf '%s' "$old" >"$folder/zdarki.txt"
chmod 644 "$folder/zdarki.txt"
before=$(what_it_is "$folder/zdarki.txt")
if as_user nobody "$binary" --dir "$folder" --add "$line" >/dev/null 2>"$work/err"; then
  fail "not writable: --add succeeded"
fi
grep -qF "zdarki.txt: Permission denied: nothing written" "$work/err" || fail "not writable: said $(cat "$work/err")"
[ "$(what_it_is "$folder/zdarki.txt")" = "$before" ] || fail "not writable: what the file is changed"
[ "$(cat "$folder/zdarki.txt")" = "${old%$'\n'}" ] || fail "not writable: the file changed"
[ -z "$(find "$folder" -name '*.tmp' -o -name '*.bak')" ] || fail "not writable: something left beside it"
[ "$failures" -gt 0 ] || echo "ok: another user's file the user may not write is refused"

# A rewrite in place copies the old content beside the file first: a writer killed after
# the copy (strace kills it at the write to the file itself) leaves the copy with the old
# content, and the file is never half-lost.
folder=$work/killed
mkdir "$folder"
other=$(make_hard_link root "$folder")
strace -f -o /dev/null -e trace=ftruncate -e inject=ftruncate:signal=KILL \
  "$binary" --dir "$folder" --add "$line" >/dev/null 2>&1 && fail "killed: the writer was not killed"
copies=("$folder"/zdarki.txt.zdarki-*.bak)
if [ -f "${copies[0]}" ]; then
  [ "$(cat "${copies[0]}")" = "${old%$'\n'}" ] || fail "killed: the copy holds $(cat "${copies[0]}")"
  [ "$(stat -c %a "${copies[0]}")" = 600 ] || fail "killed: the copy may be read by others"
else
  fail "killed: no copy of the old content was left"
fi
[ "$(cat "$folder/zdarki.txt")" = "${old%$'\n'}" ] || fail "killed: the file holds $(cat "$folder/zdarki.txt")"
[ "$failures" -gt 0 ] || echo "ok: a writer killed in place leaves the copy"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all file kinds kept"
