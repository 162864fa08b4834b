"""Obstacles, moles, boxes, coins, gems and power-ups of a run.

Run: python3 tools/art/gen_items.py
Rocks span 1, 2 or 3 lanes (lanes are 220 px apart). Static rocks are dark
bolted bedrock that cannot break; breakable rocks are warm cracked sandstone.
"""
import math
import random
from svgkit import *
from geom import clip, ellipse_poly, pts_d, move, rect_poly

OB = "Char/Obstacle/"
MO = "Char/Mole/"
IT = "Char/Item/"
STONE_STATIC = ("#4a4650", "#6e6878", "#2f2c34")
STONE_BREAK = ("#c98f58", "#e6b27a", "#9a6a3e")
METAL = ("#b7c3cc", "#eef4f7", "#7b8b97")
GOLD = ("#ffc62b", "#fff09a", "#e0900f")
GEMS = {
    1: ("#ff4d6a", "#ffa3b3", "#b81d3e"),   # ruby
    2: ("#36d27e", "#9ef5c4", "#16894c"),   # emerald
    3: ("#4a86ff", "#a9c6ff", "#2447b8"),   # sapphire
    4: ("#a05cf0", "#d2b0ff", "#6a2fb5"),   # amethyst
    5: ("#ff9a2a", "#ffd08a", "#c4620f"),   # topaz
    6: ("#bff4ff", "#ffffff", "#6cc6e0"),   # diamond
}


def tone_stack(d, cx, cy, w, h, tones, sw=4):
    """Two-tone fill for any closed path: the dark tone shows as a rim on the
    bottom-right where a slightly smaller copy, nudged up-left, leaves it."""
    base, light, dark = tones
    sx_, sy_ = 1 - 9 / w, 1 - 10 / h
    t = f"translate({cx - 3:.1f},{cy - 3:.1f}) scale({sx_:.4f},{sy_:.4f}) translate({-cx:.1f},{-cy:.1f})"
    return [path(d, fill=dark), f'<path d="{d}" fill="{base}" transform="{t}"/>', path(d, stroke=INK, sw=sw)]


def lumpy_slab(w, h, rng, cx, cy):
    """Wide rounded rock outline with bumps along the top."""
    pts = []
    bumps = max(3, int(w / 70))
    for i in range(bumps + 1):
        x = cx - w / 2 + 10 + (w - 20) * i / bumps
        pts.append((x, cy - h / 2 + rng.uniform(0, 18) + (8 if i in (0, bumps) else 0)))
    pts.append((cx + w / 2, cy - h * 0.1))
    pts.append((cx + w / 2 - 6, cy + h / 2 - 8))
    for i in range(bumps, -1, -1):
        x = cx - w / 2 + 14 + (w - 28) * i / bumps
        pts.append((x, cy + h / 2 + rng.uniform(-4, 2)))
    pts.append((cx - w / 2 + 6, cy + h / 2 - 8))
    pts.append((cx - w / 2, cy - h * 0.1))
    return smooth_closed(pts), pts


def rock(lanes, breakable):
    """A wall of merged boulders filling 1, 2 or 3 lanes."""
    w = {1: 190, 2: 410, 3: 630}[lanes]
    W, H = w + 20, 180
    cx = W / 2
    rng = random.Random(lanes * 10 + breakable)
    tones = STONE_BREAK if breakable else STONE_STATIC
    b = [ellipse(cx, 160, w / 2, 13, fill="#000000", op=0.28)]
    # back row: smaller boulders peeking over; front row: big ones
    n_front = lanes * 2
    rows = []
    for k in range(n_front - 1):
        x = 10 + w * (k + 1) / n_front
        rows.append((x, 62 + rng.uniform(-6, 6), rng.uniform(44, 54)))
    front = []
    for k in range(n_front):
        x = 10 + w * (k + 0.5) / n_front
        front.append((x, 104 + rng.uniform(-4, 4), w / n_front * 0.62 + rng.uniform(0, 6)))
    front[0] = (max(front[0][0], 10 + front[0][2] * 1.05), front[0][1], front[0][2])
    front[-1] = (min(front[-1][0], W - 10 - front[-1][2] * 1.05), front[-1][1], front[-1][2])
    for x, y, r in rows + front:
        ry = min(r * 0.82, 56)
        d = blob(x, y, r, n=9, jitter=0.08, rng=rng, squash=ry / r)
        b += tone_stack(d, x, y, 2 * r, 2 * ry, tones)
        b.append(ellipse(x - r * 0.3, y - ry * 0.5, r * 0.32, ry * 0.16, fill=tones[1], op=0.9))
        if breakable:
            cxk, cyk = x + rng.uniform(-r * 0.3, r * 0.2), y - ry * 0.55
            crack = [(cxk, cyk)]
            for _ in range(3):
                cxk += rng.uniform(-r * 0.25, r * 0.25)
                cyk += ry * 0.3
                crack.append((cxk, cyk))
            b.append(polyline(crack, stroke=INK, sw=4))
            bx, by = crack[1]
            b.append(polyline([(bx, by), (bx + rng.choice((-1, 1)) * r * 0.25, by + ry * 0.2)], stroke=INK, sw=3))
            b.append(circle(x + r * 0.35, y + ry * 0.3, 4, fill=tones[2]))
        else:
            b.append(ellipse(x + r * 0.3, y + ry * 0.2, r * 0.12, ry * 0.08, fill=tones[2]))
    if not breakable:
        # an iron band bolted across the whole wall: reads as "cannot break"
        y0 = 98
        b.append(rect(14, y0 - 13, W - 28, 26, 10, fill=METAL[2], stroke=INK, sw=4))
        b.append(rect(20, y0 - 9, W - 40, 8, 4, fill=METAL[0]))
        for k in range(lanes * 3 + 1):
            x = 30 + (W - 60) * k / (lanes * 3)
            b.append(circle(x, y0, 6, fill=METAL[1], stroke=INK, sw=3))
    return document(W, H, b)


def rock_tall(breakable):
    """A pillar of stacked boulders one lane wide and two rows tall."""
    W, H = 210, 300
    rng = random.Random(40 + breakable)
    tones = STONE_BREAK if breakable else STONE_STATIC
    b = [ellipse(W / 2, 280, 92, 14, fill="#000000", op=0.28)]
    # bottom to top: wide base, middle, capstone
    stones = [(105, 226, 86, 50), (98, 150, 74, 46), (110, 76, 60, 40), (100, 34, 38, 24)]
    for k, (x, y, r, ry) in enumerate(stones):
        d = blob(x, y, r, n=9, jitter=0.07, rng=rng, squash=ry / r)
        b += tone_stack(d, x, y, 2 * r, 2 * ry, tones)
        b.append(ellipse(x - r * 0.3, y - ry * 0.45, r * 0.3, ry * 0.18, fill=tones[1], op=0.9))
        if breakable:
            cxk, cyk = x + rng.uniform(-r * 0.3, r * 0.2), y - ry * 0.6
            crack = [(cxk, cyk)]
            for _ in range(3):
                cxk += rng.uniform(-r * 0.25, r * 0.25)
                cyk += ry * 0.35
                crack.append((cxk, cyk))
            b.append(polyline(crack, stroke=INK, sw=4))
            bx, by = crack[1]
            b.append(polyline([(bx, by), (bx + rng.choice((-1, 1)) * r * 0.25, by + ry * 0.25)], stroke=INK, sw=3))
        else:
            b.append(ellipse(x + r * 0.3, y + ry * 0.25, r * 0.12, ry * 0.1, fill=tones[2]))
    if not breakable:
        for y0 in (112, 190):
            b.append(rect(22, y0 - 12, W - 44, 24, 10, fill=METAL[2], stroke=INK, sw=4))
            b.append(rect(28, y0 - 8, W - 56, 7, 3, fill=METAL[0]))
            for k in range(4):
                b.append(circle(40 + (W - 80) * k / 3, y0, 6, fill=METAL[1], stroke=INK, sw=3))
    return document(W, H, b)


def rock_piece(i, tones=STONE_BREAK):
    rng = random.Random(100 + i)
    s = 64
    d = blob(32, 32, 22, n=6, jitter=0.3, rng=rng)
    b = tone_stack(d, 32, 32, 44, 44, tones, sw=4)
    b.insert(2, ellipse(26, 24, 8, 5, fill=tones[1], op=0.9))
    return document(s, s, b)


MOLE_FUR = ("#7c6a8a", "#9d8cab", "#574a63")


def mole_helmet():
    return [path("M50,76 C52,40 128,40 130,76 Z", fill="#e5533d", stroke=INK, sw=4),
            path("M60,62 C70,48 96,46 104,50", stroke="#ff8063", sw=5),
            rect(44, 72, 92, 12, 6, fill="#a3302a", stroke=INK, sw=4)]


def mole_body(hit=False):
    """The grumpy helmeted mole without its mound (180 x 170, the mound's
    rim at y 140): the template slides it up and down behind the mound."""
    W, H = 180, 170
    fur = MOLE_FUR
    b = []
    body = "M42,150 C40,90 56,54 90,54 C124,54 140,90 138,150 Z"
    b += tone_stack(body, 90, 102, 96, 96, fur)
    b.append(ellipse(90, 122, 26, 18, fill="#e9d6c2", op=0.9))
    b += mole_helmet()
    if hit:
        for x in (72, 108):
            b.append(path(f"M{x - 8},98 a8,8 0 1 1 8,8 a4,4 0 1 1 -4,-4", stroke=INK, sw=3))
        b.append(ellipse(90, 122, 8, 6, fill="#7a2a2a", stroke=INK, sw=3))
    else:
        for x in (72, 108):
            b.append(ellipse(x, 100, 6, 7, fill=INK))
            b.append(circle(x - 2, 97, 2, fill="#ffffff"))
        b.append(line(62, 88, 80, 94, stroke=INK, sw=4))
        b.append(line(118, 88, 100, 94, stroke=INK, sw=4))
        b.append(path("M80,126 Q90,120 100,126", stroke=INK, sw=3))
    b.append(ellipse(90, 112, 10, 7, fill="#ff7f98", stroke=INK, sw=3))
    # paws gripping the rim
    for x in (54, 126):
        b.append(ellipse(x, 136, 16, 11, fill=fur[0], stroke=INK, sw=4))
        for k in (-6, 0, 6):
            b.append(line(x + k, 140, x + k, 146, stroke="#fff6e0", sw=4))
    return document(W, H, b)


def mole_mound():
    """The dirt mound in front of the mole, with its contact shadow."""
    W, H = 180, 170
    b = [ellipse(90, 150, 80, 14, fill="#000000", op=0.28)]
    mound = "M6,160 C10,132 40,126 60,138 C74,128 106,128 120,138 C140,126 170,132 174,160 Z"
    b += tone_stack(mound, 90, 145, 168, 34, ("#8f5c31", "#a87344", "#5e3a1f"))
    for x, y in ((40, 146), (92, 144), (140, 148)):
        b.append(ellipse(x, y, 6, 4, fill="#a87344"))
    return document(W, H, b)


def mole_hole():
    """The dark hole left in the ground when the mole is knocked out."""
    W, H = 180, 170
    b = [ellipse(90, 142, 54, 14, fill="#2b1d14", op=0.85), ellipse(90, 146, 44, 9, fill="#000000", op=0.6)]
    return document(W, H, b)


def star(size=64, tones=("#ffe27d", "#fff6e0", "#d48f16")):
    """A chunky five-pointed star (dizzy stars, bursts)."""
    c = size / 2
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = (c - 6) if k % 2 == 0 else (c - 6) * 0.48
        pts.append((c + math.cos(a) * r, c + 2 + math.sin(a) * r))
    b = [poly(pts, fill=tones[2], stroke=INK, sw=4)]
    inner = [(c + (x - c) * 0.8 - 1, c + 2 + (y - c - 2) * 0.8 - 2) for x, y in pts]
    b.append(poly(inner, fill=tones[0]))
    b.append(circle(c - 6, c - 4, 4, fill=tones[1]))
    b.append(poly(pts, stroke=INK, sw=4))
    return document(size, size, b)


BOXES = {
    # body (base, light, dark), bands (base, light), lock gem
    "wood": (("#b9783f", "#d9995a", "#8a5326"), (GOLD[2], GOLD[0]), GEMS[1]),
    "silver": (("#8e9aa6", "#c3ccd4", "#5f6a75"), ("#eef4f7", "#ffffff"), GEMS[3]),
    "gold": (("#f0b52a", "#ffe27d", "#b9780f"), ("#fff09a", "#ffffff"), GEMS[1]),
    "crystal": (("#5c7fd6", "#9fc0ff", "#33509e"), ("#b3ecff", "#ffffff"), GEMS[4]),
}


def box(kind="wood"):
    """Treasure crate; the material tells how good its gems are."""
    W, H = 130, 124
    wood, band, gem_t = BOXES[kind]
    b = [ellipse(65, 114, 56, 9, fill="#000000", op=0.28)]
    if kind in ("gold", "crystal"):
        defs = [f'<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0.4" stop-color="{wood[1]}" stop-opacity="0.5"/>'
                f'<stop offset="1" stop-color="{wood[1]}" stop-opacity="0"/></radialGradient>']
        b.insert(0, ellipse(65, 62, 64, 60, fill="url(#glow)"))
    else:
        defs = None
    b.append(rect(10, 46, 110, 66, 10, fill=wood[2], stroke=INK, sw=4))
    b.append(rect(14, 50, 100, 56, 7, fill=wood[0]))
    b.append(path(top_round_rect(8, 18, 114, 36, 16), fill=wood[0], stroke=INK, sw=4))
    b.append(path(top_round_rect(14, 22, 100, 14, 10), fill=wood[1]))
    if kind == "wood":
        for y in (70, 90):
            b.append(line(16, y, 114, y, stroke=wood[2], sw=3))
    elif kind == "crystal":
        for x0, y0, hh in ((24, 62, 34), (98, 66, 30)):
            b.append(poly([(x0, y0), (x0 + 8, y0 - 10), (x0 + 16, y0), (x0 + 12, y0 + hh), (x0 + 4, y0 + hh)], fill=wood[1], op=0.7))
    else:
        for x, y in ((22, 64), (108, 64), (22, 98), (108, 98)):
            b.append(circle(x, y, 3.5, fill=band[1], stroke=INK, sw=2))
    for x in (28, 102):
        b.append(rect(x - 6, 18, 12, 94, 4, fill=band[0], stroke=INK, sw=3))
        b.append(rect(x - 3, 22, 4, 86, 2, fill=band[1]))
    b.append(line(8, 54, 122, 54, stroke=INK, sw=4))
    b.append(rect(50, 44, 30, 32, 8, fill=band[0], stroke=INK, sw=4))
    b.append(poly([(65, 50), (73, 58), (65, 68), (57, 58)], fill=gem_t[0], stroke=INK, sw=2))
    b.append(poly([(65, 50), (73, 58), (65, 59), (57, 58)], fill=gem_t[1]))
    if kind != "wood":
        b.append(path("M22,28 L26,22 M18,32 L20,30", stroke="#ffffff", sw=4, op=0.8))
    return document(W, H, b, defs=defs)


def coin():
    s = 76
    b = [circle(38, 40, 33, fill=GOLD[2], stroke=INK, sw=4),
         circle(36, 37, 30, fill=GOLD[0]),
         circle(38, 38, 21, fill=GOLD[2]),
         circle(37, 37, 19, fill=GOLD[0]),
         path("M14,30 A26,26 0 0 1 44,12", stroke=GOLD[1], sw=5),
         circle(38, 40, 33, stroke=INK, sw=4)]
    # paw-print emblem
    b.append(ellipse(38, 43, 8, 6.5, fill=GOLD[2]))
    for dx, dy in ((-9, -4), (-3, -10), (4, -10), (10, -4)):
        b.append(circle(38 + dx, 38 + dy, 3.2, fill=GOLD[2]))
    b.append(circle(22, 22, 3, fill="#ffffff", op=0.9))
    return document(s, s, b)


def x2_chip(cx, cy):
    """A small red "x2" tag: the gold bonus doubles this pickup."""
    out = [rect(cx - 19, cy - 13, 38, 26, 12, fill="#a3302a", stroke=INK, sw=3),
           rect(cx - 16, cy - 11, 32, 14, 8, fill="#e5533d")]
    # "x"
    out.append(path(f"M{cx - 12},{cy - 5} L{cx - 3},{cy + 5} M{cx - 3},{cy - 5} L{cx - 12},{cy + 5}", stroke="#ffffff", sw=3.5))
    # "2"
    out.append(path(f"M{cx + 2},{cy - 3} Q{cx + 2},{cy - 7} {cx + 7},{cy - 7} Q{cx + 12},{cy - 7} {cx + 12},{cy - 3} "
                    f"Q{cx + 12},{cy} {cx + 2},{cy + 6} L{cx + 13},{cy + 6}", stroke="#ffffff", sw=3))
    return out


def glow_defs(colour="#fff09a"):
    return [f'<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0.35" stop-color="{colour}" stop-opacity="0.75"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>']


def coin_face(cx, cy, r):
    """One coin seen face on, scaled from the 76 px coin."""
    k = r / 33
    t = lambda x, y: (cx + (x - 38) * k, cy + (y - 40) * k)
    out = [circle(*t(38, 40), 33 * k, fill=GOLD[2], stroke=INK, sw=4),
           circle(*t(36, 37), 30 * k, fill=GOLD[0]),
           circle(*t(38, 38), 21 * k, fill=GOLD[2]),
           circle(*t(37, 37), 19 * k, fill=GOLD[0])]
    out.append(ellipse(*t(38, 43), 8 * k, 6.5 * k, fill=GOLD[2]))
    for dx, dy in ((-9, -4), (-3, -10), (4, -10), (10, -4)):
        out.append(circle(*t(38 + dx, 38 + dy), 3.2 * k, fill=GOLD[2]))
    out.append(circle(*t(22, 22), 3 * k, fill="#ffffff", op=0.9))
    out.append(circle(*t(38, 40), 33 * k, stroke=INK, sw=4))
    return out


def coin_double():
    """The coin under the gold bonus: glowing, with a second coin behind and an x2 tag."""
    s = 96
    b = [circle(48, 48, 47, fill="url(#glow)")]
    b += coin_face(58, 42, 26)
    b += coin_face(42, 52, 30)
    b += x2_chip(70, 78)
    return document(s, s, b, defs=glow_defs())


def coin_stack(double=False):
    """A stack of five coins (one pickup worth five)."""
    W, H = 96, 96
    b = []
    if double:
        b.append(circle(48, 50, 47, fill="url(#glow)"))
    b.append(ellipse(48, 86, 30, 6, fill="#000000", op=0.25))
    for k in range(4):
        y = 78 - k * 10
        x = 44 + (k % 2) * 6 - 3
        b.append(ellipse(x, y + 4, 26, 10, fill=GOLD[2], stroke=INK, sw=3.5))
        b.append(ellipse(x, y, 26, 10, fill=GOLD[0], stroke=INK, sw=3.5))
        b.append(ellipse(x - 6, y - 2, 11, 3.5, fill=GOLD[1]))
    b += coin_face(52, 26, 21)
    if double:
        b += x2_chip(72, 78)
    return document(W, H, b, defs=glow_defs() if double else None)


def gem(i):
    s = 84
    base, light, dark = GEMS[i]
    b = [ellipse(42, 78, 24, 4, fill="#000000", op=0.22)]
    c = 42
    if i in (1, 4):      # round brilliant, seen from above a bit
        n = 8 if i == 1 else 6
        outer = [(c + 34 * math.cos(2 * math.pi * k / n - math.pi / 2), c + 32 * math.sin(2 * math.pi * k / n - math.pi / 2)) for k in range(n)]
        inner = [(c + 18 * math.cos(2 * math.pi * k / n - math.pi / 2), c - 2 + 16 * math.sin(2 * math.pi * k / n - math.pi / 2)) for k in range(n)]
    elif i == 2:         # emerald cut
        outer = [(18, 10), (66, 10), (78, 24), (78, 60), (66, 74), (18, 74), (6, 60), (6, 24)]
        inner = [(28, 24), (56, 24), (64, 32), (64, 52), (56, 60), (28, 60), (20, 52), (20, 32)]
    elif i == 3:         # teardrop
        outer = [(42, 6), (62, 24), (74, 46), (66, 68), (42, 78), (18, 68), (10, 46), (22, 24)]
        inner = [(42, 22), (54, 34), (60, 48), (54, 60), (42, 64), (30, 60), (24, 48), (30, 34)]
    elif i == 5:         # heart
        outer = [(42, 22), (54, 8), (72, 10), (80, 28), (70, 50), (42, 78), (14, 50), (4, 28), (12, 10), (30, 8)]
        inner = [(42, 32), (52, 22), (64, 24), (68, 34), (60, 48), (42, 64), (24, 48), (16, 34), (20, 24), (32, 22)]
    else:                # diamond
        outer = [(20, 12), (64, 12), (80, 32), (42, 78), (4, 32)]
        inner = [(30, 20), (54, 20), (62, 32), (42, 56), (22, 32)]
    n = len(outer)
    b.append(poly(outer, fill=dark, stroke=INK, sw=4))
    # facets: top-left ones light, bottom-right ones dark, table in base
    for k in range(n):
        a, bb = outer[k], outer[(k + 1) % n]
        ia, ib = inner[k], inner[(k + 1) % n]
        mx = (a[0] + bb[0]) / 2 - c
        my = (a[1] + bb[1]) / 2 - c
        t = (-mx - my) / 60
        col = light if t > 0.15 else (base if t > -0.25 else dark)
        b.append(poly([a, bb, ib, ia], fill=col))
    b.append(poly(inner, fill=base))
    b.append(poly([inner[k] for k in range(n)], stroke=INK, sw=2, op=0.5))
    for k in range(n):
        b.append(line(outer[k][0], outer[k][1], inner[k][0], inner[k][1], stroke=INK, sw=2, op=0.35))
    b.append(poly(outer, stroke=INK, sw=4))
    b.append(poly([(inner[0][0] - 2, inner[0][1] + 4), (inner[0][0] + 8, inner[0][1] + 4), (inner[0][0] - 4, inner[0][1] + 14)],
                  fill="#ffffff", op=0.85))
    b.append(circle(62, 18, 3, fill="#ffffff"))
    return document(s, s, b)


def badge(tones, glyph, size=112):
    """Round power-up bubble: coloured ring, light face, glyph in the middle."""
    base, light, dark = tones
    c = size / 2
    defs = [f'<radialGradient id="aura" cx="50%" cy="50%" r="50%"><stop offset="0.6" stop-color="{light}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{light}" stop-opacity="0"/></radialGradient>']
    b = [circle(c, c, c - 1, fill="url(#aura)"),
         circle(c, c + 2, 44, fill=dark, stroke=INK, sw=4),
         circle(c - 1, c, 41, fill=base),
         circle(c, c + 1, 33, fill=lighten(light, 0.35)),
         circle(c, c + 1, 33, stroke=INK, sw=3),
         path(f"M{c - 36},{c - 8} A37,37 0 0 1 {c + 4},{c - 37}", stroke="#ffffff", sw=5, op=0.6)]
    b += glyph(c)
    b.append(circle(c, c + 2, 44, stroke=INK, sw=4))
    return document(size, size, b, defs=defs)


def glyph_dash(c):
    fl = ("#ff7a2a", "#ffc46b", "#c4430f")
    out = []
    for k, dy in enumerate((-14, 0, 14)):
        out.append(line(c - 28, c + dy + 8, c - 12, c + dy + 8, stroke=fl[0], sw=5))
    # a drill bit pointing down with flames behind
    out.append(path(f"M{c - 10},{c - 28} Q{c},{c - 44} {c + 10},{c - 28} Q{c + 6},{c - 20} {c},{c - 18} Q{c - 6},{c - 20} {c - 10},{c - 28} Z",
                    fill=fl[1], stroke=INK, sw=3))
    out.append(rect(c - 14, c - 22, 28, 14, 5, fill="#ffc83a", stroke=INK, sw=3))
    cone = [(c - 13, c - 8), (c + 13, c - 8), (c + 1, c + 28), (c - 1, c + 28)]
    out.append(poly(cone, fill=METAL[0], stroke=INK, sw=3))
    for k in range(3):
        y = c - 4 + k * 10
        out.append(poly(clip([(c - 20, y), (c + 20, y + 7), (c + 20, y + 11), (c - 20, y + 4)], cone), fill=METAL[2]))
    out.append(poly(cone, stroke=INK, sw=3))
    return out


def glyph_shield(c):
    d = f"M{c},{c - 26} L{c + 22},{c - 18} L{c + 20},{c + 4} Q{c + 16},{c + 20} {c},{c + 28} Q{c - 16},{c + 20} {c - 20},{c + 4} L{c - 22},{c - 18} Z"
    return [path(d, fill="#4fc3f7", stroke=INK, sw=4),
            path(f"M{c},{c - 26} L{c - 22},{c - 18} L{c - 20},{c + 4} Q{c - 16},{c + 20} {c},{c + 28} Z", fill="#b3ecff"),
            path(d, stroke=INK, sw=4),
            path(f"M{c - 9},{c} L{c - 2},{c + 8} L{c + 11},{c - 8}", stroke=INK, sw=4)]


def glyph_gold(c):
    out = []
    for k, (dx, dy) in enumerate(((-12, 12), (10, 14), (-1, -2))):
        x, y = c + dx, c + dy
        out += [ellipse(x, y + 3, 15, 9, fill=GOLD[2], stroke=INK, sw=3), ellipse(x, y, 15, 9, fill=GOLD[0], stroke=INK, sw=3),
                ellipse(x - 3, y - 2, 7, 3, fill=GOLD[1])]
    # doubling arrow
    out.append(poly([(c + 18, c - 30), (c + 30, c - 16), (c + 23, c - 16), (c + 23, c - 4), (c + 13, c - 4), (c + 13, c - 16), (c + 6, c - 16)],
                    fill="#5cc23c", stroke=INK, sw=3))
    return out


def glyph_magnet(c):
    red = ("#e5533d", "#ff8063", "#a3302a")
    out = []
    d = (f"M{c - 22},{c - 18} L{c - 22},{c + 2} A22,22 0 0 0 {c + 22},{c + 2} L{c + 22},{c - 18} L{c + 10},{c - 18} "
         f"L{c + 10},{c + 2} A10,10 0 0 1 {c - 10},{c + 2} L{c - 10},{c - 18} Z")
    out.append(path(d, fill=red[0], stroke=INK, sw=4))
    out.append(path(f"M{c - 18},{c - 14} L{c - 18},{c + 2} A18,18 0 0 0 {c - 6},{c + 18}", stroke=red[1], sw=4))
    for x in (c - 16, c + 16):
        out.append(rect(x - 6, c - 30, 12, 13, 2, fill="#d9e2e8", stroke=INK, sw=3))
    return out


def glyph_random(c):
    """A question mark over four quarter colours: any of the four power-ups."""
    cols = ["#ff7a2a", "#4fc3f7", "#ffc62b", "#e5533d"]
    out = []
    for k, col in enumerate(cols):
        a0 = -math.pi / 2 + k * math.pi / 2
        a1 = a0 + math.pi / 2
        r = 30
        out.append(path(f"M{c},{c + 1} L{c + r * math.cos(a0):.1f},{c + 1 + r * math.sin(a0):.1f} "
                        f"A{r},{r} 0 0 1 {c + r * math.cos(a1):.1f},{c + 1 + r * math.sin(a1):.1f} Z", fill=col, op=0.85))
    q = (f"M{c - 12},{c - 10} Q{c - 12},{c - 24} {c},{c - 24} Q{c + 13},{c - 24} {c + 13},{c - 11} "
         f"Q{c + 13},{c - 2} {c + 3},{c + 2} L{c + 3},{c + 8}")
    out.append(path(q, stroke=INK, sw=12))
    out.append(path(q, stroke="#ffffff", sw=6))
    out.append(circle(c + 3, c + 19, 6, fill="#ffffff", stroke=INK, sw=3))
    return out


def breakable_marker():
    """Hovers over cracked rocks: a bouncing drill arrow that says "attack here"."""
    W, H = 96, 96
    c = 48
    defs = glow_defs("#ffe27d")
    b = [circle(c, c, 46, fill="url(#glow)")]
    arrow = [(c - 26, 30), (c + 26, 30), (c + 26, 38), (c + 12, 38), (c + 12, 52), (c + 24, 52), (c, 84), (c - 24, 52), (c - 12, 52), (c - 12, 38), (c - 26, 38)]
    arrow = [(c - 14, 14), (c + 14, 14), (c + 14, 46), (c + 30, 46), (c, 84), (c - 30, 46), (c - 14, 46)]
    b.append(poly(arrow, fill="#d48f16", stroke=INK, sw=5))
    b.append(poly([(c - 10, 18), (c + 10, 18), (c + 10, 50), (c + 20, 50), (c, 76), (c - 20, 50), (c - 10, 50)], fill="#ffc83a"))
    b.append(poly([(c - 10, 18), (c - 2, 18), (c - 2, 50), (c - 10, 54), (c - 20, 50), (c - 10, 50)], fill="#ffe27d"))
    b.append(poly(arrow, stroke=INK, sw=5))
    return document(W, H, b, defs=defs)


def shield_bubble():
    """Bubble worn by the character while the shield lasts (draw over him).
    Drawn 240 x 300 and scaled up to 256 x 320, a size the texture cache
    rasterises exactly: the bubble is then a plain copy every frame."""
    W, H = 240, 300
    defs = ['<radialGradient id="bub" cx="50%" cy="50%" r="50%"><stop offset="0.55" stop-color="#4fc3f7" stop-opacity="0.05"/>'
            '<stop offset="0.92" stop-color="#4fc3f7" stop-opacity="0.35"/><stop offset="1" stop-color="#b3ecff" stop-opacity="0.7"/></radialGradient>']
    b = [ellipse(120, 150, 114, 144, fill="url(#bub)"),
         ellipse(120, 150, 114, 144, stroke="#b3ecff", sw=5, op=0.9),
         path("M30,110 Q44,40 110,16", stroke="#ffffff", sw=9, op=0.7),
         path("M26,140 Q26,130 28,124", stroke="#ffffff", sw=7, op=0.6),
         path("M206,210 Q196,250 160,276", stroke="#ffffff", sw=5, op=0.4)]
    k = 320 / H
    return document(W * k, H * k, [group(b, transform=f"scale({k:.6f})")], defs=defs)


def main():
    for lanes in (1, 2, 3):
        write(OB + f"rock_static_{lanes}.svg", rock(lanes, False))
        write(OB + f"rock_break_{lanes}.svg", rock(lanes, True))
    write(OB + "rock_static_tall.svg", rock_tall(False))
    write(OB + "rock_break_tall.svg", rock_tall(True))
    for i in (1, 2, 3):
        write(OB + f"rock_piece_{i}.svg", rock_piece(i))
        write(OB + f"rock_piece_dark_{i}.svg", rock_piece(i, STONE_STATIC))
    write(MO + "mole_body.svg", mole_body())
    write(MO + "mole_body_hit.svg", mole_body(True))
    write(MO + "mole_mound.svg", mole_mound())
    write(MO + "mole_hole.svg", mole_hole())
    write(MO + "mole_star.svg", star())
    for kind in BOXES:
        write(IT + f"box_{kind}.svg", box(kind))
    write(IT + "coin.svg", coin())
    write(IT + "coin_double.svg", coin_double())
    write(IT + "coin_stack.svg", coin_stack())
    write(IT + "coin_stack_double.svg", coin_stack(True))
    for i in GEMS:
        write(IT + f"gem_{i}.svg", gem(i))
    write(IT + "item_power_dash.svg", badge(("#ff7a2a", "#ffc46b", "#c4430f"), glyph_dash))
    write(IT + "item_shield.svg", badge(("#4fc3f7", "#c2f0ff", "#1e7fc0"), glyph_shield))
    write(IT + "item_gold_bonus.svg", badge(("#ffc62b", "#fff09a", "#e0900f"), glyph_gold))
    write(IT + "item_magnet.svg", badge(("#e5533d", "#ff8063", "#a3302a"), glyph_magnet))
    write(IT + "item_random.svg", badge(("#a05cf0", "#d2b0ff", "#6a2fb5"), glyph_random))
    write(IT + "shield_bubble.svg", shield_bubble())
    write("Char/Etc/breakable.svg", breakable_marker())


if __name__ == "__main__":
    main()
