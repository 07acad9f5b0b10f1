#!/usr/bin/env python3
"""Counts the functions of the game's script folders that a coverage build's runs executed.

    game-coverage.py BUILD [FOLDER...]

BUILD is a build folder configured with cmake/CoverageGame.cmake whose programs have run (their counters are the
.gcda files beside the objects). A function is one source file, line and name; it counts as run when any unit that
holds it ran it (a header's inline function is compiled into many units). Prints one line a source file, then each
folder's total (default folders: Game/Panels Game/Shell).
"""
import collections
import glob
import gzip
import json
import os
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    folders = sys.argv[2:] or ["Game/Panels", "Game/Shell"]
    counters = glob.glob(os.path.join(build, "Game", "**", "*.gcda"), recursive=True)
    if not counters:
        print(f"game-coverage: no counters (.gcda) under {build}/Game: run the programs first", file=sys.stderr)
        return 1
    ran = {}
    with tempfile.TemporaryDirectory() as scratch:
        for counter in counters:
            subprocess.run(["gcov", "--json-format", "--object-directory", os.path.dirname(counter), counter],
                           cwd=scratch, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for report in glob.glob(os.path.join(scratch, "*.gcov.json.gz")):
            with gzip.open(report, "rt", encoding="utf-8") as stream:
                data = json.load(stream)
            cwd = data.get("current_working_directory", build)
            for unit in data["files"]:
                path = os.path.normpath(os.path.join(cwd, unit["file"]))
                for function in unit.get("functions", []):
                    key = (path, function["start_line"], function["name"])
                    ran[key] = ran.get(key, False) or function["execution_count"] > 0
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    per_file = collections.defaultdict(lambda: [0, 0])
    for (path, _, _), executed in ran.items():
        relative = os.path.relpath(path, root)
        per_file[relative][0] += executed
        per_file[relative][1] += 1
    for folder in folders:
        files = sorted(f for f in per_file if f.startswith(folder.rstrip("/") + "/"))
        done = sum(per_file[f][0] for f in files)
        total = sum(per_file[f][1] for f in files)
        for f in files:
            print(f"{f}: {per_file[f][0]} of {per_file[f][1]}")
        share = 100.0 * done / total if total else 0.0
        print(f"{folder}: {done} of {total} functions ({share:.1f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
