#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# checks) in a build folder of their own and runs each for SECONDS seconds,
# starting from the seed corpus in tests/fuzz/corpus (which is left as it is).
#   scripts/fuzz.sh [SECONDS]      FUZZ_BUILD_DIR overrides build-fuzz/
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
clangxx=${CLANGXX:-$(command -v clang++ || true)}
[ -n "$clangxx" ] || { echo "fuzz.sh: clang++ not found" >&2; exit 1; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLORA_GUI=OFF -DBUILD_TESTING=OFF -DQUILLORA_FUZZ=ON "${launcher[@]}" >/dev/null
targets=(record record_readers saved_reading zone_file posix_rule)
cmake --build "$build" -j 2 --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  mkdir -p "$work" "$build/findings/$target"
  echo "== fuzz_$target: $seconds s"
  # New inputs go to the work corpus; the seeds are only read.
  if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=4096 \
      -artifact_prefix="$build/findings/$target/" "$work" "$root/tests/fuzz/corpus/$target" 2>"$build/fuzz_$target.log"; then
    status=1
    echo "fuzz_$target found a fault:" >&2
  fi
  grep -E "^Done |^stat::(new_units_added|peak_rss_mb)|==ERROR|^SUMMARY" "$build/fuzz_$target.log" || true
  [ $status -eq 0 ] || tail -n 40 "$build/fuzz_$target.log" >&2
done
exit $status
