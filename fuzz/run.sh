#!/usr/bin/env bash
# Builds the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, writes the seed corpus, and runs each target for a
# fixed, seeded number of runs. Any crash, leak or sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build=fuzz/build
# Runs per target: together about a minute on a CI machine. TESSEL_FUZZ_SCALE
# multiplies them for a longer session at the desk.
scale=${TESSEL_FUZZ_SCALE:-1}
declare -A runs=([document_fuzz]=20000 [picture_records_fuzz]=12000 [shape_record_fuzz]=30000
                 [brush_record_fuzz]=2500 [library_file_fuzz]=2000)
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The targets give the program a memory budget of 8 MB (fuzz_support.h). No one
# allocation may exceed it, nor the whole process (with the sanitizers' own share)
# take much more: a small input that makes the program allocate past what it
# weighed fails the run.
malloc_limit_mb=16
rss_limit_mb=1024

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCH=OFF -DTESSEL_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_all --parallel

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen

seeds="$build/seeds"
rm -rf "$seeds" "$build/found"
"$build/fuzz/write_seeds" "$seeds"

for target in document_fuzz picture_records_fuzz shape_record_fuzz brush_record_fuzz library_file_fuzz; do
  found="$build/found/$target"
  mkdir -p "$found"
  n=$((runs[$target] * scale))
  echo "fuzz: $target ($n runs)"
  # New inputs go to found/, so the seed folder stays as the program wrote it.
  "$build/fuzz/$target" -seed=1 -runs="$n" -max_len=4096 -timeout=20 \
    -malloc_limit_mb="$malloc_limit_mb" -rss_limit_mb="$rss_limit_mb" \
    -print_final_stats=1 -artifact_prefix="$build/found/$target-" "$found" "$seeds/$target" 2>"$build/$target.log" || {
    tail -n 60 "$build/$target.log" >&2
    echo "fuzz: $target failed (log: $build/$target.log)" >&2
    exit 1
  }
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$build/$target.log" | tr '\n' ' '
  echo
done
