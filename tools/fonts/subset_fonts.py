#!/usr/bin/python3
"""Copies the game's Noto fonts into the package, subset to the characters
the shipped texts use, so the package carries a few hundred kilobytes of
font instead of ~80 MB.

Characters come from every text table (assets/Bundles/Tables/*.txt) plus a
basic set (ASCII, Latin-1 and Latin Extended-A, Cyrillic, Devanagari, CJK
punctuation) so numbers, names and fallback text always render. Every face
is subset to the same set; a face keeps only what it has, and the layout
tables (GSUB/GPOS) stay so HarfBuzz can still shape Hindi conjuncts.

A face is subset again only when its source font or its character set
changed (a hash beside the output remembers them).

Usage: subset_fonts.py --tables DIR --out DIR [--cache DIR] [--stamp FILE] [--report]
"""
import argparse
import concurrent.futures
import hashlib
import os
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTCollection
except ImportError:
    sys.exit("subset_fonts: fontTools is missing (apt-get install python3-fonttools)")

NOTO = "/usr/share/fonts/truetype/noto"
CJK = "/usr/share/fonts/opentype/noto"

# Output name -> (source file, face index inside a collection or None).
# Face indices of NotoSansCJK-*.ttc: 0 JP, 1 KR, 2 SC, 3 TC, 4 HK.
FACES = {
    "NotoSans-Regular.ttf": (f"{NOTO}/NotoSans-Regular.ttf", None),
    "NotoSans-Bold.ttf": (f"{NOTO}/NotoSans-Bold.ttf", None),
    "NotoSansDevanagari-Regular.ttf": (f"{NOTO}/NotoSansDevanagari-Regular.ttf", None),
    "NotoSansDevanagari-Bold.ttf": (f"{NOTO}/NotoSansDevanagari-Bold.ttf", None),
    "NotoSansCJKjp-Regular.otf": (f"{CJK}/NotoSansCJK-Regular.ttc", 0),
    "NotoSansCJKkr-Regular.otf": (f"{CJK}/NotoSansCJK-Regular.ttc", 1),
    "NotoSansCJKtc-Regular.otf": (f"{CJK}/NotoSansCJK-Regular.ttc", 3),
    "NotoSansCJKjp-Bold.otf": (f"{CJK}/NotoSansCJK-Bold.ttc", 0),
    "NotoSansCJKkr-Bold.otf": (f"{CJK}/NotoSansCJK-Bold.ttc", 1),
    "NotoSansCJKtc-Bold.otf": (f"{CJK}/NotoSansCJK-Bold.ttc", 3),
}
EXPECTED_NAMES = {0: "JP", 1: "KR", 3: "TC"}


def basic_set():
    chars = set(range(0x20, 0x7F))
    chars |= set(range(0xA0, 0x180))          # Latin-1, Latin Extended-A (Turkish, German, French...)
    chars |= set(range(0x400, 0x460))         # Cyrillic
    chars |= set(range(0x900, 0x980))         # Devanagari (small; names and numbers in Hindi)
    chars |= set(range(0x2010, 0x2028))       # dashes, quotes, bullet, ellipsis
    chars |= {0x20AC, 0x20A9, 0x00D7, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2665, 0x25B6, 0x25C0}
    chars |= set(range(0x3000, 0x3020))       # CJK punctuation
    chars |= set(range(0x3041, 0x3100))       # hiragana and katakana (small; Japanese names)
    chars |= set(range(0xFF01, 0xFF5F))       # full-width forms
    chars |= {0x200C, 0x200D, 0x25CC, 0xFFFD}  # joiners and the dotted circle HarfBuzz inserts
    return chars


def table_chars(tables_dir):
    chars = set()
    files = []
    if os.path.isdir(tables_dir):
        for root, _, names in os.walk(tables_dir):
            files += [os.path.join(root, n) for n in names if n.endswith(".txt")]
    for path in sorted(files):
        with open(path, encoding="utf-8", errors="replace") as f:
            chars |= {ord(c) for c in f.read() if ord(c) >= 0x20}
    return chars, files


def subset_one(out_dir, cache_dir, name, source, index, unicodes):
    out = os.path.join(out_dir, name)
    key = hashlib.sha256()
    key.update(f"{source}:{index}:{os.path.getsize(source)}:{os.path.getmtime(source)}\n".encode())
    key.update(",".join(map(str, sorted(unicodes))).encode())
    digest = key.hexdigest()
    memo = os.path.join(cache_dir, name + ".hash")
    if os.path.exists(out) and os.path.exists(memo) and open(memo).read().strip() == digest:
        return name, os.path.getsize(out), False
    options = subset.Options()
    options.layout_features = ["*"] if "Devanagari" in name else options.layout_features
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.font_number = index if index is not None else 0
    if index is not None:
        face = TTCollection(source, lazy=True).fonts[index]["name"].getDebugName(4)
        if EXPECTED_NAMES[index] not in face:
            raise SystemExit(f"subset_fonts: {source} face {index} is '{face}', expected {EXPECTED_NAMES[index]}")
    font = subset.load_font(source, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    tmp = out + ".tmp"
    subset.save_font(font, tmp, options)
    os.replace(tmp, out)
    with open(memo, "w") as f:
        f.write(digest + "\n")
    return name, os.path.getsize(out), True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tables", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--cache", help="where to remember what each face was subset from (default: --out)")
    ap.add_argument("--report", action="store_true")
    ap.add_argument("--extra", action="append", default=[],
                    help="a text file whose characters are kept too (developer gallery samples)")
    args = ap.parse_args()

    for name, (source, _) in FACES.items():
        if not os.path.exists(source):
            sys.exit(f"subset_fonts: {source} missing (apt-get install fonts-noto-core fonts-noto-cjk)")
    os.makedirs(args.out, exist_ok=True)
    cache = args.cache or args.out
    os.makedirs(cache, exist_ok=True)
    chars, files = table_chars(args.tables)
    for extra in args.extra:
        if os.path.exists(extra):
            with open(extra, encoding="utf-8", errors="replace") as f:
                chars |= {ord(c) for c in f.read() if ord(c) >= 0x20}
    unicodes = sorted(chars | basic_set())
    with concurrent.futures.ProcessPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(subset_one, args.out, cache, n, s, i, unicodes) for n, (s, i) in FACES.items()]
        results = sorted(j.result() for j in jobs)
    total = sum(size for _, size, _ in results)
    if args.report:
        print(f"{len(files)} tables, {len(chars)} distinct characters in them, {len(unicodes)} kept")
        for name, size, redone in results:
            print(f"  {name:34s} {size / 1024:8.1f} KiB{'  (subset now)' if redone else ''}")
        print(f"  total {total / 1024:.1f} KiB")
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{total}\n")


if __name__ == "__main__":
    main()
