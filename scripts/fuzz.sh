#!/usr/bin/env bash
# Builds the readers' libFuzzer targets with Clang and runs each for the
# given number of seconds (default 30), the project file fixtures as seed
# corpus. A crash or hang leaves its input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake -S . -B build-fuzz $([ -f build-fuzz/CMakeCache.txt ] || echo -GNinja) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOV_FUZZ=ON -DQOV_BUILD_TESTS=OFF
cmake --build build-fuzz -j"${QOV_JOBS:-$(nproc)}" --target fuzz_open_file fuzz_sections fuzz_matrix_lines \
  fuzz_seed_version10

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
# A version-10 file with every addition, for the reader of that version.
build-fuzz/tests/fuzz/fuzz_seed_version10 "$seeds/open_file"
# Sections 1 to 8 of the example, behind the byte that picks that stretch.
{ printf '\x00'; sed -n '7,$p' examples/Haus.qovnet; } > "$seeds/sections/first"
printf '\x00%s' '0>1#1-2-3-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-'$'\r' > "$seeds/matrix_lines/switch"
printf '\x03%s' '1023>3#2-'$'\r' > "$seeds/matrix_lines/target"

export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
for target in open_file sections matrix_lines; do
  echo "== fuzz_$target for ${seconds}s"
  "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="build-fuzz/findings/${target}-" "$seeds/$target"
done
