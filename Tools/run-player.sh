#!/usr/bin/env bash
# Builds the player and the sample bundle, then runs the player headless on the sample data.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/Tools/install-packages.sh"
# OpenAL's "No Output" device: audio runs at real-time pace without a sound card.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS-null}"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_BUILD_TESTS=OFF -DORVEL_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target orvel-player orvel-sample-bundle
bundle="$build/SampleBundle"
home="$build/SampleHome"
"$build/Tools/orvel-sample-bundle" "$bundle"
mkdir -p "$home"
exec "$build/Classes/orvel-player" --bundle "$bundle" --home "$home" --frames 300 --screenshot "$build/last-frame.png" "$@"
