#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests. The
# engine is optimised a little (-O1) so that the sanitized tests run at a fair pace; test code is
# built without optimisation (ORVEL_TEST_OPTIMIZE), as are the script and thread-sanitizer libraries
# (ORVEL_SCRIPT_OPTIMIZE, ORVEL_TSAN_OPTIMIZE: half their compile time for a little more test time), and
# every target keeps line tables only (-g1),
# which is what sanitizer reports print. The build uses clang, which compiles the unoptimised test
# code two to three times faster than GCC, and builds the fuzz targets too (ORVEL_FUZZ): the engine
# libraries carry the fuzzer's coverage (of the script libraries only those the script-side targets are about:
# ORVEL_FUZZ_SCRIPT_COVERAGE), so
# Tools/run-fuzz-smoke.sh runs the targets from this tree without compiling the engine a second
# time. The benchmarks are left out (ORVEL_BUILD_BENCH): no test runs them, and their optimised
# tree (Bench/README.md) is where they are compiled and run. The wall time of the run goes to
# build/tests/last-run-time for Tools/build-report.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/Tools/install-packages.sh"
build="$root/build/tests"
jobs=$(nproc)
# A new tree takes about 15 GB (the fuzz targets half of it); a disk that fills mid-build shows up as compilers
# failing to write their output, so say it first.
free_gb=$(( $(df -Pk "$root" | awk 'NR == 2 { print $4 }') / 1048576 ))
if [[ ! -d "$build" ]] && ((free_gb < 16)); then
  echo "warning: the test build needs about 15 GB; $free_gb GB free on the disk holding $root" >&2
fi
start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
      -DORVEL_SANITIZE=ON -DORVEL_FUZZ=ON -DORVEL_FUZZ_SCRIPT_COVERAGE=OFF \
      -DORVEL_SCRIPT_OPTIMIZE=-O0 -DORVEL_TSAN_OPTIMIZE=-O0 -DORVEL_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs"
built=$(date +%s)
cd "$build"
status=0
# Each test runs once. ctest counts a skipped case as passed: every test program adds the cases it skipped to
# this file (Tests/TestMain.cpp), and a skip not listed in Tests/allowed-skips.txt fails the run.
skipped="$build/skipped-tests.txt"
rm -f "$skipped"
# The sample-bundle tool writes each kind of bundle once for the run and copies it for the tests after
# (Tests/Support/shared-sample-bundle.sh); a new run writes them again from the tool it just built.
bundles="$build/sample-bundle-cache"
rm -rf "$bundles" && mkdir -p "$bundles"
ORVEL_SAMPLE_BUNDLE_CACHE="$bundles" ORVEL_SKIPPED_TESTS="$skipped" ctest --output-on-failure --parallel "$jobs" --timeout 300 || status=$?
if [[ -s "$skipped" ]]; then
  while IFS=$'\t' read -r name reason; do
    if grep -q "^$name[[:space:]]" "$root/Tests/allowed-skips.txt"; then
      echo "skipped (allowed): $name: $reason"
    else
      echo "skipped, and not an allowed skip (Tests/allowed-skips.txt): $name: $reason" >&2
      if ((status == 0)); then status=1; fi
    fi
  done < <(sort -u "$skipped")
fi
rm -rf "$bundles"
end=$(date +%s)
printf 'build %d s, tests %d s, total %d s on %d cores (%s), ctest status %d\n' $((built - start)) \
       $((end - built)) $((end - start)) "$jobs" "$(date -u +%FT%TZ)" "$status" > "$build/last-run-time"
cat "$build/last-run-time"
exit "$status"
