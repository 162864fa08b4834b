#!/usr/bin/env python3
"""scripts/serve from a build: with port 0 it prints the real addresses of
the content server and the save server, both answer there, and SIGTERM to
the script stops both."""
import argparse
import json
import os
import re
import selectors
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

FAILURES = []


def check(ok, what):
    if not ok:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)


def addresses(proc, limit):
    """The two addresses the script prints; the limit only ends a script that never prints them."""
    found, seen = {}, []
    sel = selectors.DefaultSelector()
    sel.register(proc.stdout, selectors.EVENT_READ)
    while len(found) < 2 and time.monotonic() < limit:
        if not sel.select(timeout=1):
            continue
        line = proc.stdout.readline()
        if not line:
            break
        seen.append(line)
        m = re.match(r"(content|save) server: (http://127\.0\.0\.1:(\d+))", line)
        if m:
            found[m.group(1)] = (m.group(2), int(m.group(3)))
    return found, seen


def refused(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=10).close()
        return False
    except ConnectionRefusedError:
        return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--script", required=True)
    ap.add_argument("--build", required=True)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, GAME_BUILD_DIR=args.build)
        proc = subprocess.Popen([args.script, "--content-port", "0", "--save-port", "0", "--data", data],
                                stdout=subprocess.PIPE, text=True, env=env, start_new_session=True)
        try:
            found, seen = addresses(proc, time.monotonic() + 120)
            check(set(found) == {"content", "save"}, f"both addresses printed: {seen}")
            if "content" in found:
                url, port = found["content"]
                check(port != 0, "the content server's real port")
                with urllib.request.urlopen(url + "/android/1/android.hash", timeout=30) as r:
                    served = r.read()
                with open(os.path.join(args.build, "server/content/android/1/android.hash"), "rb") as f:
                    check(served == f.read(), "the content server serves the layout")
            if "save" in found:
                url, port = found["save"]
                check(port != 0, "the save server's real port")
                rq = urllib.request.Request(url + "/v1/save/register", data=b"", method="POST")
                with urllib.request.urlopen(rq, timeout=30) as r:
                    check("token" in json.loads(r.read()), "the save server registers an account")
                check(os.path.exists(os.path.join(data, "save.db")), "the save server keeps its store in --data")
            proc.send_signal(signal.SIGTERM)
            check(proc.wait(timeout=120) == 0, f"SIGTERM ends the script cleanly: {proc.returncode}")
            for name, (_, port) in found.items():
                check(refused(port), f"the {name} server stopped with the script")
        finally:
            if proc.poll() is None:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
    if FAILURES:
        print(f"{len(FAILURES)} failure(s)")
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
