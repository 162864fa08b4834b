#!/usr/bin/env python3
"""The record a first launch leaves: the autoplayed tutorial run from a fresh
data folder, then --print-pref User_Data, checked field by field.

Usage: first_record_e2e.py --game GAME --tables DIR

Expected: the new record as Initialize stores it when the tutorial's result
is raised (no id or time stamps, equip_id 0, all five house levels 0, no
items, one "ing" chain per root row of the mission table in table order
counting from 0, one zeroed stage entry per stage group but the tutorial's
in table order), plus what the result settled: the run's score as the best
score, its coins, the gems of its opened boxes, the PERFECT count on the
perfect-count chain. The keys in their fixed order, the text compact.
"""

import argparse
import csv
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

TUTORIAL_STAGE = 1
PERFECT_COUNT = 4  # MissionType.perfect_count


def rows(tables, name):
    with open(os.path.join(tables, name + ".txt"), encoding="utf-8") as f:
        return [r for r in csv.reader(f) if r and r[0].strip()]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--tables", required=True)
    args = ap.parse_args()
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r}, expected {want!r}")

    tmp = tempfile.mkdtemp(prefix="game-first-record-")
    try:
        run = subprocess.run([args.game, "--headless", "--fixed-step", "--no-render", "--stage", "1", "--autoplay",
                              "--seed", "5", "--log", "--data-dir", tmp], capture_output=True, text=True, timeout=170)
        if run.returncode != 0:
            print(f"the run exited with {run.returncode}:\n{run.stderr[-3000:]}")
            return 1
        end = re.search(r"run end: stage 1 (cleared|dead) distance \d+ score (\d+) coins (\d+) boxes (\d+) perfect (\d+)",
                        run.stderr)
        settled = re.findall(r"run settled: stage 1 score (\d+) distance \d+ coins (\d+) perfect (\d+) gems (.*)",
                             run.stderr)
        if not end or len(settled) != 1:
            print(f"no end line or not exactly one settlement:\n{run.stderr[-3000:]}")
            return 1
        score, coins, boxes, perfect = (int(end.group(i)) for i in (2, 3, 4, 5))
        s_score, s_coins, s_perfect, s_gems = settled[0]
        expect("settled score", int(s_score), score)
        expect("settled perfect count", int(s_perfect), perfect)
        if int(s_coins) < coins:
            failures.append(f"settled coins {s_coins} below the {coins} the run collected")
        gems = {f"gem_{i}": 0 for i in range(1, 7)}
        if s_gems.strip() != "none":
            for part in s_gems.split():
                kind, amount = part.split(":")
                gems[kind] += int(amount)
        if boxes and not any(gems.values()):
            failures.append(f"{boxes} boxes opened into no gems")

        shown = subprocess.run([args.game, "--headless", "--print-pref", "User_Data", "--data-dir", tmp],
                               capture_output=True, text=True, timeout=60)
        if shown.returncode != 0:
            print(f"--print-pref exited with {shown.returncode}:\n{shown.stderr}")
            return 1
        text = shown.stdout.strip()
        record = json.loads(text)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

    missions = rows(args.tables, "missionFile")  # id, type, parent, count, ...
    by_id = {int(r[0]): r for r in missions}
    chains = []
    for r in missions:
        if int(r[2]) != 0:
            continue
        count = perfect if int(r[1]) == PERFECT_COUNT else 0
        state = "reward" if count and count >= int(by_id[int(r[0])][3]) else "ing"
        chains.append({"mission_type_id": int(r[1]), "current_mission_id": int(r[0]), "state": state, "count": count})
    groups = []
    for r in rows(args.tables, "stageFile"):  # id, stage_index, ...
        group = int(r[1])
        if group != TUTORIAL_STAGE and group not in groups:
            groups.append(group)

    user = {"user_key": "", "coin": int(s_coins), "score": score, "equip_id": 0, **gems}
    house = {f"part_lv_{i}": 0 for i in range(1, 6)}
    stages = [{"stage_id": g, "cur_dist": 0, "score": 0} for g in groups]
    want = {"id": "", "user_data": {"user": user, "house": house, "items": [], "missions": chains, "stages": stages},
            "update_at": "", "create_at": ""}

    expect("root keys", list(record), list(want))
    expect("user_data keys", list(record.get("user_data", {})), list(want["user_data"]))
    for key in ("id", "update_at", "create_at"):
        expect(key, record.get(key), want[key])
    data = record.get("user_data", {})
    for key, value in user.items():
        expect(f"user_data.user.{key}", data.get("user", {}).get(key), value)
    expect("user_data.user keys", list(data.get("user", {})), list(user))
    expect("user_data.house", data.get("house"), house)
    expect("user_data.items", data.get("items"), [])
    expect("number of missions", len(data.get("missions", [])), len(chains))
    for i, (got, chain) in enumerate(zip(data.get("missions", []), chains)):
        expect(f"user_data.missions[{i}]", got, chain)
    expect("number of stages", len(data.get("stages", [])), len(stages))
    for i, (got, stage) in enumerate(zip(data.get("stages", []), stages)):
        expect(f"user_data.stages[{i}]", got, stage)
    expect("the text (compact, fixed key order)", text, json.dumps(want, separators=(",", ":")))

    for f in failures:
        print(f)
    print(f"score {score}, coins {s_coins}, boxes {boxes}, gems {sum(gems.values())}, perfect {perfect}, "
          f"{len(chains)} chains, {len(stages)} stages: {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
