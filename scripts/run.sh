#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it beside a
# simulated Master on 127.0.0.1, with the example project that points to it.
set -euo pipefail
exec bash "$(dirname "$0")/run-with-simmaster.sh" "$@"
