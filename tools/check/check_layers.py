#!/usr/bin/env python3
"""Layering check: every #include of src/ points down the folder order.

Reads the table of src/layers.txt (folder: folders it may use), then every
source file under src/, and reports each include of another folder's header
that the table does not allow, as FILE:LINE: error: MESSAGE. Also reported:
a folder missing from the table, an SDL, Box2D, curl or libzip header
outside src/platform/, and a game header in the engine-only tests
(tests/platform/). src/main.cpp belongs to app.
Exit status: 0 when clean, 1 when anything was found.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Headers of the libraries only the engine may see.
ENGINE_ONLY_HEADERS = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|box2d/.*|curl/.*|zip\.h|zipconf\.h)$")
ENGINE = "platform"
ENGINE_ONLY_TESTS = os.path.join("tests", "platform")
ROOT_FILES_FOLDER = "app"


def read_table(path):
    """{folder: set of folders it may use}, in file order; errors as a list."""
    table, errors = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.fullmatch(r"([a-z_]+):(.*)", line)
            if not m:
                errors.append(f"{path}:{number}: error: expected 'folder: folders it uses'")
                continue
            folder, uses = m.group(1), m.group(2).split()
            for dep in uses:
                if dep not in table:
                    errors.append(f"{path}:{number}: error: {folder} uses '{dep}', which is not listed above it")
            table[folder] = set(uses)
    return table, errors


def source_files(top):
    for base, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(base, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def check(root):
    src = os.path.join(root, "src")
    table, findings = read_table(os.path.join(src, "layers.txt"))
    for path in source_files(src):
        rel = os.path.relpath(path, root)
        parts = os.path.relpath(path, src).split(os.sep)
        folder = parts[0] if len(parts) > 1 else ROOT_FILES_FOLDER
        if folder not in table:
            findings.append(f"{rel}:1: error: folder '{folder}' is not in src/layers.txt")
            continue
        for number, angled, name in includes(path):
            if angled:
                if folder != ENGINE and ENGINE_ONLY_HEADERS.match(name):
                    findings.append(f"{rel}:{number}: error: #include <{name}>: only src/platform/ may see this library")
                continue
            target = name.split("/", 1)[0] if "/" in name else None
            if target is None or target not in table or target == folder:
                continue
            if target not in table[folder]:
                allowed = " ".join(d for d in table if d in table[folder]) or "nothing"
                findings.append(f'{rel}:{number}: error: #include "{name}" points up: '
                                f"{folder} may use {allowed}")
    tests = os.path.join(root, ENGINE_ONLY_TESTS)
    if os.path.isdir(tests):
        for path in source_files(tests):
            rel = os.path.relpath(path, root)
            for number, angled, name in includes(path):
                target = name.split("/", 1)[0] if "/" in name else None
                if not angled and target in table and target != ENGINE:
                    findings.append(f'{rel}:{number}: error: #include "{name}": the engine-only tests '
                                    f"may use {ENGINE} only")
    return findings


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."),
                    help="repository root (default: this script's)")
    args = ap.parse_args()
    findings = check(os.path.abspath(args.root))
    for f in findings:
        print(f)
    if findings:
        print(f"{len(findings)} layering problem(s); the order is in src/layers.txt", file=sys.stderr)
        return 1
    print("layering: every include points down the order of src/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
