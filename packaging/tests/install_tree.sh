#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree a desktop expects: the
# programs, the menu entry and the example autostart entry (valid by desktop-file-validate),
# the AppStream metainfo (valid by appstreamcli), the icon at every size, the data files, and
# the man pages rendering without a warning (zdarki-launch's is a link to zdarki's).
# Usage: install_tree.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in zdarki zdarki-sheet zdarki-launch; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program missing or not executable"
done
cmp "$prefix/share/bash-completion/completions/zdarki-sheet" "$(dirname "$0")/../zdarki-sheet.bash-completion" ||
  fail "zdarki-sheet's bash completion is not where bash-completion finds it"
for file in zdarki.txt imiona.txt swieta.txt zdarki.hlp zdarki.wav; do
  cmp "$prefix/share/zdarki/$file" "$(dirname "$0")/../../data/$file" || fail "share/zdarki/$file"
done
cmp "$prefix/share/zdarki/zdarki-sheet.schema.json" "$(dirname "$0")/../../schema/zdarki-sheet.schema.json" ||
  fail "the JSON Schema of zdarki-sheet is not installed"

for entry in share/applications/zdarki.desktop share/zdarki/autostart/zdarki.desktop; do
  [[ -f $prefix/$entry ]] || fail "$entry missing"
  desktop-file-validate "$prefix/$entry" || fail "$entry is not a valid desktop entry"
  grep -qx 'Icon=zdarki' "$prefix/$entry" || fail "$entry names another icon"
done
grep -qx 'Exec=zdarki-launch' "$prefix/share/applications/zdarki.desktop" ||
  fail "the menu entry does not start the launcher"
grep -qx 'Exec=zdarki-launch --login' "$prefix/share/zdarki/autostart/zdarki.desktop" ||
  fail "the autostart entry does not start the once-a-day run"
grep -qx 'Categories=Office;Calendar;' "$prefix/share/applications/zdarki.desktop" ||
  fail "the menu entry has no categories"
# A copy of the autostart entry outlives an uninstall: the session must skip it then.
grep -qx 'TryExec=zdarki-launch' "$prefix/share/zdarki/autostart/zdarki.desktop" ||
  fail "the autostart entry does not name the launcher in TryExec"

metainfo=$prefix/share/metainfo/io.github.zdarki.Zdarki.metainfo.xml
[[ -f $metainfo ]] || fail "AppStream metainfo missing"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metainfo is not valid"
grep -q '<launchable type="desktop-id">zdarki.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name the menu entry"
for lang in '' ' xml:lang="pl"'; do
  for tag in name summary; do
    grep -q "<$tag$lang>" "$metainfo" || fail "the metainfo has no <$tag$lang>"
  done
done

# Width and height stand in the PNG header at bytes 16..23, big-endian.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'
}
for size in 16 32 48 64 128; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zdarki.png
  [[ -f $icon ]] || fail "icon ${size}x${size} missing"
  [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "icon ${size}x${size} is $(png_size "$icon")"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/zdarki.svg" || fail "scalable icon missing"

[[ $(readlink "$prefix/share/man/man1/zdarki-launch.1") == zdarki.1 ]] ||
  fail "the zdarki-launch man page is not a link to zdarki.1"
for page in zdarki zdarki-sheet zdarki-launch; do
  source_page=$prefix/share/man/man1/$page.1
  [[ -f $source_page ]] || fail "man page $page missing"
  warnings=$(MANWIDTH=80 man --warnings -l "$source_page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man page $page: $warnings"
  MANWIDTH=80 man -l "$source_page" 2>/dev/null | grep -q "^NAME" || fail "man page $page does not render"
done
echo "install tree complete under $prefix"
