#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it beside a
# simulated Master on 127.0.0.1, with the example project that points to it.
set -euo pipefail
# Said before anything is installed or built: without a graphical session
# the program cannot show its windows.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no graphical session (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "Start it from a desktop session, or over ssh -X." >&2
  exit 1
fi
exec bash "$(dirname "$0")/run-with-simmaster.sh" "$@"
