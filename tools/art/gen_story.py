#!/usr/bin/python3
"""The intro and ending films, the logos and the title pictures, and the
four framing screen templates.

  /usr/bin/python3 tools/art/gen_story.py

(Debian's python3: the lettering is cut from the Noto fonts with fontTools,
python3-fonttools.) Seeded and reproducible. Outputs, under assets/Resources/:

  UI/Story/<film>/*.svg          backgrounds and props of each scene
  UI/Story/<film>_sceneN.skeleton one skeleton per scene: its pictures, the two
                                  heroes (Quibster and Tobbin, from their
                                  costume parts) and the animation "animation"
  UI/Story/logo_<group>.skeleton  the logo of each language group ("animation")
  UI/Story/title_<group>.svg      the title pictures
  UI/Prefab/{Intro,Title,Tutorial,Ending}Screen.json  the screen templates

Scene skeletons are in design pixels, y up, origin at the screen centre
(SkeletonGraphic with unitPixels 1 in a full-screen rectangle). Art is
authored here in screen coordinates (x right, y down) and converted.
"""
import json
import math
import os
import random

from storykit import *
from svgkit import *
from svgkit import _n

W, H = 720, 1280
STORY = "UI/Story"
PREFAB = os.path.join(RES, "UI", "Prefab")

# Palette (assets/STYLE.md).
CREAM, WHITE = "#fff6e0", "#ffffff"
SOIL_L, SOIL, SOIL_D, SOIL_DEEP = "#a0683a", "#7d4f2a", "#5e3a1f", "#46291a"
STONE_L, STONE, STONE_D, STONE_DEEP = "#6f7d92", "#505c6e", "#39414f", "#272d38"
LAVA, LAVA_L, LAVA_G = "#ff6a1f", "#ffb02e", "#ffe08a"
CRYSTAL, CRYSTAL_L, CRYSTAL_D = "#4fc3f7", "#b3ecff", "#1e7fc0"
GREEN, GREEN_L, GREEN_D = "#5cc23c", "#8ee063", "#3a8a25"
YELLOW, YELLOW_L, YELLOW_D = "#ffc83a", "#ffe27d", "#d48f16"
RED, RED_L, RED_D = "#e5533d", "#ff8063", "#a3302a"
BAND, BAND_L, BAND_D = "#8a5a34", "#a8703f", "#6b4226"
PANEL, PANEL_EDGE = "#f6e7c8", "#c9a36b"
GOLD, GOLD_L, GOLD_D = "#ffc62b", "#fff09a", "#e0900f"
RUBY, EMERALD, SAPPHIRE = "#ff4d6a", "#36d27e", "#4a86ff"
ROOT_C, ROOT_L = "#b07a4c", "#dca873"


# --- shared art ------------------------------------------------------------

def sky(top, bottom, y1=900):
    return ([f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="{y1}" gradientUnits="userSpaceOnUse">'
             f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'],
            [rect(0, 0, W, H, fill="url(#sky)")])


def soil_band(y0, rng, deep=False):
    """Earth from y0 down to the bottom: strata, pebbles and roots."""
    out = [rect(0, y0, W, H - y0, fill=SOIL)]
    y = y0 + 60
    tones = [SOIL_L, SOIL_D, SOIL, SOIL_DEEP]
    i = 0
    while y < H:
        h = rng.uniform(50, 110)
        pts = [(x, y + 14 * math.sin(x / 90 + i) + rng.uniform(-4, 4)) for x in range(0, W + 60, 60)]
        d = f"M0,{H} " + " ".join(f"L{_n(float(px))},{_n(py)}" for px, py in pts) + f" L{W},{H} Z"
        out.append(path(d, fill=tones[i % len(tones)] if not deep else mix(tones[i % 4], STONE_D, min(1, (y - y0) / 500))))
        y += h
        i += 1
    for _ in range(26):
        x, yy = rng.uniform(10, W - 10), rng.uniform(y0 + 30, H - 10)
        out.append(path(blob(x, yy, rng.uniform(7, 16), rng=rng, squash=0.7), fill=mix(SOIL_D, INK, 0.3), op=0.6))
    return out


def grass_edge(y, rng, colour=GREEN, light=GREEN_L):
    pts = [(0, y)]
    x = 0
    while x < W:
        x += rng.uniform(14, 26)
        pts.append((x, y - rng.uniform(8, 22)))
        x += rng.uniform(8, 14)
        pts.append((x, y))
    d = "M0,{0} ".format(y + 30) + " ".join(f"L{_n(px)},{_n(py)}" for px, py in pts) + f" L{W},{y + 30} Z"
    return [path(d, fill=colour, stroke=INK, sw=4), rect(0, y + 6, W, 18, fill=light, op=0.35)]


def hills(y, colour, rng, amp=60):
    pts = [(x, y - amp * (0.5 + 0.5 * math.sin(x / 140 + rng.uniform(0, 0.3)))) for x in range(0, W + 40, 40)]
    d = f"M0,{H} L0,{_n(pts[0][1])} " + " ".join(f"L{_n(float(px))},{_n(py)}" for px, py in pts) + f" L{W},{H} Z"
    return [path(d, fill=colour)]


def cloud(cx, cy, s=1.0):
    parts = [(0, 0, 46), (-48, 12, 34), (48, 12, 36), (-20, -22, 34), (24, -18, 30)]
    out = [ellipse(cx + dx * s, cy + dy * s + 6, r * s, r * s * 0.9, fill=INK, op=0.08) for dx, dy, r in parts]
    out += [circle(cx + dx * s, cy + dy * s, r * s, fill=WHITE) for dx, dy, r in parts]
    out.append(ellipse(cx, cy + 26 * s, 90 * s, 14 * s, fill="#dfe9f5"))
    return out


def burrow_house(cx, ground, s=1.0, lit=False):
    """A mound with a round door, a window and a chimney."""
    out = []
    out.append(path(f"M{cx - 230 * s},{ground} Q{cx - 210 * s},{ground - 260 * s} {cx},{ground - 280 * s} "
                    f"Q{cx + 210 * s},{ground - 260 * s} {cx + 230 * s},{ground} Z", fill=GREEN_D, stroke=INK, sw=5))
    out.append(path(f"M{cx - 190 * s},{ground - 60 * s} Q{cx - 170 * s},{ground - 230 * s} {cx},{ground - 245 * s} "
                    f"Q{cx - 120 * s},{ground - 190 * s} {cx - 150 * s},{ground - 50 * s} Z", fill=GREEN, op=0.7))
    # chimney and smoke
    out.append(rect(cx + 90 * s, ground - 320 * s, 44 * s, 90 * s, 6, fill=STONE, stroke=INK, sw=4))
    out.append(rect(cx + 84 * s, ground - 330 * s, 56 * s, 18 * s, 5, fill=STONE_L, stroke=INK, sw=4))
    # door
    out.append(circle(cx, ground - 92 * s, 84 * s, fill=BAND_D, stroke=INK, sw=5))
    out.append(path(f"M{cx - 70 * s},{ground} L{cx - 70 * s},{ground - 92 * s} A{70 * s},{70 * s} 0 0 1 {cx + 70 * s},{ground - 92 * s} "
                    f"L{cx + 70 * s},{ground} Z", fill=BAND_L, stroke=INK, sw=4))
    for k in (-35, 0, 35):
        out.append(line(cx + k * s, ground - (150 if k == 0 else 138) * s, cx + k * s, ground - 6, stroke=BAND_D, sw=4))
    out.append(circle(cx + 44 * s, ground - 70 * s, 8 * s, fill=YELLOW, stroke=INK, sw=3))
    # window
    wx, wy = cx - 150 * s, ground - 150 * s
    out.append(circle(wx, wy, 34 * s, fill=YELLOW_L if lit else CRYSTAL_L, stroke=INK, sw=4))
    out.append(line(wx - 34 * s, wy, wx + 34 * s, wy, stroke=INK, sw=3))
    out.append(line(wx, wy - 34 * s, wx, wy + 34 * s, stroke=INK, sw=3))
    # mailbox sign
    out.append(rect(cx + 160 * s, ground - 120 * s, 12 * s, 120 * s, 3, fill=BAND, stroke=INK, sw=3))
    out.append(rect(cx + 130 * s, ground - 150 * s, 76 * s, 44 * s, 8, fill=RED, stroke=INK, sw=4))
    return out


def sun(r=70, colour=YELLOW, glow=GOLD_L):
    return document(2 * r + 80, 2 * r + 80, [
        circle(r + 40, r + 40, r + 36, fill=glow, op=0.35),
        circle(r + 40, r + 40, r, fill=colour, stroke=INK, sw=4),
        circle(r + 40 - r * 0.35, r + 40 - r * 0.35, r * 0.3, fill=WHITE, op=0.45)])


def sparkle(size=60, colour=WHITE):
    c = size / 2
    d = (f"M{c},{2} Q{c + 5},{c - 5} {size - 2},{c} Q{c + 5},{c + 5} {c},{size - 2} "
         f"Q{c - 5},{c + 5} {2},{c} Q{c - 5},{c - 5} {c},{2} Z")
    return document(size, size, [path(d, fill=colour, stroke=INK, sw=3)])


def map_scroll(w=260, h=190, route=True, question=False):
    out = [rect(8, 14, w - 16, h - 28, 10, fill="#f3dfb0", stroke=INK, sw=5)]
    out.append(path(f"M8,14 Q-4,{h / 2} 8,{h - 14}", stroke=INK, sw=5, fill="#e2c48a"))
    out.append(rect(0, 6, 22, h - 12, 10, fill="#d6b170", stroke=INK, sw=5))
    out.append(rect(w - 22, 6, 22, h - 12, 10, fill="#d6b170", stroke=INK, sw=5))
    if route:
        d = f"M44,50 Q{w * 0.4},40 {w * 0.45},{h * 0.45} T{w - 70},{h - 50}"
        out.append(path(d, stroke=RED_D, sw=5, extra='stroke-dasharray="10 10"'))
        x, y = w - 62, h - 46
        out.append(line(x - 16, y - 16, x + 16, y + 16, stroke=RED, sw=9))
        out.append(line(x + 16, y - 16, x - 16, y + 16, stroke=RED, sw=9))
        out.append(path(blob(70, h - 58, 18, rng=random.Random(3)), fill=GREEN, stroke=INK, sw=3))
        out.append(path(blob(w * 0.62, 54, 14, rng=random.Random(4)), fill=STONE_L, stroke=INK, sw=3))
    if question:
        out.append(circle(w / 2, h / 2, 46, fill=PANEL, stroke=INK, sw=4))
        q, _ = text_paths(FONTS["latin"], "?", 80, w / 2, h / 2 + 28)
        out += lettering(q, RED, RED_L, outline=8, shadow=False)
    return document(w, h, out)


def dirt_chunk(seed, size=56, colour=SOIL_L):
    rng = random.Random(seed)
    c = size / 2
    return document(size, size, [path(blob(c, c, size * 0.36, rng=rng), fill=colour, stroke=INK, sw=4),
                                 path(blob(c - 5, c - 6, size * 0.13, rng=rng), fill=lighten(colour, 0.2))])


def dust_puff(size=120):
    c = size / 2
    return document(size, size, [circle(c + dx, c + dy, rr, fill="#efe2c8", stroke=INK, sw=3, op=0.9)
                                 for dx, dy, rr in ((-22, 8, 24), (18, 10, 26), (0, -14, 26))])


def exclaim(size=90, colour=YELLOW):
    d, _ = text_paths(FONTS["latin"], "!", size, size / 2, size * 0.86)
    return document(size, size, lettering(d, colour, YELLOW_L, outline=8, shadow=False))


def speed_lines():
    rng = random.Random(9)
    out = []
    for _ in range(26):
        a = rng.uniform(0, 2 * math.pi)
        r0, r1 = rng.uniform(260, 330), rng.uniform(420, 520)
        cx, cy = W / 2, H / 2
        out.append(line(cx + math.cos(a) * r0, cy + math.sin(a) * r0 * 1.7, cx + math.cos(a) * r1, cy + math.sin(a) * r1 * 1.7,
                        stroke=WHITE, sw=rng.uniform(4, 9), op=0.5))
    return document(W, H, out)


def crystal_cluster(w=360, h=360, colours=(CRYSTAL, CRYSTAL_L, CRYSTAL_D), seed=5):
    rng = random.Random(seed)
    base, light, dark = colours
    out = [ellipse(w / 2, h - 26, w * 0.42, 24, fill=INK, op=0.25)]
    shards = [(-90, 180, 44, -16), (90, 170, 40, 18), (-40, 260, 56, -6), (44, 240, 50, 8), (0, 310, 64, 0)]
    for dx, hh, ww, ang in shards:
        x, y = w / 2 + dx, h - 30
        tipx = x + math.tan(math.radians(ang)) * hh
        pts = [(x - ww / 2, y), (x - ww / 2 + ang * 0.4, y - hh * 0.75), (tipx, y - hh), (x + ww / 2 + ang * 0.4, y - hh * 0.75), (x + ww / 2, y)]
        out.append(poly(pts, fill=base, stroke=INK, sw=4))
        out.append(poly([pts[0], pts[1], pts[2], ((pts[0][0] + pts[4][0]) / 2, y)], fill=light, op=0.7))
        out.append(poly([pts[2], pts[3], pts[4], ((pts[0][0] + pts[4][0]) / 2, y)], fill=dark, op=0.35))
    return document(w, h, out)


def glow(size=520, colour=CRYSTAL_L):
    c = size / 2
    return document(size, size, [circle(c, c, c, fill="url(#g)")],
                    defs=[f'<radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="{colour}" stop-opacity="0.8"/>'
                          f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>'])


def cart(w=300, h=220):
    out = [circle(70, h - 34, 32, fill=STONE_D, stroke=INK, sw=5), circle(w - 70, h - 34, 32, fill=STONE_D, stroke=INK, sw=5)]
    out += [circle(70, h - 34, 10, fill=STONE_L), circle(w - 70, h - 34, 10, fill=STONE_L)]
    # heap of gems and coins above the tub
    rng = random.Random(12)
    for i in range(18):
        x, y = rng.uniform(50, w - 50), rng.uniform(40, 90)
        col = [GOLD, RUBY, EMERALD, SAPPHIRE][i % 4]
        out.append(circle(x, y, rng.uniform(16, 24), fill=col, stroke=INK, sw=3))
        out.append(circle(x - 5, y - 5, 5, fill=WHITE, op=0.6))
    out.append(path(f"M20,80 L{w - 20},80 L{w - 44},{h - 50} L44,{h - 50} Z", fill=BAND, stroke=INK, sw=5))
    out.append(rect(30, 96, w - 60, 14, 4, fill=BAND_L))
    out.append(rect(w - 40, 40, 14, 50, 5, fill=STONE, stroke=INK, sw=4))
    return document(w, h, out)


def stars(seed=7, n=40):
    rng = random.Random(seed)
    out = []
    for _ in range(n):
        x, y, rr = rng.uniform(0, W), rng.uniform(0, 640), rng.uniform(2, 5)
        out.append(circle(x, y, rr, fill=CREAM, op=rng.uniform(0.5, 1)))
    return out


def caption_panel():
    return document(640, 150, [rect(4, 8, 632, 138, 28, fill=INK, op=0.35),
                               rect(4, 4, 632, 134, 28, fill=PANEL, stroke=INK, sw=5),
                               rect(16, 16, 608, 110, 20, stroke=PANEL_EDGE, sw=3)])


def notice_panel():
    return document(600, 260, [rect(4, 10, 592, 246, 30, fill=INK, op=0.35),
                               rect(4, 4, 592, 242, 30, fill=PANEL, stroke=INK, sw=5),
                               path(top_round_rect(4, 4, 592, 70, 30), fill=BAND, stroke=INK, sw=5),
                               rect(10, 40, 580, 16, 0, fill=BAND_L, op=0.6)])


# --- lettering pictures ----------------------------------------------------

FONTS = {}


def word_picture(text, font, size, w, h, fill=YELLOW, light=YELLOW_L, tracking=0.02, baseline=None):
    d, width = text_paths(font, text, size, w / 2, baseline or h * 0.72, tracking)
    return document(w, h, lettering(d, fill, light))


def title_picture(lang_group):
    w, h = 660, 420
    out = []
    # A drill-bit badge behind the word, soil crumbs around it.
    out.append(ellipse(w / 2, h * 0.55, 300, 150, fill=SOIL_D, stroke=INK, sw=6))
    out.append(ellipse(w / 2, h * 0.52, 280, 132, fill=SOIL, op=0.9))
    rng = random.Random(31)
    for _ in range(14):
        a = rng.uniform(0, 2 * math.pi)
        out.append(path(blob(w / 2 + math.cos(a) * 300, h * 0.55 + math.sin(a) * 150, rng.uniform(10, 18), rng=rng),
                        fill=SOIL_L, stroke=INK, sw=3))
    if lang_group == "ko":
        d1, _ = text_paths(FONTS["ko"], "디그 대시", 150, w / 2, h * 0.66, 0.0)
        out += lettering(d1, YELLOW, YELLOW_L, outline=16)
        d2, _ = text_paths(FONTS["latin"], "DIG DASH", 40, w / 2, h * 0.88, 0.25)
        out += lettering(d2, CREAM, WHITE, outline=8, shadow=False)
    else:
        d1, _ = text_paths(FONTS["latin"], "DIG", 170, w / 2 - 10, h * 0.50, 0.0)
        d2, _ = text_paths(FONTS["latin"], "DASH!", 130, w / 2 + 20, h * 0.86, 0.02)
        out += lettering(d1, YELLOW, YELLOW_L, outline=16)
        out += lettering(d2, LAVA_L, LAVA_G, outline=14)
    # Quibster's drill boring out of the badge, top right
    out.append(group([
        rect(-30, -22, 60, 44, 10, fill=YELLOW, stroke=INK, sw=5), rect(-22, -16, 44, 10, 4, fill=YELLOW_L),
        poly([(30, -20), (92, 0), (30, 20)], fill="#b7c3cc", stroke=INK, sw=5),
        line(44, -14, 52, 10, stroke="#7b8b97", sw=4), line(62, -9, 68, 6, stroke="#7b8b97", sw=4)],
        transform=f"translate({w - 110},{h * 0.2}) rotate(-30)"))
    return document(w, h, out)


# --- films -----------------------------------------------------------------

def write_svg(rel, text):
    write(rel, text)
    return rel


def film_assets():
    """Props shared by several scenes."""
    a = {}
    a["sun"] = write_svg(f"{STORY}/Props/sun.svg", sun())
    a["sunset"] = write_svg(f"{STORY}/Props/sunset.svg", sun(90, LAVA_L, LAVA_G))
    a["moon"] = write_svg(f"{STORY}/Props/moon.svg", sun(50, CREAM, WHITE))
    a["cloud"] = write_svg(f"{STORY}/Props/cloud.svg", document(240, 140, cloud(120, 70)))
    a["map"] = write_svg(f"{STORY}/Props/map.svg", map_scroll())
    a["map_new"] = write_svg(f"{STORY}/Props/map_new.svg", map_scroll(route=False, question=True))
    a["sparkle"] = write_svg(f"{STORY}/Props/sparkle.svg", sparkle())
    a["sparkle_gold"] = write_svg(f"{STORY}/Props/sparkle_gold.svg", sparkle(60, GOLD_L))
    a["exclaim"] = write_svg(f"{STORY}/Props/exclaim.svg", exclaim())
    a["dust"] = write_svg(f"{STORY}/Props/dust.svg", dust_puff())
    for i in range(3):
        a[f"chunk{i}"] = write_svg(f"{STORY}/Props/chunk_{i}.svg", dirt_chunk(40 + i, 56, [SOIL_L, SOIL, STONE_L][i]))
    a["speed"] = write_svg(f"{STORY}/Props/speed_lines.svg", speed_lines())
    a["crystals"] = write_svg(f"{STORY}/Props/crystals.svg", crystal_cluster())
    a["crystals_gold"] = write_svg(f"{STORY}/Props/crystals_gold.svg", crystal_cluster(colours=(GOLD, GOLD_L, GOLD_D), seed=8))
    a["glow"] = write_svg(f"{STORY}/Props/glow.svg", glow())
    a["glow_warm"] = write_svg(f"{STORY}/Props/glow_warm.svg", glow(520, LAVA_G))
    a["cart"] = write_svg(f"{STORY}/Props/cart.svg", cart())
    a["caption"] = write_svg(f"{STORY}/caption_panel.svg", caption_panel())
    a["notice"] = write_svg(f"{STORY}/notice_panel.svg", notice_panel())
    return a


def surface_bg(name, seed, top="#7cc7f2", bottom="#d8f1ff", ground=900, house=True, lit=False, night=False):
    rng = random.Random(seed)
    defs, body = sky(top, bottom, ground)
    if night:
        body += stars(seed)
    body += hills(ground - 40, mix(GREEN_D, bottom, 0.55), rng, 90)
    body += hills(ground - 10, mix(GREEN_D, bottom, 0.3), rng, 50)
    if house:
        body += burrow_house(W / 2 + 10, ground + 4, 1.0, lit)
    body += soil_band(ground + 10, rng)
    body += grass_edge(ground, rng)
    return write_svg(f"{STORY}/{name}.svg", document(W, H, body, defs=defs))


def cave_bg(name, seed, warm=False):
    rng = random.Random(seed)
    base, light, dark, deep = (STONE, STONE_L, STONE_D, STONE_DEEP)
    body = [rect(0, 0, W, H, fill=deep)]
    # arch of rock around a bright chamber
    body.append(ellipse(W / 2, 640, 420, 520, fill=mix(dark, LAVA if warm else CRYSTAL_D, 0.25)))
    body.append(ellipse(W / 2, 700, 330, 420, fill=mix(base, LAVA if warm else CRYSTAL_D, 0.3)))
    for _ in range(22):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        if (x - W / 2) ** 2 / 330 ** 2 + (y - 700) ** 2 / 420 ** 2 < 1:
            continue
        body.append(path(blob(x, y, rng.uniform(30, 70), rng=rng), fill=rng.choice([base, dark, light]), stroke=INK, sw=3, op=0.9))
    # floor
    body.append(path(f"M0,{H} L0,990 Q{W / 2},930 {W},990 L{W},{H} Z", fill=dark, stroke=INK, sw=5))
    body.append(path(f"M0,1010 Q{W / 2},955 {W},1010 L{W},1030 Q{W / 2},975 0,1030 Z", fill=light, op=0.4))
    # stalactites
    for i in range(8):
        x = 40 + i * 92 + rng.uniform(-20, 20)
        hh = rng.uniform(80, 170)
        body.append(poly([(x - 30, 0), (x + 30, 0), (x + rng.uniform(-6, 6), hh)], fill=base, stroke=INK, sw=4))
    # small crystals in the walls
    for _ in range(10):
        x, y = rng.choice([rng.uniform(20, 140), rng.uniform(580, 700)]), rng.uniform(200, 950)
        col = rng.choice([CRYSTAL, RUBY, EMERALD, GOLD])
        body.append(poly([(x - 12, y + 16), (x, y - 22), (x + 12, y + 16)], fill=col, stroke=INK, sw=3))
    return write_svg(f"{STORY}/{name}.svg", document(W, H, body))


def section_bg(name, seed):
    """The map's promise: a cut through the ground down to a glowing gem."""
    rng = random.Random(seed)
    defs, body = sky("#7cc7f2", "#d8f1ff", 300)
    body += hills(270, mix(GREEN_D, "#d8f1ff", 0.4), rng, 40)
    layers = [(300, SOIL), (520, SOIL_D), (720, STONE), (930, STONE_D), (1110, "#3a1a12")]
    for i, (y, col) in enumerate(layers):
        pts = [(x, y + 18 * math.sin(x / 80 + i * 1.7)) for x in range(0, W + 40, 40)]
        d = f"M0,{H} L0,{_n(pts[0][1])} " + " ".join(f"L{_n(float(px))},{_n(py)}" for px, py in pts) + f" L{W},{H} Z"
        body.append(path(d, fill=col, stroke=INK, sw=4))
    for _ in range(30):
        x, y = rng.uniform(10, W - 10), rng.uniform(330, 1260)
        body.append(path(blob(x, y, rng.uniform(8, 20), rng=rng, squash=0.7), fill=INK, op=0.18))
    # lava seams at the bottom
    for i in range(5):
        x = 60 + i * 150
        body.append(path(f"M{x},{H} Q{x + 30},{1180} {x + 70},{1160} Q{x + 90},{1200} {x + 110},{H} Z", fill=LAVA, stroke=INK, sw=3))
    # the dug route the map shows (dashes), from the surface down to the chamber
    d = "M360,300 C200,420 520,540 330,640 S200,800 360,880"
    body.append(path(d, stroke=CREAM, sw=10, extra='stroke-dasharray="18 20"', op=0.85))
    body.append(ellipse(360, 930, 150, 70, fill="#22100b", stroke=INK, sw=5))
    body += grass_edge(300, rng)
    return write_svg(f"{STORY}/{name}.svg", document(W, H, body, defs=defs))


def ground_front(name, seed, y0=820, hole=True):
    """Earth in front of the heroes (drawn over them): they sink out of sight."""
    rng = random.Random(seed)
    body = soil_band(y0 + 10, rng)
    if hole:
        body.append(ellipse(W / 2, y0 + 40, 170, 44, fill="#22100b", stroke=INK, sw=5))
        body.append(path(f"M{W / 2 - 170},{y0 + 40} Q{W / 2},{y0 + 110} {W / 2 + 170},{y0 + 40} L{W / 2 + 170},{y0 + 70} "
                         f"Q{W / 2},{y0 + 150} {W / 2 - 170},{y0 + 70} Z", fill=SOIL_D))
    body += grass_edge(y0, rng)
    return write_svg(f"{STORY}/{name}.svg", document(W, H, body))


def sky_props(sc, a, d, seed=0):
    """A slow sun and two drifting clouds for the empty sky of a surface scene."""
    rng = random.Random(seed)
    sc.bone("sun", 600 if seed % 2 else 130, 230)
    sc.picture("sun", a["sun"], 200, 200, "sun")
    sc.move("sun", [(0, 0, 10), (d, 0, -10)])
    for i, (x, y, w) in enumerate([(rng.uniform(420, 560), 160, 240), (rng.uniform(160, 300), 380, 180)]):
        b = sc.bone(f"cloud{i}", x, y)
        sc.picture(b, a["cloud"], w, w * 0.58, b)
        sc.move(b, [(0, 0, 0), (d, (-1) ** i * 50, 0)])


def film_intro(a):
    s = []
    # 0: the morning at home (the logo plays over it).
    sc = Scene(5.0)
    sc.picture("bg", surface_bg("Intro/bg_home", 101), W, H)
    sc.bone("sun", 120, 260)
    sc.picture("sun", a["sun"], 220, 220, "sun")
    sc.move("sun", [(0, 0, 120), (2.5, 0, 0), (5.0, 0, -20)])
    sc.bone("cloud1", 560, 190)
    sc.picture("cloud1", a["cloud"], 240, 140, "cloud1")
    sc.move("cloud1", [(0, 0, 0), (5.0, -90, 0)])
    sc.bone("cloud2", 210, 420)
    sc.picture("cloud2", a["cloud"], 180, 105, "cloud2")
    sc.move("cloud2", [(0, 0, 0), (5.0, 60, 0)])
    sc.hero("q_", "default", 220, 1010, 1.15)
    sc.hero("t_", "tobbin", 520, 1020, 1.1)
    sc.idle("q_")
    sc.idle("t_", 0.4)
    sc.wave_arm("t_", "L", 1.0, 3.0, 25)
    sc.write(f"{STORY}/intro_scene0.skeleton")
    s.append(("intro_scene0", None))

    # 1: Tobbin finds an old map.
    sc = Scene(3.8)
    sc.picture("bg", surface_bg("Intro/bg_yard", 102, house=True), W, H)
    sc.hero("q_", "default", 230, 1020, 1.2)
    sc.hero("t_", "tobbin", 500, 1030, 1.2)
    sc.idle("q_", 0.1)
    sky_props(sc, a, 3.8)
    sc.bone("map", 520, 600)
    sc.picture("map", a["map"], 260, 190, "map")
    sc.size("map", [(0, 0.2, 0.2), (0.5, 0.2, 0.2), (0.8, 1.25, 1.25), (1.0, 1.0, 1.0), (3.8, 1.05, 1.05)])
    sc.turn("map", [(0, -20), (0.8, 6), (1.2, -3), (3.8, 0)])
    sc.move("map", [(0, 0, 200), (0.8, 0, 0), (2.4, -140, -60), (3.8, -150, -70)])
    sc.bone("spark1", 380, 600)
    sc.picture("spark1", a["sparkle_gold"], 60, 60, "spark1")
    sc.size("spark1", [(0, 0, 0), (0.8, 0, 0), (1.0, 1.3, 1.3), (1.4, 0, 0), (2.2, 0, 0), (2.5, 1, 1), (2.9, 0, 0), (3.8, 0, 0)])
    sc.bone("spark2", 640, 640)
    sc.picture("spark2", a["sparkle"], 60, 60, "spark2")
    sc.size("spark2", [(0, 0, 0), (1.0, 0, 0), (1.3, 1.1, 1.1), (1.7, 0, 0), (3.0, 0, 0), (3.3, 1, 1), (3.7, 0, 0)])
    sc.bone("bang", 200, 680)
    sc.picture("bang", a["exclaim"], 90, 90, "bang")
    sc.size("bang", [(0, 0, 0), (1.6, 0, 0), (1.8, 1.3, 1.3), (2.0, 1, 1), (3.8, 1, 1)])
    sc.hop("q_", [1.6, 2.3])
    sc.face("q_", [(0, "Face"), (1.6, "Face_happy")])
    sc.turn("t_arm_L", [(0, 0), (0.6, 0), (0.9, 120), (2.4, 110), (3.0, 40), (3.8, 30)])
    sc.face("t_", [(0, "Face"), (0.9, "Face_happy")])
    sc.write(f"{STORY}/intro_scene1.skeleton")
    s.append(("intro_scene1", "text_intro_01"))

    # 2: the map marks a gem deep under the ground.
    sc = Scene(3.8)
    sc.picture("bg", section_bg("Intro/bg_section", 103), W, H)
    sc.bone("glow", 360, 900)
    sc.picture("glow", a["glow_warm"], 520, 520, "glow")
    sc.size("glow", [(0, 0.6, 0.6), (1.9, 1.1, 1.1), (3.8, 0.8, 0.8)])
    sc.bone("gem", 360, 900)
    sc.picture("gem", a["crystals_gold"], 240, 240, "gem")
    sc.size("gem", [(0, 0.9, 0.9), (1.0, 1.08, 1.08), (2.0, 0.96, 0.96), (3.0, 1.08, 1.08), (3.8, 1.0, 1.0)])
    for i, (x, y, t) in enumerate([(250, 850, 0.4), (470, 870, 1.3), (330, 800, 2.3), (420, 960, 3.0)]):
        b = sc.bone(f"spark{i}", x, y)
        sc.picture(b, a["sparkle_gold"], 56, 56, b)
        sc.size(b, [(0, 0, 0), (t, 0, 0), (t + 0.25, 1.2, 1.2), (t + 0.5, 0, 0), (3.8, 0, 0)])
    sc.hero("q_", "default", 290, 305, 0.6)
    sc.hero("t_", "tobbin", 440, 305, 0.6)
    sc.turn("q_head", [(0, 0), (0.8, -12), (3.8, -12)])
    sc.turn("t_head", [(0, 0), (1.0, 10), (3.8, 10)])
    sc.face("q_", [(0, "Face"), (1.4, "Face_happy")])
    sc.face("t_", [(0, "Face"), (1.6, "Face_happy")])
    sc.hop("q_", [2.2], 24)
    sc.hop("t_", [2.5], 24)
    sc.write(f"{STORY}/intro_scene2.skeleton")
    s.append(("intro_scene2", "text_intro_02"))

    # 3: the drills rev up.
    sc = Scene(3.6)
    sc.picture("bg", surface_bg("Intro/bg_field", 104, house=False), W, H)
    sky_props(sc, a, 3.6, 1)
    sc.bone("speed", 360, 640)
    sc.picture("speed", a["speed"], W, H, "speed")
    sc.size("speed", [(0, 0, 0), (1.2, 0, 0), (1.5, 1, 1), (3.6, 1.08, 1.08)])
    for i, x in enumerate((170, 560)):
        b = sc.bone(f"dust{i}", x, 1000)
        sc.picture(b, a["dust"], 120, 120, b)
        sc.size(b, [(0, 0, 0), (1.2, 0, 0), (1.6, 1.2, 1.0), (2.6, 1.6, 1.3), (3.6, 1.2, 1.0)])
        sc.move(b, [(0, 0, 0), (1.2, 0, 0), (3.6, -60 if i == 0 else 60, -30)])
    sc.hero("q_", "default", 240, 1060, 1.6)
    sc.hero("t_", "tobbin", 500, 1070, 1.5)
    for p in ("q_", "t_"):
        sc.turn(p + "arm_R", [(0, 0), (0.5, -50), (1.2, -70), (3.6, -70)])
        sc.spin_drill(p, 1.2, 3.6)
        sc.sampled(p + "root", "translate", lambda t: (3 * wav(t, 14), 0), 1.2, 3.6, 48)
        sc.face(p, [(0, "Face"), (1.2, "Face_happy")])
    sc.write(f"{STORY}/intro_scene3.skeleton")
    s.append(("intro_scene3", "text_intro_03"))

    # 4: they dive into the ground.
    sc = Scene(3.8)
    sc.picture("bg", surface_bg("Intro/bg_dig", 105, house=False), W, H)
    sky_props(sc, a, 3.8, 2)
    sc.hero("q_", "default", 290, 850, 1.1)
    sc.hero("t_", "tobbin", 440, 850, 1.05)
    for p, delay in (("q_", 0.0), ("t_", 0.35)):
        sc.move(p + "root", [(0, 0, 0), (0.6 + delay, 0, 0), (0.95 + delay, 0, -140), (1.4 + delay, 0, 40),
                             (2.3 + delay, 0, 520), (3.8, 0, 560)])
        sc.turn(p + "root", [(0, 0), (0.95 + delay, 0), (1.4 + delay, 180), (3.8, 180)])
        sc.turn(p + "arm_R", [(0, 0), (0.6 + delay, 40), (3.8, 40)])
        sc.spin_drill(p, 1.2 + delay, 3.8)
        sc.face(p, [(0, "Face_happy")])
    sc.picture("front", ground_front("Intro/fg_dig", 106, 850), W, H)
    for i in range(6):
        b = sc.bone(f"chunk{i}", 300 + i * 24, 880)
        sc.picture(b, a[f"chunk{i % 3}"], 56, 56, b, visible=False)
        dx = (-1 if i % 2 == 0 else 1) * (80 + i * 30)
        t0 = 1.6 + i * 0.12
        sc.show(b, [(0, None), (t0, b), (t0 + 1.0, None)])
        sc.move(b, [(0, 0, 200), (t0, 0, 200), (t0 + 0.01, 0, 0), (t0 + 0.5, dx * 0.6, -220 - i * 20), (t0 + 1.1, dx, 80), (3.8, dx, 200)])
        sc.turn(b, [(0, 0), (t0, 0), (t0 + 1.1, 360 * (1 if i % 2 else -1)), (3.8, 400)])
    sc.write(f"{STORY}/intro_scene4.skeleton")
    s.append(("intro_scene4", "text_intro_04"))
    return s


def film_ending(a):
    s = []
    # 0: the great gem cavern.
    sc = Scene(3.8)
    sc.picture("bg", cave_bg("Ending/bg_cavern", 201), W, H)
    sc.bone("glow", 360, 760)
    sc.picture("glow", a["glow"], 620, 620, "glow")
    sc.size("glow", [(0, 0.7, 0.7), (1.9, 1.1, 1.1), (3.8, 0.9, 0.9)])
    sc.bone("crystals", 360, 840)
    sc.picture("crystals", a["crystals"], 380, 380, "crystals")
    sc.size("crystals", [(0, 1, 1), (1.9, 1.05, 1.05), (3.8, 1, 1)])
    sc.hero("q_", "default", 160, 1030, 1.0)
    sc.hero("t_", "tobbin", 560, 1030, 1.0)
    sc.move("q_root", [(0, -260, 0), (1.6, 0, 0), (3.8, 0, 0)])
    sc.move("t_root", [(0, 260, 0), (1.8, 0, 0), (3.8, 0, 0)])
    for p in ("q_", "t_"):
        sc.sampled(p + "foot_L", "translate", lambda t: (0, -10 * max(0, wav(t, 6))), 0, 1.8)
        sc.sampled(p + "foot_R", "translate", lambda t: (0, -10 * max(0, -wav(t, 6))), 0, 1.8)
        sc.face(p, [(0, "Face"), (2.0, "Face_happy")])
    for i, (x, y, t) in enumerate([(280, 700, 0.5), (450, 660, 1.4), (360, 560, 2.3), (250, 860, 3.0)]):
        b = sc.bone(f"spark{i}", x, y)
        sc.picture(b, a["sparkle"], 60, 60, b)
        sc.size(b, [(0, 0, 0), (t, 0, 0), (t + 0.25, 1.2, 1.2), (t + 0.5, 0, 0), (3.8, 0, 0)])
    sc.write(f"{STORY}/ending_scene0.skeleton")
    s.append(("ending_scene0", "text_ending_01"))

    # 1: treasure everywhere.
    sc = Scene(3.6)
    sc.picture("bg", cave_bg("Ending/bg_treasure", 202, warm=True), W, H)
    sc.bone("glow", 360, 820)
    sc.picture("glow", a["glow_warm"], 640, 640, "glow")
    sc.hero("q_", "default", 250, 1070, 1.3)
    sc.hero("t_", "tobbin", 490, 1075, 1.3)
    sc.hop("q_", [0.3, 1.2, 2.1, 3.0], 60, 0.5)
    sc.hop("t_", [0.7, 1.6, 2.5], 60, 0.5)
    for p in ("q_", "t_"):
        sc.face(p, [(0, "Face_happy")])
        sc.wave_arm(p, "L", 0, 3.6, 30)
    rng = random.Random(77)
    items = ["Char/Item/coin.svg", "Char/Item/gem_1.svg", "Char/Item/gem_2.svg", "Char/Item/gem_3.svg"]
    for i in range(10):
        b = sc.bone(f"loot{i}", 360 + rng.uniform(-40, 40), 900)
        sc.picture(b, items[i % 4], 70, 70, b)
        t0 = 0.2 + i * 0.2
        dx, up = rng.uniform(-300, 300), rng.uniform(420, 640)
        sc.move(b, [(0, 0, 400), (t0, 0, 400), (t0 + 0.01, 0, 0), (t0 + 0.6, dx * 0.6, -up), (t0 + 1.4, dx, -up * 0.3),
                    (3.6, dx, -up * 0.3)])
        sc.turn(b, [(0, 0), (t0, 0), (t0 + 1.4, rng.choice([-1, 1]) * 300), (3.6, 300)])
    sc.write(f"{STORY}/ending_scene1.skeleton")
    s.append(("ending_scene1", "text_ending_02"))

    # 2: home at sunset with a cart full of gems.
    sc = Scene(3.8)
    sc.picture("bg", surface_bg("Ending/bg_sunset", 203, "#f08a5d", "#ffd79a", lit=True), W, H)
    sc.bone("sun", 120, 560)
    sc.picture("sun", a["sunset"], 260, 260, "sun")
    sc.move("sun", [(0, 0, -60), (3.8, 0, 80)])
    sc.bone("cart", 575, 985)
    sc.picture("cart", a["cart"], 300, 220, "cart")
    sc.move("cart", [(0, 200, 0), (1.8, 0, 0), (2.0, 0, -6), (2.2, 0, 0), (3.8, 0, 0)])
    sc.hero("q_", "default", 140, 1030, 1.15)
    sc.hero("t_", "tobbin", 330, 1040, 1.1)
    sc.idle("q_")
    sc.wave_arm("q_", "L", 0.5, 3.8)
    sc.wave_arm("t_", "L", 1.0, 3.8, 30)
    for p in ("q_", "t_"):
        sc.face(p, [(0, "Face_happy")])
    sc.write(f"{STORY}/ending_scene2.skeleton")
    s.append(("ending_scene2", "text_ending_03"))

    # 3: another map blows in.
    sc = Scene(3.6)
    sc.picture("bg", surface_bg("Ending/bg_night", 204, "#1b2340", "#51507a", lit=True, night=True), W, H)
    sc.bone("moon", 140, 200)
    sc.picture("moon", a["moon"], 180, 180, "moon")
    sc.hero("q_", "default", 200, 1030, 1.15)
    sc.hero("t_", "tobbin", 520, 1040, 1.1)
    sc.bone("map", 360, 600)
    sc.picture("map", a["map_new"], 260, 190, "map")
    sc.move("map", [(0, 480, -300), (1.4, 0, 0), (2.0, -10, 20), (2.6, 10, 0), (3.6, 0, 10)])
    sc.turn("map", [(0, 40), (1.4, -8), (2.0, 6), (2.6, -4), (3.6, 0)])
    for p in ("q_", "t_"):
        sc.face(p, [(0, "Face"), (1.5, "Face_hit"), (2.6, "Face_happy")])
        sc.turn(p + "head", [(0, 0), (1.5, 0), (1.8, 8 if p == "q_" else -8), (3.6, 8 if p == "q_" else -8)])
    sc.bone("bang", 360, 430)
    sc.picture("bang", a["exclaim"], 90, 90, "bang")
    sc.size("bang", [(0, 0, 0), (1.6, 0, 0), (1.8, 1.3, 1.3), (2.0, 1, 1), (3.6, 1, 1)])
    sc.write(f"{STORY}/ending_scene3.skeleton")
    s.append(("ending_scene3", "text_ending_04"))
    return s


def logo(group):
    """The logo: the word bursts in, a drill bores through it, and it all
    disappears at the end (the intro does not hide it)."""
    if group == "ko":
        word = write_svg(f"{STORY}/logo_word_ko.svg", word_picture("디그 대시", FONTS["ko"], 130, 620, 220))
    else:
        word = write_svg(f"{STORY}/logo_word_en.svg", word_picture("DIG DASH", FONTS["latin"], 130, 660, 220))
    plate = write_svg(f"{STORY}/logo_plate.svg", document(720, 420, [
        rect(0, 0, 720, 420, fill=INK, op=0.55), rect(0, 20, 720, 12, fill=YELLOW, op=0.9),
        rect(0, 388, 720, 12, fill=YELLOW, op=0.9)]))
    d = 3.4
    sc = Scene(d)
    sc.bone("plate", 360, 560)
    sc.picture("plate", plate, 720, 420, "plate")
    sc.size("plate", [(0, 1, 0), (0.3, 1, 1), (3.0, 1, 1), (3.3, 1, 0)])
    sc.bone("word", 360, 560)
    sc.picture("word", word, 660 if group != "ko" else 620, 220, "word")
    sc.size("word", [(0, 0, 0), (0.3, 0, 0), (0.6, 1.2, 1.2), (0.8, 0.95, 0.95), (1.0, 1, 1), (2.8, 1.04, 1.04), (3.1, 0, 0)])
    sc.turn("word", [(0, -8), (0.6, 3), (1.0, 0), (3.1, 0)])
    sc.bone("drill", 360, 560)
    sc.picture("drill", "Char/Costume/default/Drill.svg", 76 * 1.6, 156 * 1.6, "drill")
    sc.move("drill", [(0, -520, 0), (1.0, -520, 0), (1.6, 0, 0), (1.9, 20, 90), (2.3, 600, 120), (3.4, 600, 120)])
    sc.turn("drill", [(0, 90), (1.6, 90), (1.9, 120), (3.4, 120)])
    sc.sampled("drill", "scale", lambda t: (0.7 + 0.3 * abs(math.cos(30 * math.pi * t)), 1), 1.0, 2.3, 40)
    for i, (x, y) in enumerate([(150, 470), (600, 500), (520, 660), (220, 650)]):
        b = sc.bone(f"spark{i}", x, y)
        sc.picture(b, f"{STORY}/Props/sparkle.svg", 64, 64, b)
        t = 0.7 + i * 0.45
        sc.size(b, [(0, 0, 0), (t, 0, 0), (t + 0.2, 1.2, 1.2), (t + 0.45, 0, 0), (d, 0, 0)])
    for slot in ("plate", "word", "drill") + tuple(f"spark{i}" for i in range(4)):
        sc.show(slot, [(0, slot), (3.3, None)])
    sc.write(f"{STORY}/logo_{group}.skeleton")


# --- templates -------------------------------------------------------------

def rt(amin=(0, 0), amax=(1, 1), size=(0, 0), pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "size": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def label(key, size=36, colour=WHITE, outline=True, box=(0, 0), text=None):
    comps = [rt(size=box), {"type": "Label", "fontSize": size, "color": colour, "alignment": "MiddleCenter", "wrap": True,
                            "bestFit": True, "minFontSize": 20}]
    if outline:
        comps[1]["outlineColor"] = INK
        comps[1]["outlineWidth"] = 3
    if key:
        comps.append({"type": "UILocalizeText", "key": key})
    if text:
        comps[1]["text"] = text
    return {"name": "Label", "components": comps}


def button(name, colour, handler, key, pos, size=(280, 110), anchor=(0.5, 0), pivot=(0.5, 0), active=True, font=38):
    node = {"name": name, "position": list(pos), "components": [
        rt(anchor, anchor, size, pivot),
        {"type": "Image", "sprite": f"UI/Sprites/btn_{colour}", "border": [40, 40, 36, 46], "imageType": "Sliced"},
        {"type": "Button", "transition": "SpriteSwap", "pressedSprite": f"UI/Sprites/btn_{colour}_pressed", "onClick": handler}],
        "children": [label(key, font, box=(-24, -10))]}
    if not active:
        node["active"] = False
    return node


def screen_root(name, behaviour, children):
    return {"name": name, "components": [
        rt(), {"type": "Canvas", "sortingLayer": "UI", "sortingOrder": 0},
        {"type": "CanvasScaler", "referenceResolution": [W, H], "matchWidthOrHeight": 0},
        {"type": "CanvasResizer"}, behaviour],
        "children": [{"name": "Background", "components": [rt(), {"type": "Image", "color": "#2b1d14", "raycastTarget": False}]}]
        + children}


def skeleton_node(name, data, anim=None, loop=False, reactive=True, children=None, active=True):
    comps = [rt(), {"type": "SkeletonMecanim", "skeletonData": data}, {"type": "SkeletonGraphic"}]
    if anim:
        comps[1]["animation"] = anim
        comps[1]["loop"] = loop
    if reactive:
        comps.append({"type": "ReactiveSkeletalAnimation", "aniName": "animation"})
    node = {"name": name, "components": comps}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def caption(key):
    return {"name": "Caption", "position": [0, 56], "components": [
        rt((0.5, 0), (0.5, 0), (640, 150), (0.5, 0)),
        {"type": "Image", "sprite": f"{STORY}/caption_panel", "raycastTarget": False}],
        "children": [label(key, 34, "#4a3222", outline=False, box=(-60, -40))]}


def notice(name, key, extra=None, active=True, pos=(0, 80)):
    node = {"name": name, "position": list(pos), "components": [
        rt((0.5, 0.5), (0.5, 0.5), (600, 260), (0.5, 0.5)),
        {"type": "Image", "sprite": f"{STORY}/notice_panel"}],
        "children": [label(key, 40, "#4a3222", outline=False, box=(-70, -100))]}
    node["children"][0]["position"] = [0, -26]
    if extra:
        node["children"] += extra
    return node


def write_prefab(name, data):
    with open(os.path.join(PREFAB, name + ".json"), "w") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def templates(intro, ending):
    scenes = [skeleton_node(f"Scene{i}", f"{STORY}/{n}.skeleton", children=[caption(k)] if k else None)
              for i, (n, k) in enumerate(intro)]
    logos = [{"name": f"Logo_{g}", "components": [rt()],
              "children": [skeleton_node("Graphic", f"{STORY}/logo_{g}.skeleton", reactive=False)]} for g in ("en", "ko")]
    write_prefab("IntroScreen", screen_root("IntroScreen", {
        "type": "IntroScreen", "sceneList": [f"Scenes/Scene{i}" for i in range(len(intro))],
        "goLogo": ["Logos/Logo_en", "Logos/Logo_ko"], "skipObj": "Skip"}, [
        {"name": "Scenes", "components": [rt()], "children": scenes},
        {"name": "Logos", "components": [rt()], "children": logos},
        button("Skip", "blue", "Skip", "text_skip", (-24, -24), (200, 88), (1, 1), (1, 1), font=32)]))

    write_prefab("TitleScreen", screen_root("TitleScreen", {
        "type": "TitleScreen", "goTitleText": ["TitleText/Title_en", "TitleText/Title_ko"], "goReset": "Reset"}, [
        skeleton_node("Backdrop", f"{STORY}/title_backdrop.skeleton", "animation", loop=True, reactive=False),
        {"name": "TitleText", "position": [0, 340], "components": [rt((0.5, 0.5), (0.5, 0.5), (660, 420))],
         "children": [{"name": f"Title_{g}", "components": [
             rt(), {"type": "Image", "sprite": f"{STORY}/title_{g}", "raycastTarget": False}]} for g in ("en", "ko")]},
        button("Start", "yellow", "OnGameStart", "text_game_start", (0, 150), (340, 120), font=44),
        button("Reset", "grey", "OnResetData", "text_reset_button", (24, 24), (200, 88), (0, 0), (0, 0), font=28)]))

    write_prefab("TutorialScreen", screen_root("TutorialScreen", {"type": "TutorialScreen"}, []))

    scenes = [skeleton_node(f"Scene{i}", f"{STORY}/{n}.skeleton", reactive=False, children=[caption(k)] if k else None)
              for i, (n, k) in enumerate(ending)]
    write_prefab("EndingScreen", screen_root("EndingScreen", {
        "type": "EndingScreen", "sceneList": [f"Scenes/Scene{i}" for i in range(len(ending))],
        "buttonObj": "Continue", "comingSoonObj": "ComingSoon", "unlockObj": "Unlock"}, [
        {"name": "Scenes", "components": [rt()], "children": scenes},
        button("Skip", "blue", "Skip", "text_skip", (-24, -24), (200, 88), (1, 1), (1, 1), font=32),
        notice("ComingSoon", "text_coming_soon", pos=(0, 160)),
        button("Continue", "green", "GoToNextScreen", "text_continue", (0, 540)),
        # After a skip: a full-screen page over the scenes and the skip button.
        {"name": "Unlock", "components": [rt(), {"type": "Image", "sprite": f"{STORY}/Ending/bg_cavern"}], "children": [
            {"name": "Crystals", "position": [0, 330], "components": [
                rt((0.5, 0.5), (0.5, 0.5), (380, 380)),
                {"type": "Image", "sprite": f"{STORY}/Props/crystals_gold", "raycastTarget": False}]},
            notice("Notice", "text_ending_unlock", pos=(0, 0)),
            button("Continue", "green", "GoToNextScreen", "text_continue", (0, 380))]}]))


def title_backdrop(a):
    sc = Scene(4.0)
    sc.picture("bg", f"{STORY}/Intro/bg_home.svg", W, H)
    sc.bone("cloud1", 560, 190)
    sc.picture("cloud1", a["cloud"], 240, 140, "cloud1")
    sc.sampled("cloud1", "translate", lambda t: (-30 * wav(t), 0))
    sc.bone("cloud2", 160, 470)
    sc.picture("cloud2", a["cloud"], 180, 105, "cloud2")
    sc.sampled("cloud2", "translate", lambda t: (25 * wav(t), 0))
    sc.hero("q_", "default", 200, 1000, 1.1)
    sc.hero("t_", "tobbin", 530, 1010, 1.05)
    sc.idle("q_")
    sc.idle("t_", 0.5)
    sc.write(f"{STORY}/title_backdrop.skeleton")


def main():
    random.seed(1234)
    FONTS["latin"] = load_font(FONT_LATIN)
    FONTS["ko"] = load_font(FONT_CJK, "Noto Sans CJK KR")
    a = film_assets()
    intro = film_intro(a)
    ending = film_ending(a)
    for g in ("en", "ko"):
        logo(g)
        write_svg(f"{STORY}/title_{g}.svg", title_picture(g))
    title_backdrop(a)
    templates(intro, ending)


if __name__ == "__main__":
    main()
