"""The game's desktop icon: Quibster (the default costume's art) digging down
the middle lane of a soil wall, with a coin on either side.

Run: python3 tools/art/gen_icon.py
Writes assets/Icon/digdash.svg (256 x 256). The character is the shop's
costume_default.svg placed inside, so the icon follows the character's art.
scripts/package rasterises it at the desktop's icon sizes.
"""
import os
import re
from svgkit import *

OUT = os.path.join(ROOT, "assets", "Icon", "digdash.svg")
COSTUME = os.path.join(RES, "UI", "Sprites", "Costume", "costume_default.svg")
SOIL = ("#7d4f2a", "#a0683a", "#5e3a1f")
SOIL_DEEP = "#46291a"
GOLD = ("#ffc62b", "#fff09a", "#e0900f")
SIZE = 256
RADIUS = 52


def costume_body():
    """The costume's shapes without its <svg> element; its view box centre
    (0, -124) becomes the group's origin."""
    text = open(COSTUME).read()
    body = re.sub(r"^\s*<svg[^>]*>\s*", "", text)
    return re.sub(r"\s*</svg>\s*$", "", body)


def coin(cx, cy, r):
    return [
        circle(cx, cy, r, fill=GOLD[2], stroke=INK, sw=5),
        circle(cx - 1.5, cy - 2, r * 0.78, fill=GOLD[0]),
        circle(cx - 1.5, cy - 2, r * 0.48, fill="none", stroke=GOLD[2], sw=3),
        circle(cx - r * 0.35, cy - r * 0.4, r * 0.16, fill=GOLD[1]),
    ]


def main():
    body = [rect(6, 6, SIZE - 12, SIZE - 12, RADIUS, fill=SOIL[0])]
    # Strata bands stay clear of the rounded corners (nanosvg has no clipping).
    body.append(path("M10,78 Q70,66 128,76 T246,72 L246,92 Q190,100 128,90 T10,96 Z", fill=SOIL[1]))
    body.append(path("M10,150 Q64,140 128,152 T246,146 L246,160 Q186,170 128,162 T10,166 Z", fill=SOIL[2]))
    body.append(path("M10,200 Q80,192 128,202 T246,198 L246,208 Q170,216 128,210 T10,214 Z", fill=SOIL[2]))
    # The dug lane, open to the top edge, ending in a rounded face under the drill.
    body.append(path("M84,7 L84,196 Q84,236 128,236 Q172,236 172,196 L172,7 Z", fill=SOIL_DEEP))
    body.append(path("M84,7 L84,196 Q84,236 128,236 Q172,236 172,196 L172,7", fill="none", stroke=INK, sw=4, op=0.5))
    body += coin(44, 124, 20)
    body += coin(212, 186, 18)
    body.append(group(costume_body(), transform="translate(128,132) scale(0.66) translate(0,124)"))
    body.append(rect(6, 6, SIZE - 12, SIZE - 12, RADIUS, fill=None, stroke=INK, sw=8))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(document(SIZE, SIZE, body))
    print(OUT)


if __name__ == "__main__":
    main()
