#!/usr/bin/env bash
# Compiler and linker launcher for build measurements: runs the command and appends its CPU seconds
# (user + system) and output file to .cpu_log in the build folder, which Tools/build-report.sh
# reads. CPU time, unlike the wall time in .ninja_log, does not grow when the machine is shared.
# Use: cmake -DCMAKE_CXX_COMPILER_LAUNCHER=Tools/cpu-time-launcher.sh -DCMAKE_C_COMPILER_LAUNCHER=...
#      -DCMAKE_CXX_LINKER_LAUNCHER=... (and CCACHE_DISABLE=1 so that every step really runs).
set -uo pipefail
out=-
args=("$@")
for ((i = 0; i < ${#args[@]} - 1; ++i)); do
  [[ "${args[i]}" == -o ]] && out="${args[i + 1]}"
done
times_file=$(mktemp)
TIMEFORMAT="%U %S"
{ time "$@" 2>&3; } 3>&2 2>"$times_file"
status=$?
read -r user system < "$times_file"
rm -f "$times_file"
echo "$user $system $out" >> "${ORVEL_CPU_LOG:-.cpu_log}"
exit $status
