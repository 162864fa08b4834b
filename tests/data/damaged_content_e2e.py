#!/usr/bin/env python3
"""Damaged content and odd stored values, one row each, run end to end.

Usage: damaged_content_e2e.py --game GAME --package DIR [--jobs N] [--shard K/N] [--only NAME]

Each row copies the package (or a data folder), damages one file and runs
  - `game --validate` on the copy, expecting exit status 1 and its one-line
    error (rows about stored preferences or input scripts have none), and
  - a headless boot on the copy (some rows show the damaged object through a
    gallery), expecting a clean exit within the time limit: the damaged object
    is left out with a logged reason, nothing crashes or hangs, and (for
    preferences) the good entries are still there afterwards.
Rows run in parallel; each takes a few seconds.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

TIMEOUT = 300  # a run waits for the game to exit; only a hung one reaches it
BOOT = ["--headless", "--fixed-step", "--frames", "90"]
COSTUME = ["--show-costume", "1003"]  # Char/Costume/miner: its skeleton and state machine


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb" if isinstance(data, bytes) else "w", **({} if isinstance(data, bytes) else {"encoding": "utf-8"})) as f:
        f.write(data)


def edit_json(path, change):
    doc = json.loads(read(path))
    change(doc)
    write(path, json.dumps(doc, indent=1))


def res(pkg, name):
    return os.path.join(pkg, "Resources", name)


def streaming(pkg, name):
    return os.path.join(pkg, "StreamingAssets", name)


def nested(depth, leaf="0"):
    return "[" * depth + leaf + "]" * depth


# --- bundle helpers -----------------------------------------------------------

def entry_offsets(bundle, member):
    """(local header offset, data offset, central header offset) of one zip entry."""
    data = read(bundle, "rb")
    with zipfile.ZipFile(bundle) as z:
        info = z.getinfo(member)
    local = info.header_offset
    name_len, extra_len = struct.unpack_from("<HH", data, local + 26)
    eocd = data.rindex(b"PK\x05\x06")
    central = struct.unpack_from("<I", data, eocd + 16)[0]
    while True:
        n, e, c = struct.unpack_from("<HHH", data, central + 28)
        if data[central + 46:central + 46 + n] == member.encode():
            break
        central += 46 + n + e + c
    return local, local + 30 + name_len + extra_len, central


def damage_sound_crc(pkg):
    bundle = streaming(pkg, "sounds")
    with zipfile.ZipFile(bundle) as z:
        member = next(i for i in z.infolist() if i.filename.endswith(".ogg")).filename
        size = z.getinfo(member).compress_size
    _, start, _ = entry_offsets(bundle, member)
    data = bytearray(read(bundle, "rb"))
    for i in range(start + size // 2, start + size // 2 + 8):
        data[i] ^= 0x5A
    write(bundle, bytes(data))
    return f"sounds: entry {member} is damaged"


def claim_large_entry(pkg):
    """The headers of one entry claim 60 MB for a few kilobytes of data."""
    bundle = streaming(pkg, "sounds")
    with zipfile.ZipFile(bundle) as z:
        member = next(i for i in z.infolist() if i.filename.endswith(".ogg")).filename
    local, _, central = entry_offsets(bundle, member)
    data = bytearray(read(bundle, "rb"))
    struct.pack_into("<I", data, local + 22, 60 << 20)
    struct.pack_into("<I", data, central + 24, 60 << 20)
    write(bundle, bytes(data))
    return f"entry {member} is damaged"


def write_string(value):
    raw = value.encode()
    out = bytearray()
    n = len(raw)
    while True:
        b = n & 0x7F
        n >>= 7
        out.append(b | (0x80 if n else 0))
        if not n:
            break
    return bytes(out) + raw


def rename_listed_bundle(pkg):
    """android.local.list names a bundle "../tables" (read, change, write back)."""
    path = streaming(pkg, "android.local.list")
    data = read(path, "rb")
    magic, r1, r2, count = struct.unpack_from("<iiii", data, 0)
    pos = 16

    def string():
        nonlocal pos
        n, shift = 0, 0
        while True:
            b = data[pos]
            pos += 1
            n |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                break
        s = data[pos:pos + n].decode()
        pos += n
        return s

    out = bytearray(struct.pack("<iiii", magic, r1, r2, count))
    for _ in range(count):
        name = string()
        size, version, assets = struct.unpack_from("<Iii", data, pos)
        pos += 12
        names = [string() for _ in range(assets)]
        if name == "tables":
            name = "../tables"
        out += write_string(name) + struct.pack("<Iii", size, version, assets) + b"".join(write_string(a) for a in names)
    write(path, bytes(out))
    return 'bundle name "../tables" is not a plain file name inside StreamingAssets'


def cyclic_manifest(pkg):
    path = streaming(pkg, "android.manifest.json")
    edit_json(path, lambda d: (d["bundles"]["tables"].update(dependencies=["sounds"]),
                               d["bundles"]["sounds"].update(dependencies=["tables"])))
    return "bundle dependencies form a cycle: "


# --- resource helpers ---------------------------------------------------------

def remove_skeleton(pkg):
    os.remove(res(pkg, "Char/Costume/miner.skeleton"))
    return ("Resources/Char/Costume/miner.json: (root): SkeletonMecanim.skeletonData: "
            "Resources/Char/Costume/miner.skeleton: no such file")


def player_without_magnet(pkg):
    edit_json(res(pkg, "Char/Move/player_move.json"),
              lambda d: d.update(children=[c for c in d["children"] if c["name"] != "magnet"]))
    return 'Resources/Char/Move/player_move.json: no child "magnet"'


def skeleton_wrong_type(pkg):
    edit_json(res(pkg, "Char/Costume/miner.skeleton"), lambda d: d["bones"][0].update(name=5))
    return "Resources/Char/Costume/miner.skeleton: bones[0].name: expected a text"


def skeleton_deep_value(pkg):
    path = res(pkg, "Char/Costume/miner.skeleton")
    text = read(path)
    write(path, text.replace("{", '{"deep": ' + nested(20000) + ", ", 1))
    return ["Resources/Char/Costume/miner.skeleton: not valid JSON at line 1, column ", ": nested deeper than 64 levels"]


def first_state(doc):
    return next(iter(doc["states"].values()))


def controller_track(pkg):
    edit_json(res(pkg, "Char/Costume/player.controller"), lambda d: first_state(d).update(track=100000000))
    return "track: expected a track from 0 to 7"


def controller_clip_type(pkg):
    edit_json(res(pkg, "Char/Costume/player.controller"),
              lambda d: d.setdefault("clips", {}).update(bad={"length": "long"}))
    return "Resources/Char/Costume/player.controller: clips.bad.length: expected seconds (0 or more)"


def controller_loop_type(pkg):
    edit_json(res(pkg, "Char/Costume/player.controller"), lambda d: first_state(d).update(loop=3))
    return ".loop: expected true or false"


def atlas_wrong_type(pkg):
    path = next(os.path.join(r, f) for r, _, fs in os.walk(os.path.join(pkg, "Resources")) for f in fs
                if f.endswith(".atlas"))
    edit_json(path, lambda d: d.update(sheet=5))
    return os.path.relpath(path, pkg).replace(os.sep, "/") + ": sheet: expected a text"


def deep_template(pkg):
    node = '{"name": "leaf"}'
    for i in range(3000):
        node = '{"name": "n%d", "children": [%s]}' % (i, node)
    write(res(pkg, "UI/Deep.json"), node)
    return "Resources/UI/Deep.json: not valid JSON at line 1, column "


def template_syntax(pkg):
    write(res(pkg, "UI/Broken.json"), '{\n "name": "Broken",\n "active": tru\n}\n')
    return "Resources/UI/Broken.json: not valid JSON at line 3, column"


def add_particles(pkg, fields):
    edit_json(res(pkg, "Char/Costume/miner.json"),
              lambda d: d["components"].append(dict({"type": "ParticleSystem"}, **fields)))


def particle_tiny_loop(pkg):
    add_particles(pkg, {"duration": 1e-9, "looping": True})
    return "Resources/Char/Costume/miner.json: (root): ParticleSystem.duration: a looping system needs a cycle"


def particle_rate(pkg):
    add_particles(pkg, {"rateOverTime": 1e9})
    return "ParticleSystem.rateOverTime: expected a value from 0 to 10000"


def particle_count(pkg):
    add_particles(pkg, {"maxParticles": 1000000000})
    return "ParticleSystem.maxParticles: expected a value from 0 to 10000"


def svg_too_large(pkg):
    path = res(pkg, "UI/Sprites/toggle_off.svg")
    text = read(path)
    text = re.sub(r'(<svg[^>]*?) width="[^"]*"', r'\1 width="30000"', text, count=1)
    text = re.sub(r'(<svg[^>]*?) height="[^"]*"', r'\1 height="30000"', text, count=1)
    write(path, text)
    return "Resources/UI/Sprites/toggle_off.svg: SVG declares 30000x30000 px (at most 4096 a side)"


def damaged_font(pkg):
    write(os.path.join(pkg, "Fonts", "NotoSans-Regular.ttf"), b"\0" * 4096)
    return "Fonts/NotoSans-Regular.ttf: not a font"


# --- stored preferences and scripts (boot only) -------------------------------

def prefs_file(data_dir, text):
    write(os.path.join(data_dir, "prefs.json"), text)


GOOD_PREFS = '"Language": {"string": "ko"}'

# (name, damage(package) -> expected validate line, extra boot args)
PACKAGE_ROWS = [
    ("costume skeleton missing", remove_skeleton, COSTUME),
    ("skeleton with a wrong type", skeleton_wrong_type, COSTUME),
    ("skeleton nested too deep", skeleton_deep_value, COSTUME),
    ("state machine track unbounded", controller_track, COSTUME),
    ("state machine clip with a wrong type", controller_clip_type, COSTUME),
    ("state machine loop with a wrong type", controller_loop_type, COSTUME),
    ("atlas with a wrong type", atlas_wrong_type, []),
    ("template children nested too deep", deep_template, []),
    ("template syntax error", template_syntax, []),
    ("particles: tiny looping cycle", particle_tiny_loop, COSTUME),
    ("particles: unbounded rate", particle_rate, COSTUME),
    ("particles: unbounded count", particle_count, COSTUME),
    ("SVG declared too large", svg_too_large, []),
    ("font that is not a font", damaged_font, []),
    ("sound entry failing its checksum", damage_sound_crc, []),
    ("bundle entry claiming 60 MB", claim_large_entry, []),
    ("bundle dependency cycle", cyclic_manifest, []),
    ("bundle name leading out of StreamingAssets", rename_listed_bundle, []),
    ("player template without its magnet child", player_without_magnet, ["--stage", "10101", "--autoplay"]),
]

# (name, prepare(data_dir, tmp) -> boot args, expected boot exit, expected text, kept preference
#  as (key, value or a test of the printed value))
def prefs_null_float(d, tmp):
    prefs_file(d, '{"SOUND_VOL_BGM": {"float": null}, ' + GOOD_PREFS + "}")
    return [], 0, "dropped 1 bad entry", ("Language", "ko")


def prefs_int_range(d, tmp):
    prefs_file(d, '{"Stage_Diff": {"int": 99999999999}, ' + GOOD_PREFS + "}")
    return [], 0, "dropped 1 bad entry", ("Language", "ko")


def prefs_not_utf8(d, tmp):
    prefs_file(d, b'{"User_Data": {"string": "\xff\xfe"}}')
    return [], 0, "are damaged", None


def prefs_device(d, tmp):
    os.makedirs(d, exist_ok=True)
    os.symlink("/dev/zero", os.path.join(d, "prefs.json"))
    return [], 0, "not a regular file", None


def prefs_fifo(d, tmp):
    os.makedirs(d, exist_ok=True)
    os.mkfifo(os.path.join(d, "prefs.json"))
    return [], 0, "not a regular file", None


def record_nested_deep(d, tmp):
    record = '{"a":' + nested(50000) + "}"
    prefs_file(d, json.dumps({"User_Data": {"string": record}, "Language": {"string": "ko"}}))
    return ["--stage", "10101"], 0, "nested deeper than 64 levels", ("User_Data_Damaged", record)


def record_out_of_range(d, tmp):
    record = '{"id":"s1","user_data":{"user":{"coin":40,"score":900},"house":{"part_lv_1":2147483647,"part_lv_2":99999}}}'
    prefs_file(d, json.dumps({"User_Data": {"string": record}}))
    kept = ("User_Data", lambda stored: all(part in stored for part in (
        '"id":"s1"', '"coin":40', '"score":900', '"part_lv_1":10', '"part_lv_2":8')))
    return ["--stage", "10101"], 0, "user_data.house.part_lv_2", kept


def script_directory(d, tmp):
    return ["--script", tmp], 2, "cannot be read: not a regular file", None


def script_nan(d, tmp):
    path = os.path.join(tmp, "nan.txt")
    write(path, "10 tap 360 640\nnan quit\n")
    return ["--script", path], 2, "nan.txt:2: 'nan' is not a frame number or time", None


DATA_ROWS = [
    ("stored float that is not a number", prefs_null_float),
    ("stored integer out of range", prefs_int_range),
    ("stored text that is not UTF-8", prefs_not_utf8),
    ("preferences linked to a device", prefs_device),
    ("preferences that are a FIFO", prefs_fifo),
    ("save record nested 50,000 deep", record_nested_deep),
    ("save record with out-of-range numbers", record_out_of_range),
    ("input script that is a folder", script_directory),
    ("input script with a NaN time", script_nan),
]


def run(game, args, env):
    try:
        p = subprocess.run([game] + args, capture_output=True, text=True, timeout=TIMEOUT, env=env,
                           errors="replace")
        return p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        return "timeout", ""


def package_row(game, package, tmp, env, row):
    name, damage, boot_args = row
    slug = re.sub(r"\W+", "_", name)
    copy = os.path.join(tmp, slug, "package")
    data = os.path.join(tmp, slug, "data")
    shutil.copytree(package, copy, ignore=shutil.ignore_patterns("game", "*.log"))
    expected = damage(copy)
    problems = []
    rc, out = run(game, ["--validate", "--package", copy, "--data-dir", data], env)
    if rc != 1:
        problems.append(f"--validate exit {rc}, expected 1")
    lines = [l for l in out.splitlines() if l.startswith("validate: error: ")]
    parts = expected if isinstance(expected, list) else [expected]
    if not any(all(p in l for p in parts) for l in lines):
        problems.append(f"--validate lacks: {' ... '.join(parts)}")
    rc, boot = run(game, BOOT + boot_args + ["--package", copy, "--data-dir", data], env)
    # No crash and no hang: a boot whose content does not load ends cleanly
    # with 1 and its error line (0 when the damage leaves the tables loading).
    if rc not in (0, 1):
        problems.append(f"boot exit {rc}, expected 0 or 1")
    return name, problems, out + "\n-- boot --\n" + boot[-2000:]


def data_row(game, package, tmp, env, row):
    name, prepare = row
    slug = re.sub(r"\W+", "_", name)
    data = os.path.join(tmp, slug, "data")
    work = os.path.join(tmp, slug, "work")
    os.makedirs(work, exist_ok=True)
    args, want_rc, want_text, kept = prepare(data, work)
    problems = []
    rc, out = run(game, BOOT + ["--log", "--package", package, "--data-dir", data] + args, env)
    if rc != want_rc:
        problems.append(f"boot exit {rc}, expected {want_rc}")
    if want_text not in out:
        problems.append(f"the output lacks: {want_text}")
    if kept:
        key, value = kept
        rc, printed = run(game, ["--print-pref", key, "--data-dir", data], env)
        good = value(printed.strip()) if callable(value) else printed.strip() == value
        if not good:
            problems.append(f"{key} after the boot is {printed.strip()[:300]!r}, expected {value!r}"[:600])
    return name, problems, out[-3000:]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--package", required=True)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--only")
    ap.add_argument("--shard", help="K/N: run every N-th row starting at K (0-based), for parallel test entries")
    args = ap.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    tmp = tempfile.mkdtemp(prefix="game-damaged-")
    failures = 0
    try:
        jobs = [(package_row, r) for r in PACKAGE_ROWS] + [(data_row, r) for r in DATA_ROWS]
        if args.only:
            jobs = [j for j in jobs if args.only in j[1][0]]
        if args.shard:
            k, n = (int(x) for x in args.shard.split("/"))
            jobs = jobs[k::n]
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(fn, args.game, args.package, tmp, env, row) for fn, row in jobs]
            for f in futures:
                name, problems, out = f.result()
                print(f"-- {name}: {'ok' if not problems else 'FAIL'}")
                if problems:
                    failures += 1
                    for p in problems:
                        print("   ", p)
                    print(out)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"{len(jobs) - failures} of {len(jobs)} rows ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
