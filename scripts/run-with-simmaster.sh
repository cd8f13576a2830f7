#!/usr/bin/env bash
# Installs what is needed, builds the program and the simulated Master,
# starts the simulated Master on 127.0.0.1:5001 and the program with the
# example project examples/Haus.qovnet, whose Master address points to it,
# or with the project named on the command line (-o FILE, or FILE alone).
# The other arguments go to the program as given.
# The simulated Master asks for the login administrator / teravin (change it
# with SIMMASTER_USER and SIMMASTER_PASSWORD), answers after
# SIMMASTER_REPLY_DELAY_MS milliseconds (none unless set) and ends with the
# program.
set -euo pipefail
# The caller's names are read from the caller's folder, before the cd.
source "$(dirname "$0")/run-arguments.sh"
program_arguments=()
while IFS= read -r -d '' argument; do
  program_arguments+=("$argument")
done < <(run_arguments "$PWD" "$@")
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# The simulated Master is part of the test support, so the tests are
# configured; only the two programs are built.
cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=Release -DQOV_BUILD_TESTS=ON
cmake --build build-demo -j"$(nproc)" --target qovnet simmaster

port=5001
user="${SIMMASTER_USER:-administrator}"
password="${SIMMASTER_PASSWORD:-teravin}"
delay="${SIMMASTER_REPLY_DELAY_MS:-0}"
# Its request lines stay there to read after the program has ended.
sim_log="build-demo/simmaster.log"
./build-demo/tests/simmaster --port "$port" --user "$user" --password "$password" --reply-delay "$delay" \
  >"$sim_log" 2>&1 &
sim_pid=$!
stop_sim() {
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
}
trap stop_sim EXIT

# Wait until it listens; it says so on its first line.
for _ in $(seq 50); do
  grep -q "Simulated Master on" "$sim_log" && break
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    cat "$sim_log" >&2
    echo "run-with-simmaster: the simulated Master did not start (is port $port in use?)" >&2
    exit 1
  fi
  sleep 0.1
done
echo "Simulated Master on 127.0.0.1:$port, login $user / $password"

./build-demo/qovnet "${program_arguments[@]}"
