#!/usr/bin/env bash
# Installs what is missing, builds Baselore and starts its window.
#
# Without a display it says how to get one. BASELORE_VNC=1 puts the window on
# a virtual screen (Xvfb) served by x11vnc on 127.0.0.1:5900 only; Qt's own
# VNC platform is refused because it listens on every network address.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target baselore -j "$(nproc)"
program=build/default/app/baselore

run_on_local_vnc() {
  if ! command -v x11vnc >/dev/null; then
    echo "baselore: BASELORE_VNC=1 needs x11vnc; install it with: sudo apt-get install x11vnc" >&2
    exit 1
  fi
  # Globals, not locals: the exit trap runs after this function has returned.
  vnc=""
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x640x24 -nolisten tcp 3>"$ready" 2>/dev/null &
  xvfb=$!
  trap 'kill $xvfb $vnc 2>/dev/null; rm -f "$ready"' EXIT
  for _ in $(seq 100); do
    [ -s "$ready" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "baselore: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  local display=":$(head -n1 "$ready")"
  x11vnc -display "$display" -localhost -rfbport 5900 -nopw -forever -quiet >/dev/null 2>&1 &
  vnc=$!
  echo "baselore: the window is on VNC at 127.0.0.1:5900 (this machine only; from elsewhere: ssh -L 5900:127.0.0.1:5900). Close the window to stop."
  DISPLAY=$display "$program"
}

case "${QT_QPA_PLATFORM:-}" in
  vnc*)
    echo "baselore: Qt's VNC platform listens on every network address; use BASELORE_VNC=1 scripts/run.sh, which listens on 127.0.0.1 only." >&2
    exit 1
    ;;
esac
if [ "${BASELORE_VNC:-0}" = 1 ]; then
  run_on_local_vnc
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  exec "$program"
else
  echo "baselore: no display here (DISPLAY and WAYLAND_DISPLAY are unset): run this in a desktop session or over 'ssh -X', or as BASELORE_VNC=1 scripts/run.sh and connect a VNC viewer to 127.0.0.1:5900." >&2
  exit 1
fi
