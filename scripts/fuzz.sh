#!/usr/bin/env bash
# Builds every fuzz target with clang in build-fuzz and runs each for SECONDS seconds (default 20),
# starting from the seeds in fuzz/corpus/<target>/. Inputs found along the way stay in
# build-fuzz/fuzz/corpus-<target>/; a crash leaves its input in build-fuzz/fuzz/ and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DWG_FUZZ=ON -DWG_BENCH=OFF -DWG_DESKTOP=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j "$(nproc)"
cd "$build/fuzz"
while read -r target; do
  [ -n "$target" ] || continue
  mkdir -p "corpus-$target"
  seeds="$root/fuzz/corpus/$target"
  [ -d "$seeds" ] || seeds=""
  echo "fuzzing $target for $seconds s"
  "./$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "corpus-$target" $seeds
done < targets.txt
