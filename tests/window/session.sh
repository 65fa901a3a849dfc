#!/usr/bin/env bash
# Runs the real-window road in a session of its own: a network namespace (the dev build's
# service port is compiled in, so two runs must not share a loopback), a virtual X display, a
# private session bus with an unlocked keyring and the accessibility bus, the bundled course
# service, and the screen reader writing what it says to a file. The road itself (road.py)
# starts the program as built and drives it without a pointer.
#
# usage: session.sh BUILD_DIR [road.py options]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift

if [[ -z "${VELTORA_ROAD_NAMESPACE:-}" ]]; then
  exec env VELTORA_ROAD_NAMESPACE=1 unshare -rn -- "$0" "$build" "$@"
fi
ip link set lo up

# ROAD_OUT: where the pictures and transcripts go; runs side by side each need their own.
out="${ROAD_OUT:-$build/road}"
rm -rf "$out"
mkdir -p "$out"
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT INT TERM

# A display of our own: Xvfb picks a free number and writes it out once it takes clients. It
# listens on the abstract socket alone, which belongs to this network namespace.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -nolisten unix \
  3>"$scratch/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [[ -s "$scratch/display" ]] && break
  kill -0 "${pids[0]}" 2>/dev/null || { echo "session.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
display_number=$(tr -d '[:space:]' <"$scratch/display")
export DISPLAY=":$display_number"

mkdir -m 700 "$scratch/run"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config"
export XDG_CACHE_HOME="$scratch/home/cache" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME"
# The pointer rests outside every window the road opens: it must never be used.
xdotool mousemove 1599 999

# The seed student with a long history, so that the keyboard's reach of a long list is walked.
export ROAD_HISTORY="${ROAD_HISTORY:-$here/long_history.json}"
export ROAD_OUT="$out" ROAD_BUILD="$build" ROAD_SCRATCH="$scratch"
# Not exec: the display must be ended by the trap above once the session is over.
dbus-run-session -- "$here/session_inner.sh" "$@"
