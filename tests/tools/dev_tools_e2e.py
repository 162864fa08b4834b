#!/usr/bin/env python3
"""End to end: the developer tools through the executable.

Usage: dev_tools_e2e.py --game GAME [--shots DIR]

- F12 opens the cheat popup only with --dev (each from a fresh data folder).
- --char-tool steps through the costumes and animations with the keys
  (wrapping around at both ends) and takes its screenshots; with --shots the
  pictures are kept there.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

LIMIT = 300
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(game, args):
    p = subprocess.run([game, "--headless", "--fixed-step", "--log"] + args, capture_output=True, text=True,
                       timeout=LIMIT)
    return p.returncode, p.stderr


def script(tmp, name, lines):
    path = os.path.join(tmp, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def f12_cases(game, tmp):
    keys = script(tmp, "f12.txt", ["90 key f12"])
    for dev, opened in ((True, True), (False, False)):
        data = tempfile.mkdtemp(dir=tmp)
        rc, err = run(game, (["--dev"] if dev else []) + ["--script", keys, "--frames", "120", "--data-dir", data])
        check(rc == 0, f"F12 run (dev={dev}) exited with {rc}:\n{err[-2000:]}")
        check(("F12: the cheat popup opened" in err) == opened,
              f"with{'' if dev else 'out'} --dev F12 {'did not open' if opened else 'opened'} the cheat popup")


def char_tool_cases(game, tmp, shots):
    # By frame 50 the tables have loaded and the first costume shows.
    keys = script(tmp, "chartool.txt", [
        "60 key down", "70 key down", "80 key up", "90 key up", "100 key up",
        "110 key right", "120 key right", "130 key left", "140 key left", "150 key left",
    ])
    first, second = os.path.join(shots, "chartool_costume1.png"), os.path.join(shots, "chartool_costume_last.png")
    data = tempfile.mkdtemp(dir=tmp)
    rc, err = run(game, ["--char-tool", "--script", keys, "--frames", "170", "--data-dir", data,
                         "--screenshot", "55:" + first, "--screenshot", "165:" + second])
    check(rc == 0, f"--char-tool exited with {rc}:\n{err[-2000:]}")
    costumes = [int(m) for m in re.findall(r"char tool: costume (\d+) \(", err)]
    totals = set(re.findall(r"char tool: costume \d+ \(\d+/(\d+)\)", err))
    check(len(totals) == 1, f"one costume count in the log, got {totals}")
    n = int(totals.pop()) if len(totals) == 1 else 0
    check(n >= 2, f"the tool shows the whole costume table (2 or more), got {n}")
    check(len(costumes) == 6, f"six costumes shown (start, down, down, up, up, up), got {costumes}")
    if len(costumes) == 6:
        a, b, c = costumes[0], costumes[1], costumes[2]
        check(len({a, b, c}) == 3, f"down steps to new costumes: {costumes}")
        check(costumes[3] == b and costumes[4] == a, f"up steps back: {costumes}")
        check(costumes[5] not in (a, b), f"up from the first costume wraps to the last: {costumes}")
    animations = re.findall(r"char tool: animation (\w+) \(state (\w+)\)", err)
    names = [a for a, _ in animations]
    check(len(names) == 5, f"five animations played, got {names}")
    if len(names) == 5:
        check(names[1] != names[0] and names[2] == names[0], f"right, right, left comes back: {names}")
        check(names[3] not in (names[0], names[1]), f"left again reaches the first animation: {names}")
        check(names[4] not in (names[0], names[1], names[3]), f"left from the first wraps to the last: {names}")
    for shot in (first, second):
        check(os.path.isfile(shot) and os.path.getsize(shot) > 1000, f"no screenshot {shot}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--shots")
    args = ap.parse_args()
    tmp = tempfile.mkdtemp(prefix="dev-tools-e2e-")
    try:
        shots = args.shots or tmp
        os.makedirs(shots, exist_ok=True)
        f12_cases(args.game, tmp)
        char_tool_cases(args.game, tmp, shots)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
