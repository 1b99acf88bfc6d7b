#!/usr/bin/env bash
# In a Wayland session the window runs through XWayland, where it can stay on top: the real
# binary started with nothing but the session's variables (WAYLAND_DISPLAY, DISPLAY, no
# QT_QPA_PLATFORM) under weston (headless, with XWayland) is found as an X11 window.
# Usage: wayland.sh ZDARKI_BINARY SOURCE_DIR
set -euo pipefail
zdarki=$(realpath "$1")
source_dir=$(realpath "$2")

work=$(mktemp -d)
runtime=$(mktemp -d)  # XDG_RUNTIME_DIR: the compositor's socket, mode 700
compositor=""
program=""
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  [[ -n $compositor ]] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
  rm -rf "$work" "$runtime"
}
trap cleanup EXIT
fail() {
  echo "FAIL (wayland): $*" >&2
  exit 1
}
cd "$work"
cp "$source_dir/data/zdarki-windows-1250.txt" zdarki.txt
cp "$source_dir/data/imiona.txt" .

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --xwayland --socket=zdarki-session --idle-time=0 >weston.log 2>&1 &
compositor=$!
# weston names the X display XWayland will serve once it listens.
x_display=""
for _ in $(seq 300); do
  x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' weston.log)
  [[ -n $x_display ]] && break
  kill -0 "$compositor" 2>/dev/null || fail "weston ended: $(cat weston.log)"
  sleep 0.1
done
[[ -n $x_display ]] || fail "weston started no XWayland: $(cat weston.log)"

libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -n 1)
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=zdarki-session \
  DISPLAY="$x_display" FAKETIME="@2024-12-20 08:00:00" LD_PRELOAD="$libfaketime" "$zdarki" 2>zdarki.err &
program=$!

window=$(DISPLAY=$x_display timeout 30 xdotool search --sync --onlyvisible --name '^Zdarki$' | head -n 1) || true
[[ -n $window ]] || fail "no X11 window named Zdarki on $x_display; the program said: $(cat zdarki.err)"
kill -0 "$program" || fail "the program ended"
echo "ok: wayland"
