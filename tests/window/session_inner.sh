#!/usr/bin/env bash
# The part of the road's session that lives on its private session bus (see session.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pids=()
cleanup() {
  # Where Orca stands, into orca.log (see orca_transcript.py).
  [[ -n "${orca_pid:-}" ]] && kill -USR1 "$orca_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Orca may take its time over SIGTERM, or not end at all: a short grace, then SIGKILL.
  for _ in $(seq 40); do
    alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    ((alive)) || break
    sleep 0.05
  done
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null

# The accessibility bus, as a desktop session starts it, and the screen reader on it. Orca's
# speech goes to a silent server (orca_transcript.py); every utterance is written to the debug
# file.
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$ROAD_OUT/atspi.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$here/orca_transcript.py" "$ROAD_OUT/orca-debug.log" >"$ROAD_OUT/orca.log" 2>&1 &
orca_pid=$!
pids+=($!)

# The bundled course service, its seed accounts starting with the history file ROAD_HISTORY.
"$ROAD_BUILD/service/veltora-course-service" --port 8787 --quiet --history "$ROAD_HISTORY" \
  --data-dir "$ROAD_SCRATCH/service" >"$ROAD_OUT/service.log" 2>&1 &
pids+=($!)

# ROAD_LOOK=dark: a desktop portal of the session's own says that the desktop prefers dark.
if [[ "${ROAD_LOOK:-}" == *dark* ]]; then
  /usr/bin/python3 "$here/portal.py" 1 >"$ROAD_OUT/portal.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    grep -q "portal: ready" "$ROAD_OUT/portal.log" 2>/dev/null && break
    kill -0 "${pids[-1]}" 2>/dev/null || { echo "session_inner.sh: the portal did not start" >&2; exit 1; }
    sleep 0.05
  done
  grep -q "portal: ready" "$ROAD_OUT/portal.log" || { echo "session_inner.sh: no portal on the bus" >&2; exit 1; }
fi

# ROAD_SCRIPT: another script against the same session, for exploring by hand.
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$here" /usr/bin/python3 "${ROAD_SCRIPT:-$here/road.py}" "$@"
