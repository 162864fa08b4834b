#!/usr/bin/env python3
"""Packs the bundle sources into bundles and writes the local bundle list.

Reads the bundle layout (assets/bundles.json) and the files under the bundle
source folder (assets/Bundles), writes one zip archive per bundle, the local
bundle list "android.local.list" and the dependency manifest
"android.manifest.json" into the output folder (build/package/StreamingAssets),
and prints each bundle's size. With --server-out it also writes the content
server's layout, which any static HTTP server serves:
  android/1/android.hash   the catalogue hash as decimal text
  android/1/android.list   the catalogue, one raw DEFLATE stream
  android/1/android        the manifest bundle (a zip holding "AssetBundleManifest")
  android/V/<name>         each bundle under its version V Output is deterministic: entries sorted, fixed
timestamps, so an unchanged source gives byte-identical bundles.
"""

import argparse
import hashlib
import io
import json
import os
import struct
import sys
import zipfile
import zlib

LOCAL_LIST_MAGIC = 0x75318642
SERVER_CATALOG_MAGIC = 0x13572468
SERVER_LAYOUT_VERSION = "1"
LOAD_PATH_PREFIX = "Assets/Bundles/"
PLATFORM = "android"
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


class PackError(Exception):
    pass


def encode_string(text):
    data = text.encode("utf-8")
    n = len(data)
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        if n:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            break
    return bytes(out) + data


def load_layout(path):
    try:
        with open(path, encoding="utf-8") as f:
            layout = json.load(f)
    except (OSError, ValueError) as e:
        raise PackError(f"{path}: {e}")
    bundles = layout.get("bundles")
    if not isinstance(bundles, list) or not bundles:
        raise PackError(f"{path}: \"bundles\" must be a non-empty list")
    names = set()
    for i, b in enumerate(bundles):
        where = f"{path}: bundles[{i}]"
        if not isinstance(b, dict) or not isinstance(b.get("name"), str) or not b["name"]:
            raise PackError(f"{where}: needs a \"name\"")
        name = b["name"]
        if name in names:
            raise PackError(f"{where}: bundle \"{name}\" is listed twice")
        if name.startswith("/") or ".." in name.split("/") or "\\" in name:
            raise PackError(f"{where}: bundle name \"{name}\" must be a relative path with forward slashes")
        names.add(name)
        folders = b.get("folders")
        if not isinstance(folders, list) or not all(isinstance(x, str) and x for x in folders):
            raise PackError(f"{where} ({name}): \"folders\" must be a list of folder names")
        deps = b.get("dependencies", [])
        if not isinstance(deps, list) or not all(isinstance(x, str) for x in deps):
            raise PackError(f"{where} ({name}): \"dependencies\" must be a list of bundle names")
        version = b.get("version", 1)
        if not isinstance(version, int) or version < 0 or version > 0x7FFFFFFF:
            raise PackError(f"{where} ({name}): \"version\" must be a whole number")
    for b in bundles:
        for d in b.get("dependencies", []):
            if d not in names:
                raise PackError(f"{path}: bundle \"{b['name']}\" depends on unknown bundle \"{d}\"")
            if d == b["name"]:
                raise PackError(f"{path}: bundle \"{d}\" depends on itself")
    check_cycles(path, bundles)
    return bundles


def check_cycles(path, bundles):
    deps = {b["name"]: b.get("dependencies", []) for b in bundles}
    state = {}

    def visit(name, chain):
        if state.get(name) == "done":
            return
        if state.get(name) == "open":
            cycle = chain[chain.index(name):] + [name]
            raise PackError(f"{path}: dependency cycle: {' -> '.join(cycle)}")
        state[name] = "open"
        for d in deps[name]:
            visit(d, chain + [name])
        state[name] = "done"

    for name in deps:
        visit(name, [])


def collect_files(source, bundles):
    """Maps each bundle to its (asset name, file path) pairs; every source file must land in one bundle."""
    owner = {}
    per_bundle = {b["name"]: [] for b in bundles}
    for b in bundles:
        for folder in b["folders"]:
            folder = folder.strip("/")
            root = os.path.join(source, folder)
            if not os.path.isdir(root):
                print(f"pack: warning: {b['name']}: folder {folder} does not exist; nothing packed from it",
                      file=sys.stderr)
                continue
            for dirpath, dirnames, filenames in os.walk(root):
                dirnames.sort()
                for fn in sorted(filenames):
                    if fn.startswith("."):
                        continue
                    full = os.path.join(dirpath, fn)
                    rel = os.path.relpath(full, source).replace(os.sep, "/")
                    if rel in owner:
                        raise PackError(f"{full}: in two bundles, \"{owner[rel]}\" and \"{b['name']}\"")
                    owner[rel] = b["name"]
                    per_bundle[b["name"]].append((LOAD_PATH_PREFIX + rel, full))
    stray = []
    if os.path.isdir(source):
        for dirpath, dirnames, filenames in os.walk(source):
            for fn in filenames:
                if fn.startswith("."):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, fn), source).replace(os.sep, "/")
                if rel not in owner:
                    stray.append(rel)
    if stray:
        raise PackError("files in no bundle (add their folder to bundles.json): " + ", ".join(sorted(stray)))
    return per_bundle


def build_zip(files):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for asset, full in sorted(files):
            info = zipfile.ZipInfo(asset, date_time=FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(full, "rb") as f:
                z.writestr(info, f.read())
    return buf.getvalue()


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def raw_deflate(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def write_server_layout(server_out, bundles, datas, entries, manifest):
    """The content server's files; the catalogue hash is the CRC-32 of its entries."""
    reserved = {PLATFORM, PLATFORM + ".hash", PLATFORM + ".list"}
    for b in bundles:
        if str(b.get("version", 1)) == SERVER_LAYOUT_VERSION and b["name"] in reserved:
            raise PackError(f"bundle \"{b['name']}\" at version {SERVER_LAYOUT_VERSION} would overwrite the "
                            "server's catalogue files; rename it")
    root = os.path.join(server_out, PLATFORM)
    base_dir = os.path.join(root, SERVER_LAYOUT_VERSION)
    os.makedirs(base_dir, exist_ok=True)
    catalog_hash = zlib.crc32(bytes(entries)) & 0xFFFFFFFF
    catalog = struct.pack("<iiiIi", SERVER_CATALOG_MAGIC, 0, 0, catalog_hash, len(bundles)) + bytes(entries)
    base = os.path.join(base_dir, PLATFORM)
    write_if_changed(base + ".hash", f"{catalog_hash}\n".encode("ascii"))
    write_if_changed(base + ".list", raw_deflate(catalog))
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        info = zipfile.ZipInfo("AssetBundleManifest", date_time=FIXED_TIME)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        z.writestr(info, json.dumps(manifest, indent=2, sort_keys=True) + "\n")
    write_if_changed(base, buf.getvalue())
    for b in bundles:
        target = os.path.join(root, str(b.get("version", 1)), b["name"])
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_if_changed(target, datas[b["name"]])
    print(f"pack: server layout (catalogue hash {catalog_hash}) in {server_out}")


def pack(config, source, out, server_out=None):
    bundles = load_layout(config)
    per_bundle = collect_files(source, bundles)
    os.makedirs(out, exist_ok=True)
    entries = bytearray()
    manifest = {"bundles": {}}
    datas = {}
    total = 0
    for b in bundles:
        name = b["name"]
        data = build_zip(per_bundle[name])
        datas[name] = data
        target = os.path.join(out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_if_changed(target, data)
        assets = [a for a, _ in sorted(per_bundle[name])]
        entries += encode_string(name)
        entries += struct.pack("<Ii", len(data), b.get("version", 1))
        entries += struct.pack("<i", len(assets))
        for a in assets:
            entries += encode_string(a)
        manifest["bundles"][name] = {
            "hash": hashlib.md5(data).hexdigest(),
            "dependencies": b.get("dependencies", []),
        }
        total += len(data)
        print(f"pack: {name:<24} {len(data):>10} bytes  {len(assets):>4} assets")
    header = struct.pack("<iiii", LOCAL_LIST_MAGIC, 0, 0, len(bundles))
    write_if_changed(os.path.join(out, PLATFORM + ".local.list"), header + bytes(entries))
    write_if_changed(os.path.join(out, PLATFORM + ".manifest.json"),
                     (json.dumps(manifest, indent=2, sort_keys=True) + "\n").encode("utf-8"))
    print(f"pack: {len(bundles)} bundles, {total} bytes in {out}")
    if server_out:
        write_server_layout(server_out, bundles, datas, entries, manifest)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--config", required=True, help="bundle layout, e.g. assets/bundles.json")
    ap.add_argument("--source", required=True, help="bundle source folder, e.g. assets/Bundles")
    ap.add_argument("--out", required=True, help="output folder, e.g. build/package/StreamingAssets")
    ap.add_argument("--server-out", help="content server layout folder, e.g. build/server/content")
    ap.add_argument("--stamp", help="file touched after a successful run (for the build)")
    args = ap.parse_args()
    try:
        pack(args.config, args.source, args.out, args.server_out)
    except PackError as e:
        print(f"pack: error: {e}", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
