#!/usr/bin/env python3
"""End to end: the save server on loopback, spoken to over HTTP, once with
its SQLite store and once with PostgreSQL (a server of its own started in a
temporary folder). The same cases run against both.

Exits 77 (skipped) for PostgreSQL only when its programs are missing."""
import argparse
import concurrent.futures
import glob
import http.client
import json
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

FAILURES = []
DEMO_ID, DEMO_TOKEN = "802317645920386471253", "QUERTINA-PLANKSODIX-WOVELHARNEG"


def check(ok, what):
    if not ok:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)


def request(url, path, method="POST", body=b"", headers=None, timeout=30):
    rq = urllib.request.Request(url + path, data=body, method=method, headers=headers or {})
    try:
        with urllib.request.urlopen(rq, timeout=timeout) as r:
            return r.status, r.read().decode()
    except urllib.error.HTTPError as e:
        return e.code, e.read().decode()


def auth(token):
    return {"authorizationToken": "Bearer guest " + token}


def register(url):
    status, text = request(url, "/v1/save/register")
    assert status == 200, (status, text)
    answer = json.loads(text)
    return answer["id"], answer["token"]


def record(coin, update_at="", record_id=""):
    return {"id": record_id, "user_data": {"user": {"user_key": "", "coin": coin}, "house": {}, "items": [],
                                           "missions": [], "stages": []},
            "update_at": update_at, "create_at": ""}


def upload(url, token, rec):
    return request(url, "/v1/save/saveData/put", "PUT", json.dumps(rec, separators=(",", ":")).encode(),
                   {**auth(token), "Content-Type": "application/json"})


def download(url, account, token):
    return request(url, "/v1/save/saveData/get", body=urllib.parse.urlencode({"id": account}).encode(),
                   headers={**auth(token), "Content-Type": "application/x-www-form-urlencoded"})


def download_from(url, source, account, token):
    """A download sent from the loopback address `source`: another client to the server."""
    host, port = urllib.parse.urlsplit(url).hostname, urllib.parse.urlsplit(url).port
    conn = http.client.HTTPConnection(host, port, timeout=30, source_address=(source, 0))
    try:
        conn.request("POST", "/v1/save/saveData/get", urllib.parse.urlencode({"id": account}),
                     {**auth(token), "Content-Type": "application/x-www-form-urlencoded"})
        return conn.getresponse().status
    finally:
        conn.close()


def rate_limit_cases(binary, store, workdir):
    # A bucket of three that refills once in a thousand seconds: no test time refills it.
    s = Server(binary, store, workdir, "--rate", "0.001", "--burst", "3")
    try:
        account, token = register(s.url)
        first = [download_from(s.url, "127.0.0.1", account, token) for _ in range(4)]
        check(429 not in first[:3] and first[3] == 429, f"{store}: the fourth request of a burst of three: {first}")
        check(download_from(s.url, "127.0.0.2", account, token) != 429,
              f"{store}: another client has a bucket of its own")
    finally:
        s.stop()


class Server:
    def __init__(self, binary, store, workdir, *extra):
        self.args = [binary, "--port", "0", "--store", store, "--data", workdir, "--quiet", *extra]
        self.start()

    def start(self):
        self.p = subprocess.Popen(self.args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.p.stdout.readline()
        if "listening on" not in line:
            raise SystemExit("the save server did not start: " + line + self.p.stderr.read())
        self.url = line.split()[-1]

    def stop(self, sig=signal.SIGTERM):
        self.p.send_signal(sig)
        try:
            self.p.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
        return self.p.returncode


def cases(binary, store, workdir):
    # Registration is limited per client; these tests are one client making many.
    s = Server(binary, store, workdir, "--registrations", "100000", "--rate", "0")
    url = s.url
    try:
        # Registration, upload, download: the same record but for the server's fields.
        account, token = register(url)
        check(len(account) == 21 and account.isdigit(), f"{store}: account id {account}")
        status, text = upload(url, token, record(5))
        check(status == 200, f"{store}: first upload {status} {text}")
        stamps = json.loads(text)
        status, text = download(url, account, token)
        check(status == 200, f"{store}: download {status} {text}")
        got = json.loads(text)
        check(got["id"] == account and got["update_at"] == stamps["update_at"] and got["create_at"] != "",
              f"{store}: server fields {got}")
        check(got["user_data"] == record(5)["user_data"], f"{store}: record round trip {got}")
        check(list(got.keys()) == ["id", "user_data", "update_at", "create_at"], f"{store}: key order {list(got)}")

        # Refusals: each is a clear error, and auth failures cannot be told apart.
        other, other_token = register(url)
        upload(url, other_token, record(1))
        unauthorized = [
            ("wrong token", download(url, account, "WRONG-TOKEN")),
            ("no token", request(url, "/v1/save/saveData/get", body=b"id=" + account.encode(),
                                 headers={"Content-Type": "application/x-www-form-urlencoded"})),
            ("unknown account", download(url, "999999999999999999999", token)),
            ("another account's id", download(url, other, token)),
            ("upload of another account's record", upload(url, token, record(9, got["update_at"], other))),
            ("upload with a wrong token", upload(url, "WRONG-TOKEN", record(9))),
        ]
        answers = {text for _, (status, text) in unauthorized}
        for what, (status, text) in unauthorized:
            check(status == 401, f"{store}: {what}: {status} {text}")
        check(len(answers) == 1, f"{store}: unauthorized answers differ: {answers}")
        status, _ = request(url, "/v1/save/saveData/get", body=b"nothing=1",
                            headers={**auth(token), "Content-Type": "application/x-www-form-urlencoded"})
        check(status == 400, f"{store}: a form without id: {status}")
        status, _ = request(url, "/v1/save/saveData/put", "PUT", b"{not json", {**auth(token)})
        check(status == 400, f"{store}: a body that is not a record: {status}")
        big = record(1, got["update_at"])
        big["padding"] = "x" * 300000
        status, _ = upload(url, token, big)
        check(status == 413, f"{store}: an oversize body: {status}")
        check(json.loads(download(url, account, token)[1])["user_data"] == record(5)["user_data"],
              f"{store}: refused uploads changed the record")

        # A device that has not seen the newest save cannot overwrite it.
        status, text = upload(url, token, record(0))
        check(status == 409 and "stale" in text, f"{store}: fresh-device upload {status} {text}")
        status, text = upload(url, token, record(0, "2001-01-01T00:00:00.000000Z"))
        check(status == 409, f"{store}: an older save {status} {text}")
        status, text = upload(url, token, record(6, got["update_at"]))
        check(status == 200, f"{store}: an upload of the newest save {status} {text}")
        check(json.loads(text)["update_at"] > got["update_at"], f"{store}: update time moves on {text}")
        status, text = upload(url, token, record(7, got["update_at"]))
        check(status == 409, f"{store}: the same old save twice {status} {text}")

        # 50 clients at once lose nothing.
        accounts = [register(url) for _ in range(50)]
        with concurrent.futures.ThreadPoolExecutor(50) as pool:
            results = list(pool.map(lambda a: upload(url, a[1][1], record(1000 + a[0])), enumerate(accounts)))
        check(all(status == 200 for status, _ in results), f"{store}: concurrent uploads {results[:3]}")
        for i, (acc, tok) in enumerate(accounts):
            status, text = download(url, acc, tok)
            check(status == 200 and json.loads(text)["user_data"]["user"]["coin"] == 1000 + i,
                  f"{store}: client {i} after concurrent uploads: {status} {text[:80]}")

        # Killed mid-load: every acknowledged upload is there after a restart.
        load_accounts = accounts[:8]
        acknowledged = {}

        def keep_uploading(i):
            acc, tok = load_accounts[i]
            seen = json.loads(download(url, acc, tok)[1])["update_at"]
            coin = 0
            while True:
                coin += 1
                try:
                    status, text = upload(url, tok, record(coin, seen))
                except (OSError, http.client.HTTPException):  # the kill cut the answer off
                    return
                if status != 200:
                    return
                seen = json.loads(text)["update_at"]
                acknowledged[i] = coin

        with concurrent.futures.ThreadPoolExecutor(len(load_accounts)) as pool:
            futures = [pool.submit(keep_uploading, i) for i in range(len(load_accounts))]
            deadline = time.time() + 60
            while len(acknowledged) < len(load_accounts) or min(acknowledged.values()) < 5:
                if time.time() > deadline:
                    break
                time.sleep(0.01)
            s.stop(signal.SIGKILL)
            for f in futures:
                f.result()
        s.start()
        url = s.url
        for i, (acc, tok) in enumerate(load_accounts):
            status, text = download(url, acc, tok)
            coin = json.loads(text)["user_data"]["user"]["coin"] if status == 200 else None
            # A commit whose answer the kill cut off may be there too: one past the last acknowledged.
            check(coin is not None and acknowledged.get(i, 0) <= coin <= acknowledged.get(i, 0) + 1,
                  f"{store}: client {i} acknowledged {acknowledged.get(i)} found {coin}")

        # The built-in shared pair is nobody's account unless the operator makes it a demo.
        status, _ = download(url, DEMO_ID, DEMO_TOKEN)
        check(status == 401, f"{store}: the shared pair without a demo account: {status}")
    finally:
        s.stop()

    # A bucket of five that refills once in 1000 s: the sixth request is over
    # the limit however slowly the machine runs.
    demo = Server(binary, store, workdir, "--demo-account", f"{DEMO_ID}:{DEMO_TOKEN}", "--rate", "0.001",
                  "--burst", "5")
    try:
        status, text = upload(demo.url, DEMO_TOKEN, record(3))
        check(status == 200, f"{store}: the demo account: {status} {text}")
        statuses = [download(demo.url, DEMO_ID, DEMO_TOKEN)[0] for _ in range(10)]
        check(statuses == [200] * 4 + [429] * 6, f"{store}: a client over the rate limit: {statuses}")
    finally:
        demo.stop()


def start_postgres(tmp):
    bins = sorted(glob.glob("/usr/lib/postgresql/*/bin"))
    if not bins:
        return None
    bindir = bins[-1]
    data = os.path.join(tmp, "pg")
    os.makedirs(data)
    # PostgreSQL refuses to run as root: then it runs as its own user.
    prefix = []
    if os.geteuid() == 0:
        user = pwd.getpwnam("postgres")
        os.chown(tmp, user.pw_uid, user.pw_gid)
        os.chown(data, user.pw_uid, user.pw_gid)
        prefix = ["runuser", "-u", "postgres", "--"]
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        port = sock.getsockname()[1]
    subprocess.run([*prefix, f"{bindir}/initdb", "-D", data, "-U", "postgres", "--auth=trust", "-E", "UTF8"],
                   check=True, capture_output=True)
    subprocess.run([*prefix, f"{bindir}/pg_ctl", "-D", data, "-l", os.path.join(tmp, "pg.log"), "-w", "-t", "120",
                    "-o", f"-p {port} -k {tmp} -c listen_addresses=''", "start"], check=True, capture_output=True)
    stop = lambda: subprocess.run([*prefix, f"{bindir}/pg_ctl", "-D", data, "-m", "immediate", "stop"],
                                  capture_output=True)
    return f"postgres:host={tmp} port={port} user=postgres dbname=postgres", stop


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--server", required=True)
    ap.add_argument("--backend", choices=["sqlite", "postgres"], required=True)
    a = ap.parse_args()
    tmp = tempfile.mkdtemp(prefix="save-server-")
    try:
        if a.backend == "sqlite":
            cases(a.server, "sqlite", tmp)
            rate_limit_cases(a.server, "sqlite", tmp)
        else:
            pg = start_postgres(tmp)
            if not pg:
                print("PostgreSQL is not installed: skipped")
                return 77
            store, stop = pg
            try:
                cases(a.server, store, tmp)
                # Two server processes on one database serve the same accounts.
                first = Server(a.server, store, tmp, "--registrations", "1000")
                second = Server(a.server, store, tmp)
                try:
                    account, token = register(first.url)
                    status, text = upload(first.url, token, record(42))
                    stamp = json.loads(text)["update_at"]
                    status, text = download(second.url, account, token)
                    check(status == 200 and json.loads(text)["user_data"]["user"]["coin"] == 42,
                          f"second server reads the first's upload: {status} {text}")
                    status, _ = upload(second.url, token, record(43, stamp))
                    check(status == 200, f"second server takes the next upload: {status}")
                    status, _ = upload(first.url, token, record(44, stamp))
                    check(status == 409, f"first server sees the second's newer save: {status}")
                finally:
                    first.stop()
                    second.stop()
            finally:
                stop()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("failures:", len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
