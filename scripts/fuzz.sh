#!/usr/bin/env bash
# Builds every fuzz target with clang in build-fuzz and runs each for SECONDS seconds (default 20),
# starting from the seeds in fuzz/corpus/<target>/ and those made below. Inputs found along the way
# stay in build-fuzz/fuzz/corpus-<target>/; a crash leaves its input in build-fuzz/fuzz/ and fails
# the run. FUZZ_JOBS limits the build's parallel jobs (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$root/build-fuzz"
# Inputs may be long: a value nested tens of thousands of levels deep needs as many bytes, and the
# parsers' depth limits are only tried when the fuzzer may go past them.
max_len=262144
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DWG_FUZZ=ON -DWG_BENCH=OFF -DWG_DESKTOP=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j "${FUZZ_JOBS:-$(nproc)}"
cd "$build/fuzz"

# Seeds too big to keep in the tree, made afresh each run.
made_seeds() {
  local target=$1 dir="$build/fuzz/seeds-$1"
  rm -rf "$dir"
  case "$target" in
    fuzz_scenario)
      mkdir -p "$dir"
      local lists records
      lists=$(head -c 60000 /dev/zero | tr '\0' '[')$(head -c 60000 /dev/zero | tr '\0' ']')
      records=$(printf '{"a":%.0s' $(seq 30000))1$(head -c 30000 /dev/zero | tr '\0' '}')
      printf 'scene Demo\nexpect store K == %s\n' "$lists" >"$dir/deep_list.scenario"
      printf 'scene Demo\ncall /A#T Go %s\n' "$records" >"$dir/deep_record.scenario"
      echo "$dir"
      ;;
  esac
}

while read -r target; do
  [ -n "$target" ] || continue
  mkdir -p "corpus-$target"
  seeds=()
  [ -d "$root/fuzz/corpus/$target" ] && seeds+=("$root/fuzz/corpus/$target")
  made=$(made_seeds "$target")
  [ -n "$made" ] && seeds+=("$made")
  echo "fuzzing $target for $seconds s"
  "./$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "corpus-$target" "${seeds[@]}"
done < targets.txt
