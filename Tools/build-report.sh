#!/usr/bin/env bash
# Where the build time goes: minutes per target and per kind (test programs, engine and tools,
# benchmarks, linking), the 20 slowest translation units, and the wall time of the last
# Tools/run-tests.sh (that is, of the last .ci/run). Reads the build folder's .ninja_log, whose
# times are wall times of each step: on a shared machine they grow with its load. A build made
# with Tools/cpu-time-launcher.sh also has .cpu_log (CPU seconds per step), which is preferred.
# Use: Tools/build-report.sh [build folder]   (default build/tests)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/tests}
[[ -f "$build/.ninja_log" ]] || { echo "no .ninja_log in $build: build there first" >&2; exit 1; }

# One line per step of the last build of each output: seconds and output.
if [[ -f "$build/.cpu_log" ]]; then
  source_name="CPU time (.cpu_log)"
  steps=$(awk '{ seconds[$3] = $1 + $2 } END { for (o in seconds) printf "%.3f %s\n", seconds[o], o }' \
          "$build/.cpu_log")
else
  source_name="wall time of each step (.ninja_log)"
  steps=$(awk '!/^#/ { seconds[$4] = ($2 - $1) / 1000 } END { for (o in seconds) printf "%.3f %s\n", seconds[o], o }' \
          "$build/.ninja_log")
fi

# The target of a step: CMakeFiles/<target>.dir/ for compiles, the file name for links.
classified=$(echo "$steps" | awk '
  {
    seconds = $1; out = $2
    if (match(out, /CMakeFiles\/[^\/]+\.dir\//)) {
      target = substr(out, RSTART + 11, RLENGTH - 16); step = "compile"
    } else {
      n = split(out, parts, "/"); target = parts[n]; sub(/^lib/, "", target); sub(/\.(a|so)$/, "", target)
      step = "link"
    }
    if (step == "link") kind = "link"
    else if (out ~ /^(\.\/)?Bench\//) kind = "benchmarks"
    else if (target ~ /(Tests|Fuzz|Tsan)$/ || target ~ /^OrvelTest/ || out ~ /^(\.\/)?Tests\//) kind = "test programs"
    else kind = "engine and tools"
    printf "%s %s %s %s\n", seconds, kind == "link" ? "link" : kind == "benchmarks" ? "bench" : kind == "test programs" ? "tests" : "engine", target, out
  }')

echo "Build report for $build, from $source_name"
echo
echo "$classified" | awk '
  { total += $1; kind[$2] += $1 }
  END {
    printf "%-22s %8.1f CPU-min\n", "total", total / 60
    names["tests"] = "test programs"; names["engine"] = "engine and tools"
    names["bench"] = "benchmarks"; names["link"] = "link"
    for (k in kind) printf "  %-20s %8.1f CPU-min  (%4.1f%%)\n", names[k], kind[k] / 60, 100 * kind[k] / total
  }'
echo
echo "Per target (compile + link, CPU-min):"
echo "$classified" | awk '{ t[$3] += $1 } END { for (x in t) printf "%8.2f  %s\n", t[x] / 60, x }' | sort -rn
echo
echo "Slowest 20 translation units (s):"
echo "$classified" | awk '$2 != "link" { printf "%8.1f  %s\n", $1, $4 }' | sort -rn | head -20
echo
lines=$(cd "$root" && git ls-files -- '*.cpp' '*.h' '*.c' 2>/dev/null | grep -v '^Tests/Fuzz/' | xargs cat 2>/dev/null | wc -l || true)
if [[ -n "$lines" && "$lines" -gt 0 ]]; then
  echo "$classified" | awk -v lines="$lines" '{ total += $1 }
    END { printf "%d lines of C/C++: %.2f CPU-min per thousand lines\n", lines, total / 60 / (lines / 1000) }'
fi
if [[ -f "$build/last-run-time" ]]; then
  echo "Last Tools/run-tests.sh: $(cat "$build/last-run-time")"
else
  echo "No Tools/run-tests.sh run recorded in $build"
fi
