#!/usr/bin/env python3
"""End to end: `game --validate` on a package and on damaged copies of it.

Usage: validate_e2e.py --game GAME --config bundles.json --source BUNDLES_DIR [--package DIR] [--sounds DIR]
With --package, that folder is validated as it is first (the shipped package);
the damaged copies are always packed from the sources, one damage each.
With --sounds (a bundle source folder such as assets/Bundles), its sound
folders and sound table join the sources in a bundle of their own: a package
is only valid with every sound the game plays.
"""

import argparse
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
PACKER = os.path.join(ROOT, "tools", "pack", "pack.py")

module_spec = importlib.util.spec_from_file_location("check_content", os.path.join(ROOT, "tools", "check", "check_content.py"))
check = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(check)


def validate(game, package, data_dir):
    p = subprocess.run([game, "--validate", "--package", package, "--data-dir", data_dir],
                       capture_output=True, text=True, timeout=300)  # only a hung run reaches it
    return p.returncode, p.stdout + p.stderr


def first_plain_record(path):
    """(line number, cells) of the first record whose line holds no quote, so it can be edited as text."""
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    lines = text.lstrip("\ufeff").split("\n")
    for line, cells in check.parse_csv(text):
        if '"' not in lines[line - 1]:
            return line, cells
    raise SystemExit(f"{path}: no record without quotes to damage")


def edit_line(path, line, new_cells):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    bom = text.startswith("\ufeff")
    lines = text.lstrip("\ufeff").split("\n")
    cr = lines[line - 1].endswith("\r")
    lines[line - 1] = ",".join(new_cells) + ("\r" if cr else "")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(("\ufeff" if bom else "") + "\n".join(lines))


def letter_in_number(tables):
    path = os.path.join(tables, "heroFile.txt")
    line, cells = first_plain_record(path)
    cells = list(cells)
    cells[2] = cells[2] + "x"  # type, an int column
    edit_line(path, line, cells)
    return f'Tables/heroFile.txt line {line}, field type (cell 3): "{cells[2]}" is not an integer'


def short_record(tables):
    path = os.path.join(tables, "itemFile.txt")
    line, cells = first_plain_record(path)
    edit_line(path, line, list(cells[:2]))
    return f"Tables/itemFile.txt line {line}, field value1 (cell 3): the record has 2 cells, the table needs 4"


def missing_file(tables):
    os.remove(os.path.join(tables, "soundFile.txt"))
    return "Tables/soundFile.txt: not found"


DAMAGE_SOURCES = [("a letter in a number column", letter_in_number),
                  ("a short record", short_record),
                  ("a missing table file", missing_file)]


def truncate_list(package):
    path = os.path.join(package, "StreamingAssets", "android.local.list")
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[: len(data) // 2])
    return "android.local.list: damaged: the list ends inside entry"


def missing_bundle(package):
    os.remove(os.path.join(package, "StreamingAssets", "tables"))
    return "bundle tables is listed but missing"


def write_resource(package, name, text):
    """Puts a built-in resource file into the package; returns its name as the game reports it."""
    path = os.path.join(package, "Resources", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return "Resources/" + name


def broken_template(package):
    return write_resource(package, "UI/Broken.json", '{"name": "Broken", "components": [{"type": "NoSuchComponent"}]}')


def broken_skeleton(package):
    return write_resource(package, "Char/Broken.skeleton", '{"bones": [{"name": "root"}], "slots": "not a list"}')


def missing_named_template(package):
    # Built-in resources without the player's template that hero row 1 names.
    write_resource(package, "UI/Plain.json", '{"name": "Plain"}')
    return "Tables/heroFile.txt: hero 1, field rsc: no template 'Resources/Char/Move/player_move.json'"


SOUND_FOLDERS = ["sound", "sound_bgm", "sound_voice"]

DAMAGE_PACKAGES = [("a truncated local list", truncate_list), ("a missing bundle file", missing_bundle),
                   ("a template with an unknown component", broken_template),
                   ("a skeleton that does not parse", broken_skeleton),
                   ("a table naming a template that does not exist", missing_named_template)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--config", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--package")
    ap.add_argument("--sounds")
    args = ap.parse_args()

    failures = []
    tmp = tempfile.mkdtemp(prefix="game-validate-")
    try:
        data_dir = os.path.join(tmp, "data")
        if args.sounds:
            source = os.path.join(tmp, "source")
            shutil.copytree(args.source, source)
            for folder in SOUND_FOLDERS:
                shutil.copytree(os.path.join(args.sounds, folder), os.path.join(source, folder))
            shutil.copy(os.path.join(args.sounds, "Tables", "soundFile.txt"), os.path.join(source, "Tables"))
            with open(args.config, encoding="utf-8") as f:
                config = json.load(f)
            config["bundles"].append({"name": "sounds", "folders": SOUND_FOLDERS})
            args.config = os.path.join(tmp, "bundles.json")
            with open(args.config, "w", encoding="utf-8") as f:
                json.dump(config, f)
            args.source = source

        def pack(source, package):
            out = os.path.join(package, "StreamingAssets")
            p = subprocess.run([sys.executable, PACKER, "--config", args.config, "--source", source, "--out", out],
                               capture_output=True, text=True)
            if p.returncode != 0:
                raise SystemExit(p.stderr)

        good = args.package
        if not good:
            good = os.path.join(tmp, "good")
            pack(args.source, good)
        rc, out = validate(args.game, good, data_dir)
        print(f"-- {good}: rc={rc}\n{out}")
        if rc != 0 or ": ok" not in out:
            failures.append(f"the package {good} does not validate")

        cases = []
        for name, damage in DAMAGE_SOURCES:
            source = os.path.join(tmp, "src-" + damage.__name__)
            shutil.copytree(args.source, source)
            expected = damage(os.path.join(source, "Tables"))
            package = os.path.join(tmp, "pkg-" + damage.__name__)
            pack(source, package)
            cases.append((name, package, expected))
        for name, damage in DAMAGE_PACKAGES:
            package = os.path.join(tmp, "pkg-" + damage.__name__)
            pack(args.source, package)
            cases.append((name, package, damage(package)))

        for name, package, expected in cases:
            rc, out = validate(args.game, package, data_dir)
            print(f"-- {name}: rc={rc}\n{out}")
            if rc == 0:
                failures.append(f"{name}: --validate passed")
            elif rc < 0:
                failures.append(f"{name}: the game crashed (signal {-rc})")
            elif expected not in out:
                failures.append(f"{name}: the message lacks: {expected}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
