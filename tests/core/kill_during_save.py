#!/usr/bin/env python3
"""Kills a process that saves preferences with SIGKILL at random moments.

Usage: kill_during_save.py --saver PREFS_SAVER [--kills N] [--seed S]

After each kill the stored prefs.json must load (unreadable = 0), hold every
key, and hold a counter at least as high as the last save the process
reported finished (lost = 0); its backup prefs.json.bak, when there is one,
must load too; no file may have been moved aside as damaged. The temporary
files a kill leaves must be gone once the next process has loaded
(stale = 0). Prints the figure: kills, unreadable, lost, stale.
"""

import argparse
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def check(path):
    """(readable, counter) of a stored preferences file."""
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        keys = {"counter": "int", "SOUND_VOL_BGM": "float", "Language": "string", "User_Data": "string"}
        for key, kind in keys.items():
            if list(doc[key].keys()) != [kind]:
                return False, 0
        return True, doc["counter"]["int"]
    except (OSError, ValueError, KeyError, AttributeError):
        return False, 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--saver", required=True)
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    tmp = tempfile.mkdtemp(prefix="game-kill-save-")
    unreadable = lost = stale = 0
    try:
        path = os.path.join(tmp, "prefs.json")
        for _ in range(args.kills):
            left = glob.glob(os.path.join(tmp, "prefs.json*.tmp-*"))
            p = subprocess.Popen([args.saver, tmp], stdout=subprocess.PIPE, text=True)
            # Let it save at least once, then kill it at a random moment.
            first = p.stdout.readline()
            # It has loaded by now: what the previous kill left is gone.
            stale += sum(1 for t in left if os.path.lexists(t))
            time.sleep(rng.uniform(0, 0.02))
            p.send_signal(signal.SIGKILL)
            out, _ = p.communicate()
            reported = [int(l.split()[1]) for l in (first + out).splitlines() if l.startswith("saved ")]
            ok, counter = check(path)
            if not ok:
                unreadable += 1
                print("unreadable after a kill:", open(path, "rb").read()[:200] if os.path.exists(path) else "(none)")
                shutil.copy(path, path + ".bad") if os.path.exists(path) else None
                os.remove(path) if os.path.exists(path) else None
            elif reported and counter < max(reported):
                lost += 1
            if os.path.exists(path + ".bak") and not check(path + ".bak")[0]:
                unreadable += 1
                print("backup unreadable after a kill:", open(path + ".bak", "rb").read()[:200])
        if glob.glob(os.path.join(tmp, "prefs.json.damaged-*")):
            unreadable += len(glob.glob(os.path.join(tmp, "prefs.json.damaged-*")))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"kills: {args.kills}, unreadable: {unreadable}, lost: {lost}, stale: {stale}")
    return 1 if unreadable or lost or stale else 0


if __name__ == "__main__":
    sys.exit(main())
