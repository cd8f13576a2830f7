#!/usr/bin/env bash
# Builds every logic library with Clang, so the code stays valid C++ for
# both compilers, and the readers' libFuzzer targets; runs these side by
# side, each for the given number of seconds (default 30), the project file
# fixtures as seed corpus. A crash or hang
# leaves its input in build-fuzz/findings/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake -S . -B build-fuzz $([ -f build-fuzz/CMakeCache.txt ] || echo -GNinja) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOV_FUZZ=ON -DQOV_BUILD_TESTS=OFF
cmake --build build-fuzz -j"${QOV_JOBS:-$(nproc)}" --target qovlogic_libraries fuzz_open_file fuzz_sections \
  fuzz_matrix_lines fuzz_seed_version10

seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds/open_file" "$seeds/sections" "$seeds/matrix_lines" build-fuzz/findings
cp examples/*.qovnet "$seeds/open_file/"
find tests/data -name '*.qov*' -exec cp {} "$seeds/open_file/" \;
# The example under the version numbers of the older readers, so their
# roads are reached from the start.
for version in 12109 12002 11150 11102; do
  sed "4s/^.*\r\$/$version\r/" examples/Haus.qovnet > "$seeds/open_file/haus-$version.qov"
done
# The example as a file of the oldest format (line 2 "920", line 4 empty).
sed -e "2s/^.*\r\$/920\r/" -e "4s/^.*\r\$/\r/" examples/Haus.qovnet > "$seeds/open_file/haus-920.qov"
# A version-10 file with every addition, for the reader of that version.
build-fuzz/tests/fuzz/fuzz_seed_version10 "$seeds/open_file"
# Sections 1 to 8 of the example, behind the byte that picks that stretch.
{ printf '\x00'; sed -n '7,$p' examples/Haus.qovnet; } > "$seeds/sections/first"
printf '\x00%s' '0>1#1-2-3-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-'$'\r' > "$seeds/matrix_lines/switch"
printf '\x03%s' '1023>3#2-'$'\r' > "$seeds/matrix_lines/target"

export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
pids=()
for target in open_file sections matrix_lines; do
  "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="build-fuzz/findings/${target}-" "$seeds/$target" > "build-fuzz/fuzz_$target.log" 2>&1 &
  pids+=($!)
done
failed=0
index=0
for target in open_file sections matrix_lines; do
  if wait "${pids[$index]}"; then
    echo "== fuzz_$target for ${seconds}s: $(grep -E '^(#[0-9]+[[:space:]]+DONE|Done)' "build-fuzz/fuzz_$target.log" | tail -1)"
  else
    echo "== fuzz_$target FAILED:"
    cat "build-fuzz/fuzz_$target.log"
    failed=1
  fi
  index=$((index + 1))
done
exit "$failed"
