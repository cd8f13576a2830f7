#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test (windows offscreen); before
# that, builds the logic with Clang into the readers' fuzz targets and runs
# each for 30 seconds, so the code stays valid C++ for both compilers and
# the readers meet random bytes. Prints how long each step took; ctest
# closes with the time of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
# Ninja for a new build folder; an existing one keeps its generator.
generator_for() {
  if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null; then echo "-GNinja"; fi
}

started=$SECONDS
cmake -S . -B build-test $(generator_for build-test) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQOV_SANITIZE=ON -DQOV_BUILD_TESTS=ON -DQOV_BUILD_BENCH=ON
cmake --build build-test -j"$jobs"
built=$SECONDS

QOV_JOBS="$jobs" bash scripts/fuzz.sh 30
fuzzed=$SECONDS

# ctest's own closing lines give the time of the tests.
echo "Time: build $((built - started)) s, Clang build and fuzzing of the readers $((fuzzed - built)) s, on $jobs cores"
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs"
