#!/usr/bin/env python3
"""Kills the account saver with SIGKILL at random save points.

Usage: kill_during_account_save.py --saver ACCOUNT_SAVER [--save-points N] [--seed S]

Each round starts the saver on the same data folder (it resumes from the
stored record) and kills it right after a randomly chosen "saved" line, while
it goes on saving; rounds repeat until N save points have passed. After each
kill the stored prefs.json and its copy must load, the stored "User_Data"
must be byte for byte a record some save point printed (whole, never a mix)
and no older than the last save point reported on disk (a kill before the
first record's write leaves no record, as before). No moment is chosen
by waiting: the kill lands wherever the saver and its writer thread are.
Prints the figure: rounds, save points, unreadable, mixed, lost, and how far
behind the newest handed-off save the stored one was.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile


def load(path):
    """The parsed preferences file, None when it does not load, {} when absent."""
    if not os.path.exists(path):
        return {}
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        return doc if isinstance(doc, dict) else None
    except (OSError, ValueError):
        return None


def record_text(doc):
    """The "User_Data" text of loaded preferences, None when it has none."""
    entry = doc.get("User_Data")
    return entry.get("string") if isinstance(entry, dict) else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--saver", required=True)
    ap.add_argument("--save-points", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    tmp = tempfile.mkdtemp(prefix="game-kill-account-")
    rounds = unreadable = mixed = lost = 0
    behind = []
    printed = {}  # save point -> the record text it stored
    coin = 0
    try:
        path = os.path.join(tmp, "prefs.json")
        while coin < args.save_points:
            rounds += 1
            p = subprocess.Popen([args.saver, tmp, str(args.save_points)], stdout=subprocess.PIPE, text=True)
            target = rng.randint(1, 40)
            seen = 0
            lines = []
            while seen < target:
                line = p.stdout.readline()
                if not line:
                    break
                lines.append(line)
                seen += line.startswith("saved ")
            p.send_signal(signal.SIGKILL)
            out, _ = p.communicate()
            lines += out.splitlines(keepends=True)
            durable = newest = -1
            for line in lines:
                if not line.endswith("\n"):
                    continue  # cut by the kill
                parts = line.rstrip("\n").split(" ", 2)
                if parts[0] == "saved" and len(parts) == 3:
                    printed[int(parts[1])] = parts[2]
                    newest = max(newest, int(parts[1]))
                elif parts[0] == "stored":
                    durable = max(durable, int(parts[1]))
            doc, copy = load(path), load(path + ".bak")
            if doc is None or copy is None:
                unreadable += 1
                print("unreadable after a kill in round", rounds)
                break
            text = record_text(doc)
            if text is None:
                # Killed before the first record reached the disk: the folder
                # holds what it held (nothing, or the engine's own keys).
                if durable >= 0 or coin > 0:
                    lost += 1
                    print(f"round {rounds}: the stored record is gone")
                    break
                continue
            record = json.loads(text)
            coin = record["user_data"]["user"]["coin"]
            if printed.get(coin) != text:
                mixed += 1
                print(f"round {rounds}: the stored record for {coin} coins is not one a save point wrote:\n{text[:300]}")
                break
            if coin < durable:
                lost += 1
                print(f"round {rounds}: stored {coin}, but {durable} was reported on disk")
            if newest >= 0:
                behind.append(newest - coin)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    lag = f"{min(behind)}..{max(behind)} (mean {sum(behind) / len(behind):.1f})" if behind else "-"
    print(f"rounds: {rounds}, save points: {coin}, unreadable: {unreadable}, mixed: {mixed}, lost: {lost}, "
          f"stored behind the newest hand-off by: {lag}")
    return 1 if unreadable or mixed or lost or coin < args.save_points else 0


if __name__ == "__main__":
    sys.exit(main())
