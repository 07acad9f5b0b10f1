#!/usr/bin/env bash
# Builds every libFuzzer target of Tests/Fuzz with clang (only the libraries they link) and runs each
# for a few seconds on its seed corpus in Tests/Fuzz/corpus/<target>/, so a target that no longer
# builds, or that crashes on its seeds or soon after, fails. Seconds per target: ORVEL_FUZZ_SECONDS; build
# folder: ORVEL_FUZZ_BUILD (default build/fuzz; CI passes the test build, which has the targets). The engine libraries compile in batches here as in the
# test build (cmake/OrvelUnity.cmake). A smoke run needs no speed from the code under test, so the build
# is unoptimised (ORVEL_FUZZ_OPTIMIZE, default -O0: about 40% less compile time than -O1); fuzz a
# target for long in a build of its own at -O1 or more (README). The targets run side by side, one
# per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/Tools/install-packages.sh"
build=${ORVEL_FUZZ_BUILD:-$root/build/fuzz}
seconds=${ORVEL_FUZZ_SECONDS:-3}
optimize=${ORVEL_FUZZ_OPTIMIZE:--O0}
jobs=$(nproc)
corpora="$root/Tests/Fuzz/corpus"
# A tree configured with the fuzz targets already (the test build of Tools/run-tests.sh) is only brought
# up to date; any other folder gets a build of the targets alone.
if ! grep -q '^ORVEL_FUZZ:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="$optimize -gline-tables-only" -DCMAKE_C_FLAGS_DEBUG="$optimize -gline-tables-only" \
        -DORVEL_FUZZ=ON -DORVEL_SANITIZE=ON -DORVEL_BUILD_TESTS=OFF -DORVEL_BUILD_BENCH=OFF
fi
cmake --build "$build" --parallel "$jobs" --target OrvelFuzzTargets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one target on its seeds; its findings go to the target's log, its status to <target>.failed.
smoke() {
  local program=$1 target
  target=$(basename "$program")
  # New inputs go to a scratch folder; the seeds in the tree are only read.
  mkdir -p "$work/$target"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$program" -max_total_time="$seconds" \
        -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$work/$target-" \
        "$work/$target" "$corpora/$target" > "$work/$target.log" 2>&1; then
    touch "$work/$target.failed"
  fi
}

failed=0
count=0
running=0
targets=()
for program in "$build"/Tests/Fuzz/*; do
  [[ -f "$program" && -x "$program" ]] || continue
  target=$(basename "$program")
  count=$((count + 1))
  if [[ ! -d "$corpora/$target" ]]; then
    echo "run-fuzz-smoke: $target has no seed corpus in Tests/Fuzz/corpus/$target" >&2
    failed=1
    continue
  fi
  echo "run-fuzz-smoke: $target for ${seconds}s"
  targets+=("$target")
  smoke "$program" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

for target in "${targets[@]}"; do
  if [[ -f "$work/$target.failed" ]]; then
    tail -n 60 "$work/$target.log" >&2
    for artifact in "$work/$target"-*; do
      [[ -f "$artifact" ]] && echo "run-fuzz-smoke: input (Base64): $(base64 -w0 "$artifact")" >&2
    done
    echo "run-fuzz-smoke: $target FAILED" >&2
    failed=1
  else
    echo "run-fuzz-smoke: $target: $(grep -E "^stat::number_of_executed_units" "$work/$target.log" || echo "no stats")"
  fi
done
if [[ $count -eq 0 ]]; then
  echo "run-fuzz-smoke: no fuzz target was built" >&2
  exit 1
fi
exit $failed
