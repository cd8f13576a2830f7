#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQOV_BUILD_TESTS=OFF
cmake --build build-release -j"$(nproc)" --target qovnet
exec ./build-release/qovnet "$@"
