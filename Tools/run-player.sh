#!/usr/bin/env bash
# Plays the game: builds the player, the boot bundle and the loopback game server, starts the server on loopback
# in its game mode (every request answered from the content tables in Tools/SampleBundle/ServerTables) and runs
# the player against it.
#
#   Tools/run-player.sh [--window [WxH]] [--demo] [--tour] [PLAYER OPTIONS...]
#
# Headless (the default) the player walks the main road with a built-in touch script: the quick start, then taps
# that aim and fire at the fish on the table's centre line; the run ends a fixed number of frames after the first
# catch's coins set off (or at the frame limit) and leaves the last frame, taken while the coins fly, in
# build/release/last-frame.png; a run with --level of another level ends after 300 frames, and a --stop-after-log
# given here replaces the built-in stop. With --lobby-level Tutorial the built-in taps walk the tutorial guide's
# steps instead and the run ends with the guide's finish. --window shows the game in a window for the mouse instead
# (no touch script, no frame limit). --tour plays the tour of every panel (Tools/PlayerDemo/tour.txt, run by
# Tools/PlayerDemo/tour.py): one line a panel with the server's answer and a picture a panel in build/release/tour.
# --demo runs the sample bundle's demo level headless for 300 frames, without a server. Other options go to
# orvel-player (later ones win). With ORVEL_GAME_SERVER_DOCUMENT_URL and ORVEL_GAME_SERVER_KEY set
# the player uses that game server and none is started here.
#
# ORVEL_PLAYER_BUILD=FOLDER runs the programs of an existing build folder as they are (nothing is installed or
# built; the tests run this script so). The exit status is the player's, or 1 when the game server failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

demo=0
tour=0
window=0
own_stop=0
verbose=0
quiet=0
level=""
lobby_level=""
passed=()
previous=""
for argument in "$@"; do
  case "$argument" in
    --demo) demo=1 ;;
    --tour) tour=1 ;;
    --window) window=1; passed+=("$argument") ;;
    # A stop of one's own replaces the built-in one (awaited after it, it would never come).
    --stop-after-log) own_stop=1; passed+=("$argument") ;;
    --verbose) verbose=1; passed+=("$argument") ;;
    --quiet) quiet=1; passed+=("$argument") ;;
    *) passed+=("$argument") ;;
  esac
  [[ "$previous" == --level ]] && level="$argument"
  [[ "$previous" == --lobby-level ]] && lobby_level="$argument"
  previous="$argument"
done

if [[ -n "${ORVEL_PLAYER_BUILD-}" ]]; then
  build=$(cd "$ORVEL_PLAYER_BUILD" && pwd)
  output="$build"
else
  "$root/Tools/install-packages.sh"
  build="$root/build/release"
  output="$build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEL_BUILD_TESTS=OFF -DORVEL_BUILD_BENCH=OFF >/dev/null
  if ((quiet)); then
    # Quiet: the build's progress is no warning; it is shown only when the build fails.
    build_log=$(mktemp)
    if ! cmake --build "$build" --parallel "$(nproc)" --target orvel-player orvel-sample-bundle orvel-game-server-peer \
         > "$build_log" 2>&1; then
      cat "$build_log" >&2
      rm -f "$build_log"
      exit 1
    fi
    rm -f "$build_log"
  else
    cmake --build "$build" --parallel "$(nproc)" --target orvel-player orvel-sample-bundle orvel-game-server-peer
  fi
fi
player="$build/Classes/orvel-player"
# OpenAL's "No Output" device: audio runs at real-time pace without a sound card.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS-null}"

if ((demo)); then
  bundle="$output/SampleBundle"
  home="$output/SampleHome"
  "$build/Tools/orvel-sample-bundle" "$bundle" >/dev/null
  mkdir -p "$home"
  # The screen a level is made for, as README names it (a --size given here wins): the landscape levels on the
  # game's screen, the sprite and GUI demos on their own small ones. Other levels take the device's.
  level=""
  for ((i = 0; i + 1 < ${#passed[@]}; ++i)); do
    [[ "${passed[i]}" == --level ]] && level="${passed[i + 1]}"
  done
  size=()
  case "$level" in
    "Canvas UI" | Animator | Shadows | "Scene Effects") size=(--size 1334x750) ;;
    Joints) size=(--size 1334x750) ;;
    "Sprite Demo") size=(--size 720x480) ;;
    "Sprite Kinds" | "Sprite UI") size=(--size 400x300) ;;
    "Sprite UI Demo") size=(--size 1200x600) ;;
    "GUI Demo") size=(--size 480x320) ;;
  esac
  # Each line that comes every frame once (the log file and --verbose have them all).
  ((verbose)) || passed=(--brief "${passed[@]}")
  exec "$player" --bundle "$bundle" --home "$home" --frames 300 --screenshot "$output/last-frame.png" "${size[@]}" \
    "${passed[@]}"
fi

bundle="$output/BootBundle"
run="$output/PlayerRun"
"$build/Tools/orvel-sample-bundle" --boot "$bundle" >/dev/null
# A fresh container each run: the game's saved settings and journal start empty, as on a new phone.
rm -rf "$run"
mkdir -p "$run/home"

server=""
stop_server() {
  if [[ -n "$server" ]]; then
    kill -TERM "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=""
  fi
}
trap stop_server EXIT

if [[ -z "${ORVEL_GAME_SERVER_DOCUMENT_URL-}" ]]; then
  # A message key of 32 characters, made for this run; it travels in the environment only.
  ORVEL_GAME_SERVER_KEY=$(head -c 24 /dev/urandom | base64)
  export ORVEL_GAME_SERVER_KEY
  printf 'host 127.0.0.1:{port}\nupdate http://127.0.0.1/update\n' > "$run/server-document.txt"
  # The port is read from the server's output, which must be there before the server has opened it.
  : > "$run/server.out"
  "$build/Tools/orvel-game-server-peer" --content "$root/Tools/SampleBundle/ServerTables" \
    --document "$run/server-document.txt" --idle-timeout 0 --log "$run/server-frames.log" \
    > "$run/server.out" 2> "$run/server.err" &
  server=$!
  port=""
  for _ in $(seq 100); do
    port=$(awk '$1 == "document" && $2 == "127.0.0.1" { print $3 }' "$run/server.out")
    [[ -n "$port" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$port" ]]; then
    echo "run-player: the game server did not start:" >&2
    cat "$run/server.err" >&2
    exit 1
  fi
  export ORVEL_GAME_SERVER_DOCUMENT_URL="http://127.0.0.1:$port/servers"
  ((quiet)) || echo "Game server on 127.0.0.1 (document http://127.0.0.1:$port/servers, frames in $run/server-frames.log)"
fi
# The main road's trace lines: signed in, seated, the fish, the shots, the catches and the coins.
export ORVEL_GAME_TRACE_MAIN_ROAD="${ORVEL_GAME_TRACE_MAIN_ROAD-on}"

# The table is a landscape phone screen, 1334x750 pixels.
options=(--bundle "$bundle" --home "$run/home" --size 1334x750 --screenshot "$output/last-frame.png")
((verbose)) || options+=(--brief)
# A tap N frames after the guide's trace line AFTER, at a point of the table's UI (units from the screen's centre, y
# up, 720 units high).
guide_tap() {
  awk -v after="main road: tutorial guide: $1" -v frames="$2" -v x="$3" -v y="$4" \
    'BEGIN { unit = 750 / 720; printf "--tap-after-log\n%s\n%d\n%d\n%d\n", after, frames, 667 + x * unit + 0.5, 375 - y * unit + 0.5 }'
}

if ((!window)) && [[ "${lobby_level,,}" == tutorial ]]; then
  # The tutorial room's built-in taps follow the guide: each waits for the line of the step it answers and taps what
  # the step lifts (the guide's places in Tools/SampleBundle/SampleTutorialRoom.h). The mask goes on with most steps;
  # the pointer's step only with a tap on the pointer, which stands on the fish the guide picked. Every tap waits for
  # its line at a fixed frame time, so the pick is the same fish at the same place each run: fish 3001, just in from
  # the left edge. The sea's tap at the last step fires the shot whose hit brings the final hint; the finish button
  # ends the room at the server and the run.
  mask=(520 -120)
  mapfile -t guide < <(
    guide_tap started 10 "${mask[@]}"
    guide_tap "step 1 shows" 5 "${mask[@]}"
    guide_tap "the pointer shows fish" 5 -623 -214
    guide_tap "the controls hint" 5 "${mask[@]}"
    guide_tap "step 4 shows" 5 "${mask[@]}"
    guide_tap "switching guns" 5 "${mask[@]}"
    guide_tap "step 5 shows" 5 "${mask[@]}"
    guide_tap "step 6 shows" 5 430 -100
    guide_tap "the gun hint" 5 "${mask[@]}"
    guide_tap "the gold plate is lifted" 5 430 120
    guide_tap "step 8 shows" 5 "${mask[@]}"
    guide_tap "step 9 shows" 5 "${mask[@]}"
    guide_tap "step 10 shows" 5 "${mask[@]}"
    guide_tap "step 11 shows" 5 0 80
    guide_tap "the final hint" 5 "${mask[@]}"
    guide_tap "the final panel" 5 0 -90)
  options+=(--frames 6000 --frame-time 0.05 --tap-after-log "SampleSceneStep: started in level 1" 10 517 475 "${guide[@]}")
  ((own_stop)) || options+=(--stop-after-log "main road: tutorial guide: finished" 1)
elif ((!window)); then
  # The built-in touch script: every 30 frames a tap. Every third is on the sign-in level's quick start (150
  # points left of its centre); the others are just above the table's centre, where the cannon aims and fires.
  # The levels load in the background, so how many frames the road takes depends on the machine: the run ends 40
  # frames after the first catch's coins set off, or at the frame limit.
  frames=20000
  touches="$run/main-road-touches.txt"
  for ((frame = 30; frame < frames; frame += 30)); do
    if ((frame % 90 == 0)); then point="517 475"; else point="667 315"; fi
    printf 'frame %d down %s\nframe %d up\n' "$frame" "$point" $((frame + 1))
  done > "$touches"
  options+=(--frames "$frames" --frame-time 0.0166667 --touch-script "$touches")
  if ((!own_stop)); then
    case "${level,,}" in
      # The main road's levels: the run ends with the first catch's coins.
      "" | boot | signin) options+=(--stop-after-log "main road: coins burst" 40) ;;
      # A level of its own ends once it has shown what it shows (five seconds at 60 frames a second).
      *) options+=(--frames 300) ;;
    esac
  fi
fi

status=0
if ((tour)); then
  # Each leg of the tour signs in with one tap on the quick start, at the same engine time as the tests do.
  printf 'frame 300 down 517 475\nframe 301 up\n' > "$run/tour-touches.txt"
  # The panels' trace lines are what the tour waits for. A leg ends after its last answer, or after its wall time
  # (tour.py): the frame limit only bounds a leg that stalls.
  ORVEL_GAME_TRACE_GAME_MODELS=on python3 "$root/Tools/PlayerDemo/tour.py" --player "$player" --tour "$root/Tools/PlayerDemo/tour.txt" --out "$output/tour" -- \
    --bundle "$bundle" --home "$run/home" --size 1334x750 --frames 200000 --frame-time 0.05 \
    --touch-script "$run/tour-touches.txt" "${passed[@]}" || status=$?
else
  "$player" "${options[@]}" "${passed[@]}" || status=$?
fi
# The server has played its part once the player is gone. It failed when it ended before the player did with an
# error, or when a step of its script went wrong while the player was there (a connection the player closed by
# leaving early is no failure).
server_status=0
if [[ -n "$server" ]] && ! kill -0 "$server" 2>/dev/null; then
  wait "$server" || server_status=$?
  server=""
fi
stop_server
failures=$(grep "script line" "$run/server.err" 2>/dev/null | grep -v "the connection is closed" || true)
# Status 1 goes with a script line (above); above 1 the server could not go on at all (a usage error, a crash).
if ((server_status > 1)) || [[ -n "$failures" ]]; then
  echo "run-player: the game server failed (status $server_status):" >&2
  cat "$run/server.err" >&2
  ((status != 0)) || status=1
fi
exit "$status"
