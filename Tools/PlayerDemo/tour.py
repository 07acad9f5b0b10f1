#!/usr/bin/env python3
"""The tour of the game's panels: plays the tour file's legs, each a run of orvel-player from the sign-in against the
game server Tools/run-player.sh has started, tapping the screen as a person would. Every panel logs one line with
what the server answered ("tour: bank: ...") and leaves a picture (OUT/NN-name.png). A panel whose answer never
comes ends the tour with status 1, naming the panel and the line it waited for.

    tour.py --player PLAYER --tour FILE --out DIR -- PLAYER OPTIONS...

The tour file: one directive a line, '#' starts a comment, words as a shell splits them.
    leg NAME [VAR=VALUE...] [PLAYER OPTION...]
                                  a run of the player from the sign-in, with these options besides the common ones
                                  ({tour} in them stands for the tour file's folder) and these environment variables
                                  (the game's deployment settings)
    panel NAME                    the steps below belong to this panel
    tap AFTER FRAMES SPACE X Y    tap N frames after the first log line holding AFTER; SPACE is lobby or table (UI
                                  units from the screen's centre, 720 units high on both) or screen (points from
                                  the top-left)
    type AFTER FRAMES TEXT        type TEXT into the on-screen keyboard N frames after the line
    answer TEXT                   the log line that shows the server's answer (awaited in order)
    shot AFTER FRAMES             the panel's picture, N frames after the line
"""
import os
import shlex
import subprocess
import sys

WIDTH, HEIGHT = 1334, 750
# The most a leg may take (ORVEL_TOUR_LEG_SECONDS): legs pass in under a minute even under the sanitizers.
LEG_SECONDS = float(os.environ.get("ORVEL_TOUR_LEG_SECONDS", "240"))
# The lobby's and the table's UI roots both keep 720 units from the screen's top to its bottom here.
UI_UNIT = HEIGHT / 720.0


def point(space, x, y, where):
    x, y = float(x), float(y)
    if space in ("lobby", "table"):
        return round(WIDTH / 2 + x * UI_UNIT), round(HEIGHT / 2 - y * UI_UNIT)
    if space == "screen":
        return round(x), round(y)
    raise ValueError(f"{where}: the space is lobby, table or screen, not {space}")


def read_tour(path):
    legs = []
    with open(path, encoding="utf-8") as tour:
        for number, line in enumerate(tour, 1):
            where = f"{path} line {number}"
            words = shlex.split(line, comments=True)
            if not words:
                continue
            word, rest = words[0], words[1:]
            if word == "leg":
                if not rest:
                    raise ValueError(f"{where}: leg needs a name")
                # {tour} in an option is the tour file's folder (for the files a leg's options name).
                folder = os.path.dirname(os.path.abspath(path))
                settings = {}
                options = rest[1:]
                while options and "=" in options[0] and not options[0].startswith("-"):
                    name, value = options.pop(0).split("=", 1)
                    settings[name] = value.replace("{tour}", folder)
                legs.append({"name": rest[0], "options": [o.replace("{tour}", folder) for o in options],
                             "environment": settings, "panels": []})
                continue
            if not legs:
                raise ValueError(f"{where}: a {word} line belongs to a leg")
            leg = legs[-1]
            if word == "panel":
                if len(rest) != 1:
                    raise ValueError(f"{where}: panel needs one name")
                leg["panels"].append({"name": rest[0], "options": [], "answers": [], "shot": None})
                continue
            if not leg["panels"]:
                raise ValueError(f"{where}: a {word} line belongs to a panel")
            panel = leg["panels"][-1]
            if word == "tap" and len(rest) == 5:
                x, y = point(rest[2], rest[3], rest[4], where)
                panel["options"] += ["--tap-after-log", rest[0], rest[1], str(x), str(y)]
            elif word == "type" and len(rest) == 3:
                panel["options"] += ["--type-after-log", rest[0], rest[1], rest[2]]
            elif word == "answer" and len(rest) == 1:
                panel["answers"].append(rest[0])
            elif word == "shot" and len(rest) == 2:
                panel["shot"] = (rest[0], rest[1])
            else:
                raise ValueError(f"{where}: cannot read '{line.strip()}'")
    return legs


def main():
    args = sys.argv[1:]
    split = args.index("--") if "--" in args else len(args)
    mine, common = args[:split], args[split + 1:]
    settings = dict(zip(mine[0::2], mine[1::2]))
    try:
        legs = read_tour(settings["--tour"])
    except (OSError, ValueError, KeyError) as problem:
        print(f"tour: cannot read the tour: {problem}", file=sys.stderr)
        return 2
    out = settings["--out"]
    os.makedirs(out, exist_ok=True)
    # ORVEL_TOUR_LEGS=a,b plays only those legs (their panels keep their numbers); a whole tour starts afresh.
    only = [name for name in os.environ.get("ORVEL_TOUR_LEGS", "").split(",") if name]
    for old in os.listdir(out) if not only else []:
        if old.endswith(".png"):
            os.remove(os.path.join(out, old))
    number = 0
    failed = []
    for leg in legs:
        if only and leg["name"] not in only:
            number += len(leg["panels"])
            continue
        options = list(common) + leg["options"]
        last = None
        for panel in leg["panels"]:
            number += 1
            panel["file"] = os.path.join(out, f"{number:02d}-{panel['name']}.png")
            options += panel["options"]
            if panel["shot"]:
                options += ["--early-screenshot", panel["file"], panel["shot"][0], panel["shot"][1]]
            if panel["answers"]:
                last = panel["answers"][-1]
        if last is not None:
            options += ["--stop-after-log", last, "40"]
        log_path = os.path.join(out, f"leg-{leg['name']}.log")
        # A leg ends 40 frames after its last answer. The server pushes at its own wall-clock times, so a fast machine
        # may need many frames to reach them: the bound of a leg that never gets its answers is its wall time.
        with open(log_path, "w", encoding="utf-8") as log:
            try:
                status = subprocess.run([settings["--player"]] + options, stdout=log, stderr=subprocess.STDOUT,
                                        env=dict(os.environ, **leg["environment"]), timeout=LEG_SECONDS).returncode
            except subprocess.TimeoutExpired:
                status = None
        with open(log_path, encoding="utf-8", errors="replace") as log:
            lines = log.read().splitlines()
        at = 0
        for panel in leg["panels"]:
            said = []
            for answer in panel["answers"]:
                found = next((i for i in range(at, len(lines)) if answer in lines[i]), None)
                if found is None:
                    break
                at = found + 1
                said.append(lines[found].strip().removeprefix("main road: ").removeprefix("game models: "))
            if len(said) != len(panel["answers"]):
                missing = panel["answers"][len(said)]
                reason = f'no answer: the log of leg {leg["name"]} never shows "{missing}"'
                print(f"tour: {panel['name']}: failed, {reason} ({log_path})")
                failed.append(panel["name"])
                continue
            if panel["shot"] and not os.path.exists(panel["file"]):
                print(f"tour: {panel['name']}: failed, no picture {panel['file']}")
                failed.append(panel["name"])
                continue
            print(f"tour: {panel['name']}: " + "; ".join(said), flush=True)
        if status is None:
            print(f"tour: leg {leg['name']}: stopped after {LEG_SECONDS:g} s ({log_path})")
            failed.append(leg["name"])
        elif status != 0:
            print(f"tour: leg {leg['name']}: the player ended with status {status} ({log_path})")
            failed.append(leg["name"])
    if failed:
        print("tour: failed: " + ", ".join(failed))
        return 1
    print(f"tour: {number} panels, pictures in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
