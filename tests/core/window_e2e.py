#!/usr/bin/env python3
"""End to end: the game in a real window on a virtual X server (Xvfb).

Usage: window_e2e.py --game GAME

- The pointer is free: moved outside the window, it stays there.
- Ctrl+Q quits (exit 0).
- A resized window opens at that size the next time.
- A damaged window.json (a wrong kind of value, a position off the display)
  opens the window anyway, with a warning naming the file and field.
- The run's keys reach it in the window (arrows, A/D, down/S/space), and a
  run recorded there (real time) replays headless at fixed step to the same
  end state.
Exits 77 (skipped) when Xvfb or xdotool is missing.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
failures = []
# One limit for the whole test. Every wait below is for an event (the X
# server, a window, a file, an exit) and takes what it needs of the time
# left, however loaded the machine is; only a hung game or server reaches it.
LIMIT = 480
deadline = time.monotonic() + LIMIT


def left():
    return max(1.0, deadline - time.monotonic())


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def poll(what, fn):
    """Waits for an outside process (the X server, the game) until fn() is truthy."""
    while time.monotonic() < deadline:
        got = fn()
        if got:
            return got
        time.sleep(0.05)
    raise SystemExit(f"timed out waiting for {what} ({LIMIT} s for the whole test)")


def xdo(env, *args):
    try:
        p = subprocess.run(["xdotool", *args], capture_output=True, text=True, env=env, timeout=left())
    except subprocess.TimeoutExpired:
        return ""
    return p.stdout.strip() if p.returncode == 0 else ""


def start_xvfb(tmp):
    # An explicit display number, not Xvfb's own search: searching, two
    # servers starting at once can unlink each other's socket file. With a
    # number given, Xvfb takes that display's lock first and stops when
    # another server holds it; then another number is tried.
    rng = random.Random()
    for _ in range(50):
        number = rng.randint(200, 30000)
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(tmp, "xvfb.log"), "w"))
        os.close(w)
        display = b""
        with os.fdopen(r, "rb") as f:
            while not display.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    break
                display += chunk
        if display.strip():
            return xvfb, ":" + display.decode().strip()
        xvfb.wait()
    raise SystemExit("Xvfb did not start")


def start_game(game, env, data, *args):
    # The X server answering is the test's footing, not the game's: when a
    # busy machine keeps a connection from being made ("x11 not available"),
    # the launch is tried again once the display answers a client.
    for attempt in range(3):
        p = subprocess.Popen([game, "--data-dir", data, *args], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        refused = []

        def window_or_exit():
            if p.poll() is not None:
                _, err = p.communicate()
                if "x11 not available" in err and attempt < 2:
                    refused.append(err)
                    return "refused"
                raise SystemExit(f"the game exited with {p.returncode} before its window showed: {err[-2000:]}")
            return xdo(env, "search", "--onlyvisible", "--name", "^Dig Dash$").split("\n")[0]

        window = poll("the game window", window_or_exit)
        if not refused:
            return p, window
        print(f"the X server refused the game's connection (launch {attempt + 1}); trying again")
        poll("the X server to answer", lambda: xdo(env, "getdisplaygeometry"))
    raise SystemExit("unreachable")


def geometry(env, window):
    out = xdo(env, "getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))


def mapped_geometry(env, window):
    """The size of a window once the X server reports one (a failed query gives none)."""
    return poll("the window's size", lambda: (lambda g: g if g != (0, 0) else None)(geometry(env, window)))


def quit_with_ctrl_q(env, window, p):
    # Keys go to the window under the pointer (no window manager here).
    xdo(env, "mousemove", "--window", window, "20", "20")
    xdo(env, "key", "ctrl+q")
    try:
        _, err = p.communicate(timeout=left())
    except subprocess.TimeoutExpired:
        p.kill()
        p.communicate()
        check(False, "Ctrl+Q did not quit")
        return None
    return p.returncode, err


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    a = ap.parse_args()
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("Xvfb or xdotool missing: skipped")
        return SKIP
    tmp = tempfile.mkdtemp(prefix="game-window-")
    xvfb, display = start_xvfb(tmp)
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    # In a sanitizer build the X11 and D-Bus libraries behind a real window
    # leave allocations of their own at exit; the leak check stays on for
    # every headless run, where the game's own code is exercised.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    data = os.path.join(tmp, "data")
    try:
        # The boot routine (frame 0) asks to confine the pointer; in a window
        # it stays free. The picture of frame 30 shows the boot is past.
        shot = os.path.join(tmp, "frame30.png")
        p, window = start_game(a.game, env, data, "--screenshot", "30:" + shot)
        poll("frame 30", lambda: os.path.exists(shot))
        xdo(env, "mousemove", "--window", window, "50", "50")
        xdo(env, "mousemove", "1270", "1015")
        where = xdo(env, "getmouselocation", "--shell")
        check("X=1270" in where and "Y=1015" in where, f"pointer held by the window: {where!r}")

        xdo(env, "windowsize", window, "400", "700")
        poll("the resize", lambda: geometry(env, window) == (400, 700))
        result = quit_with_ctrl_q(env, window, p)
        if result:
            check(result[0] == 0, f"Ctrl+Q: exit {result[0]}, stderr {result[1]!r}")
        placement = {}
        if os.path.exists(os.path.join(data, "window.json")):
            with open(os.path.join(data, "window.json")) as f:
                placement = json.load(f)
        check((placement.get("w"), placement.get("h")) == (400, 700), f"stored placement {placement}")

        p, window = start_game(a.game, env, data)
        size = mapped_geometry(env, window)
        check(size == (400, 700), f"reopened at {size}, expected (400, 700)")
        quit_with_ctrl_q(env, window, p)

        # A damaged placement: the wrong kind of full-screen flag is ignored,
        # a position far off the display is moved onto it, the size is kept.
        with open(os.path.join(data, "window.json"), "w") as f:
            f.write('{"x":2147483647,"y":0,"w":400,"h":700,"fullscreen":"yes"}')
        p, window = start_game(a.game, env, data)
        size = mapped_geometry(env, window)
        check(size == (400, 700), f"damaged placement: opened at {size}")
        result = quit_with_ctrl_q(env, window, p)
        if result:
            err = result[1]
            check(result[0] == 0, f"damaged placement: exit {result[0]}, stderr {err[-2000:]!r}")
            for field in ("window.json: fullscreen", "window.json: x"):
                check(field in err, f"damaged placement: no warning naming {field}: {err[-2000:]!r}")
        with open(os.path.join(data, "window.json")) as f:
            placement = json.load(f)
        check(0 <= placement.get("x", -1) <= 1280 - 400 and placement.get("fullscreen") is False,
              f"damaged placement: stored again as {placement}")

        # A run played with the keys and recorded in the window. The picture
        # of frame 400 shows the countdown is over.
        record = os.path.join(tmp, "run.txt")
        shot = os.path.join(tmp, "frame400.png")
        p, window = start_game(a.game, env, data, "--stage", "10101", "--record", record, "--screenshot",
                               "400:" + shot)
        poll("frame 400", lambda: os.path.exists(shot))
        xdo(env, "mousemove", "--window", window, "200", "350")
        keys = {"Left": "left", "Right": "right", "a": "a", "d": "d", "Down": "down", "s": "s", "space": "space"}
        for key in keys:
            xdo(env, "key", key)
        quit_with_ctrl_q(env, window, p)
        recorded = open(record).read() if os.path.exists(record) else ""
        for name in keys.values():
            check(f" press {name}\n" in recorded, f"the record lacks the key {name}: {recorded[-800:]!r}")
        replay = subprocess.run([a.game, "--headless", "--no-render", "--replay", record, "--data-dir",
                                 os.path.join(tmp, "replay")], capture_output=True, text=True, env=env, timeout=left())
        check(replay.returncode == 0 and " matches " in replay.stdout,
              f"the window's record replays to another state: exit {replay.returncode}, {replay.stdout[-500:]!r}")
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(tmp, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("window: pointer free, Ctrl+Q quits, size remembered, damaged placement opens, run keys recorded and replayed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
