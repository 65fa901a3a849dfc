#!/usr/bin/env bash
# Runs a command on an X display of its own: a virtual display (Xvfb) in a network namespace of
# its own, listening on the abstract socket alone, so that runs side by side never meet, and a
# runtime folder of its own. Qt's X11 platform is chosen for the command.
set -euo pipefail

if [[ -z "${VELTORA_DISPLAY_NAMESPACE:-}" ]]; then
  exec env VELTORA_DISPLAY_NAMESPACE=1 unshare -rn -- "$0" "$@"
fi
ip link set lo up

scratch=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT INT TERM

# Xvfb writes the display's number once it takes clients; reading it from a pipe waits for that.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -nolisten unix \
  3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
if ! read -r number <"$scratch/display"; then
  echo "on_display.sh: Xvfb did not start" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi

# A session of its own: the runtime folder where the one-copy guard keeps its lock and socket.
mkdir -m 700 "$scratch/run"
DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/run" "$@"
