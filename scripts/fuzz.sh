#!/usr/bin/env bash
# Builds every logic library with Clang, so the code stays valid C++ for
# both compilers, and the readers' libFuzzer targets; runs all targets side
# by side, each for the given number of seconds (default 30), from its kept
# corpus (tests/fuzz/corpus/<target>/) and seeds written from the example
# project and the old-file builders of the tests; prints each target's
# inputs per second and coverage; then merges what the run found into the
# kept corpus (minimised with -merge=1, files up to 64 KiB; up to 160 KiB
# for the whole files of versions 13/14 and 11/12, whose sections from the
# clocks to the thermostats lie behind some 65,000 items that even a file
# written from an empty project holds), to be
# committed after a long run (`scripts/fuzz.sh 3600`). Leaks are detected.
# A crash, leak or hang leaves its input in build-fuzz/findings/ and fails
# the script. An input counts as a hang after QOV_FUZZ_TIMEOUT seconds
# (default 20) of wall time: a run at low priority on a busy machine needs
# more, or every target soon stops on an input that was only kept waiting.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
targets=(fuzz_file_14 fuzz_file_11_12 fuzz_file_10 fuzz_file_8_9 fuzz_sections_14 fuzz_sections_11_12 fuzz_blocks_8_10
  fuzz_lines)
kept_max_bytes=65536
# The largest file the kept corpus of a target holds.
kept_max() {
  case "$1" in
    fuzz_file_14 | fuzz_file_11_12) echo 163840 ;;
    *) echo "$kept_max_bytes" ;;
  esac
}
# Options of a target's run. A whole file that reaches the thermostats
# takes some 25 times as long as the usual input; weighing inputs by their
# run time keeps such files from slowing their target down.
run_options() {
  case "$1" in
    fuzz_file_14 | fuzz_file_11_12) echo -entropic_scale_per_exec_time=1 ;;
  esac
}
timeout="${QOV_FUZZ_TIMEOUT:-20}"

cmake -S . -B build-fuzz $([ -f build-fuzz/CMakeCache.txt ] || echo -GNinja) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOV_FUZZ=ON -DQOV_BUILD_TESTS=OFF
cmake --build build-fuzz -j"${QOV_JOBS:-$(nproc)}" --target qovlogic_libraries fuzz_targets fuzz_seed_files

seeds=build-fuzz/seeds
rm -rf "$seeds" build-fuzz/corpus build-fuzz/merged
mkdir -p "$seeds" build-fuzz/findings
build-fuzz/tests/fuzz/fuzz_seed_files "$seeds"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# The largest file a target starts from, so that -max_len cuts none.
largest() { { find "$@" -type f -printf '%s\n' 2>/dev/null || true; } | sort -n | tail -1; }

pids=()
for target in "${targets[@]}"; do
  kept="tests/fuzz/corpus/$target"
  work="build-fuzz/corpus/$target"
  mkdir -p "$kept" "$work"
  max_len="$(largest "$kept" "$seeds/$target")"
  # New inputs go into the first folder, the work folder of this run.
  "build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=4096 -max_len="${max_len:-4096}" \
    -print_final_stats=1 $(run_options "$target") -artifact_prefix="build-fuzz/findings/${target}-" "$work" "$kept" \
    "$seeds/$target" \
    > "build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
index=0
for target in "${targets[@]}"; do
  log="build-fuzz/$target.log"
  if wait "${pids[$index]}"; then
    done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
    inputs="$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$log")"
    coverage="$(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\) .*/\1 edges, \2 features/p' <<< "$done_line")"
    echo "== $target for ${seconds}s: ${inputs:-?} inputs, ${rate:-?} per second, coverage ${coverage:-?}"
  else
    echo "== $target FAILED:"
    cat "$log"
    failed=1
  fi
  index=$((index + 1))
done

# The kept corpus: what it held and what this run found, small files only,
# minimised by coverage.
for target in "${targets[@]}"; do
  kept="tests/fuzz/corpus/$target"
  candidates="build-fuzz/merged/$target-in"
  merged="build-fuzz/merged/$target"
  max_bytes="$(kept_max "$target")"
  mkdir -p "$candidates" "$merged"
  for folder in "$kept" "build-fuzz/corpus/$target" "$seeds/$target"; do
    find "$folder" -type f -size -$((max_bytes + 1))c -exec cp -t "$candidates" {} +
  done
  if "build-fuzz/tests/fuzz/$target" -merge=1 -timeout="$timeout" -rss_limit_mb=4096 -max_len="$max_bytes" \
    "$merged" "$candidates" > "build-fuzz/$target-merge.log" 2>&1; then
    rm -rf "$kept"
    mkdir -p "$kept"
    cp "$merged"/* "$kept"/ 2>/dev/null || true
    echo "== $target corpus: $(find "$kept" -type f | wc -l) files"
  else
    echo "== $target merge FAILED:"
    cat "build-fuzz/$target-merge.log"
    failed=1
  fi
done
exit "$failed"
