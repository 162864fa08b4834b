#!/usr/bin/env python3
"""Checks that SVG art stays inside what the game's renderer (nanosvg in
SDL2_image 2.6) draws correctly.

  python3 tools/art/check_svg.py [FILE_OR_DIR...]   (default: assets/Resources)

Each problem is printed as "file:line: message"; the exit status is 1 when
any file has a problem.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.parsers import expat

SVG_NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop", "title", "desc"}
PAINT_ATTRS = ("fill", "stroke", "stop-color")
GRADIENT_COORDS = ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy")
HEX = re.compile(r"^#[0-9a-fA-F]{6}$|^#[0-9a-fA-F]{3}$")
URL = re.compile(r"^url\(#([A-Za-z0-9_\-]+)\)$")


def element_lines(path):
    """Line number of every element start, in document order."""
    lines = []
    p = expat.ParserCreate()
    p.StartElementHandler = lambda name, attrs: lines.append(p.CurrentLineNumber)
    with open(path, "rb") as f:
        p.ParseFile(f)
    return lines


def check_file(path):
    problems = []
    try:
        tree = ET.parse(path)
        lines = element_lines(path)
    except (ET.ParseError, expat.ExpatError) as e:
        return [f"{path}: not well-formed XML: {e}"]
    root = tree.getroot()
    elements = list(root.iter())
    defined = set()

    def report(i, msg):
        problems.append(f"{path}:{lines[i] if i < len(lines) else 0}: {msg}")

    if root.tag != SVG_NS + "svg":
        report(0, "root element is not <svg> in the SVG namespace")
        return problems
    vb = root.get("viewBox")
    w, h = root.get("width"), root.get("height")
    if not (vb and w and h):
        report(0, "<svg> needs width, height and viewBox")
    else:
        parts = vb.replace(",", " ").split()
        if len(parts) != 4 or float(parts[2]) != float(w) or float(parts[3]) != float(h):
            report(0, f"width/height {w}x{h} differ from viewBox size {vb}")
    for i, el in enumerate(elements):
        tag = el.tag.replace(SVG_NS, "")
        if tag not in ALLOWED:
            report(i, f"<{tag}> is not drawn by the renderer")
            continue
        if "style" in el.attrib:
            report(i, "style attribute: use presentation attributes instead")
        if "class" in el.attrib:
            report(i, "class attribute: stylesheets are not supported")
        if tag in ("linearGradient", "radialGradient"):
            gid = el.get("id")
            if not gid:
                report(i, "gradient without id")
            defined.add(gid)
            if el.get("gradientUnits") != "userSpaceOnUse":
                for a in GRADIENT_COORDS:
                    v = el.get(a)
                    if v is not None and not v.strip().endswith("%"):
                        report(i, f'gradient {a}="{v}" must be a percentage (plain fractions are read as pixels)')
        for a in PAINT_ATTRS:
            v = el.get(a)
            if v is None or v == "none":
                continue
            m = URL.match(v)
            if m:
                if m.group(1) not in defined:
                    report(i, f"{a} refers to #{m.group(1)}, which is not defined before this point")
            elif not HEX.match(v):
                report(i, f'{a}="{v}" is not a hex colour')
    return problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    targets = argv or [os.path.join(here, "..", "..", "assets", "Resources")]
    files = []
    for t in targets:
        if os.path.isdir(t):
            for d, _, names in os.walk(t):
                files += [os.path.join(d, n) for n in names if n.endswith(".svg")]
        else:
            files.append(t)
    problems = []
    for f in sorted(files):
        problems += check_file(f)
    for p in problems:
        print(p)
    print(f"{len(files)} SVG files checked, {len(problems)} problems", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
