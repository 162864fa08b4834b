#!/usr/bin/env python3
"""The lobby's house: its five parts at every level, the animated top piece
of the house, the upgrade sparkles and the picture's template.

  python3 tools/art/gen_house.py

Outputs (committed), under assets/Resources/:
  Map/HousingRoot2D/*.svg            the yard backdrop and every part's pictures
  Map/HousingRoot2D/house_top.skeleton  the flag on the newest house layer:
                                     Idle1 ... Idle11 and UpGrade1 ... UpGrade11
  Map/HousingRoot2D/<part>.skeleton  the garden, fence and well's Idle / Upgrade
  Map/HousingRoot2D.json             the picture (HousingImage) the lobby shows
  Effect/AddHouseL.json, AddHouseS.json  upgrade sparkles of the house / a part
  Effect/ef_Housing.json             the score multiplier's sparkle after a level-up

The house (part 0, housing group 1) is built up in layers: level L shows
layers 0 ... L, each a picture of the same canvas. Every other part draws one
whole picture per level; each level adds something, so every step reads as
better. Levels follow the housing table (10, 8, 8, 6, 5 levels).
World units are 100 design px, y up; the picture's origin is the screen
centre of the 720 x 1280 design.
"""
import math
import random

from svgkit import *
from gen_templates import FX_LAYER, SHRINK, FADE, node, ps, write_json

OUT = "Map/HousingRoot2D"
LEVELS = {"house": 10, "garden": 8, "fence": 8, "well": 6, "vane": 5}

# palette (assets/STYLE.md)
GRASS, GRASS_L, GRASS_D = "#5cc23c", "#8ee063", "#3a8a25"
SOIL, SOIL_L, SOIL_D = "#7d4f2a", "#a0683a", "#5e3a1f"
WOOD, WOOD_L, WOOD_D = "#a8703f", "#c98f58", "#6b4226"
STONE, STONE_L, STONE_D = "#9a8f86", "#bdb3aa", "#6c625a"
ROOF, ROOF_L, ROOF_D = "#e5533d", "#ff8063", "#a3302a"
GOLD, GOLD_L, GOLD_D = "#ffc62b", "#fff09a", "#e0900f"
WATER, WATER_L = "#3a9be0", "#74c5f7"
CREAM, WHITE, PANEL = "#fff6e0", "#ffffff", "#f6e7c8"
PINK, PURPLE, BLUE = "#ff7f98", "#b57be8", "#4a86ff"

# Where each part's canvas sits (design px of its centre) and its size.
PLACE = {
    "house": ((360, 470), (400, 460)),
    "garden": ((140, 730), (260, 180)),
    "fence": ((360, 845), (720, 130)),
    "well": ((608, 655), (170, 230)),
    "vane": ((80, 470), (130, 300)),
}


def world(px, py):
    return [round((px - 360) / 100, 3), round((640 - py) / 100, 3)]


def ink(sw=4):
    return {"stroke": INK, "sw": sw}


def shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, fill="#000000", fop=0.25)


def sparkle(cx, cy, r, colour=CREAM):
    pts = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        rr = r if k % 2 == 0 else r * 0.3
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return poly(pts, fill=colour)


def flower(cx, cy, r, petal, centre=GOLD):
    b = [circle(cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 0.9, r * 0.75, fill=petal, stroke=INK, sw=2)
         for a in [k * 2 * math.pi / 5 - math.pi / 2 for k in range(5)]]
    b.append(circle(cx, cy, r * 0.6, fill=centre, stroke=INK, sw=2))
    return "\n".join(b)


# --- backdrop ----------------------------------------------------------------

def yard():
    defs = ['<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0" stop-color="#74c5f7"/><stop offset="1" stop-color="#d8f1ff"/></linearGradient>']
    # No clouds here: the lobby's backdrop drifts its own across this sky.
    b = [rect(0, 0, 720, 700, fill="url(#sky)")]
    b.append(path("M0,620 Q180,540 360,600 Q540,650 720,560 L720,720 L0,720 Z", fill="#8ee063"))
    b.append(path("M0,660 Q220,610 420,650 Q600,690 720,640 L720,760 L0,760 Z", fill=GRASS))
    b.append(rect(0, 690, 720, 230, fill=GRASS))
    rng = random.Random(7)
    for _ in range(60):
        x, y = rng.uniform(0, 720), rng.uniform(700, 900)
        b.append(path(f"M{x:.0f},{y:.0f} l-4,-12 M{x:.0f},{y:.0f} l4,-11", fill=None, stroke=GRASS_D, sw=3))
    b.append(path("M0,905 Q360,880 720,905 L720,1280 L0,1280 Z", fill=SOIL))
    b.append(path("M0,905 Q360,880 720,905 L720,925 Q360,900 0,925 Z", fill=SOIL_D))
    for _ in range(40):
        x, y = rng.uniform(0, 720), rng.uniform(940, 1270)
        b.append(ellipse(x, y, rng.uniform(6, 16), rng.uniform(4, 9), fill=rng.choice([SOIL_L, SOIL_D])))
    return document(720, 1280, b, defs=defs)


# --- the house: layers over one 400 x 460 canvas, ground at y 440 ----------------

def logs(x, y, w, h, step=20):
    b = [rect(x, y, w, h, fill=WOOD, **ink())]
    for yy in range(int(y + step), int(y + h), step):
        b.append(line(x + 3, yy, x + w - 3, yy, stroke=WOOD_D, sw=3))
    b.append(rect(x + 4, y + 4, w - 8, 6, fill=WOOD_L))
    return b


def window(cx, cy, w, h, frame=WHITE):
    return [rect(cx - w / 2, cy - h / 2, w, h, 6, fill=frame, **ink()),
            rect(cx - w / 2 + 7, cy - h / 2 + 7, w - 14, h - 14, 3, fill="#ffe27d", stroke=INK, sw=3),
            line(cx, cy - h / 2 + 7, cx, cy + h / 2 - 7, stroke=INK, sw=3),
            line(cx - w / 2 + 7, cy, cx + w / 2 - 7, cy, stroke=INK, sw=3)]


ROOF_PTS = [(30, 236), (370, 236), (200, 104)]
# Where the top flag stands on each layer (canvas px), level 0 ... 10.
HOUSE_TOP = [(200, 352), (310, 390), (200, 296), (200, 226), (200, 104), (282, 124), (200, 104), (200, 104),
             (200, 104), (200, 96), (200, 80)]


def house_layer(level):
    b = []
    if level == 0:   # a marked plot with a builder's sign
        b += [shadow(200, 440, 180, 18), ellipse(200, 436, 176, 20, fill=SOIL, stroke=SOIL_D, sw=3)]
        for x in (70, 330):
            b += [rect(x - 4, 400, 8, 40, fill=WOOD, stroke=INK, sw=3)]
        b.append(line(70, 410, 330, 410, stroke=CREAM, sw=2))
        rng = random.Random(3)
        for _ in range(6):
            x = rng.uniform(90, 310)
            b.append(ellipse(x, 438 + rng.uniform(-6, 6), 9, 6, fill=STONE, stroke=INK, sw=2))
        # The sign stands where the walls will rise, so the finished house hides it.
        b += [rect(196, 352, 8, 88, fill=WOOD_D, stroke=INK, sw=3), rect(164, 358, 72, 40, 6, fill=PANEL, **ink()),
              path("M182,388 L204,366 M198,364 l10,-4 l4,10 Z", fill=None, stroke=INK, sw=4)]
    elif level == 1:  # stone foundation and floor
        b += [shadow(200, 444, 175, 14), rect(56, 394, 288, 48, 6, fill=STONE, **ink())]
        for i, x in enumerate(range(60, 340, 36)):
            b.append(rect(x + (10 if i % 2 else 0), 402, 26, 14, 4, fill=STONE_L))
            b.append(rect(x + (0 if i % 2 else 14), 422, 24, 12, 4, fill=STONE_D))
        b.append(rect(52, 388, 296, 10, 3, fill=WOOD_D, stroke=INK, sw=3))
    elif level == 2:  # lower log walls
        b += logs(70, 296, 260, 96)
    elif level == 3:  # upper walls, door and windows
        b += logs(70, 230, 260, 70)
        b += [rect(172, 318, 56, 76, 8, fill=WOOD_D, **ink()), rect(180, 326, 40, 60, 6, fill=WOOD),
              circle(214, 358, 4, fill=GOLD, stroke=INK, sw=2)]
        b += window(115, 275, 56, 50) + window(285, 275, 56, 50)
    elif level == 4:  # red tiled roof
        b.append(poly(ROOF_PTS, fill=ROOF, **ink()))
        for i in range(1, 5):
            t = i / 5
            y = 104 + (236 - 104) * t
            half = 170 * t
            b.append(line(200 - half + 6, y, 200 + half - 6, y, stroke=ROOF_D, sw=3))
        b.append(path("M200,110 L60,226", fill=None, stroke=ROOF_L, sw=6, op=0.8))
    elif level == 5:  # brick chimney
        b += [rect(264, 124, 36, 70, 4, fill="#c4603a", **ink()), rect(258, 116, 48, 14, 4, fill=STONE, **ink())]
        for y in (142, 162, 182):
            b.append(line(268, y, 296, y, stroke="#8a3a22", sw=2))
    elif level == 6:  # round attic window and shutters
        b += [circle(200, 186, 24, fill=WHITE, **ink()), circle(200, 186, 16, fill="#ffe27d", stroke=INK, sw=3),
              line(200, 170, 200, 202, stroke=INK, sw=3), line(184, 186, 216, 186, stroke=INK, sw=3)]
        for cx in (115, 285):
            b += [rect(cx - 44, 250, 14, 50, 3, fill=BLUE, stroke=INK, sw=3),
                  rect(cx + 30, 250, 14, 50, 3, fill=BLUE, stroke=INK, sw=3)]
    elif level == 7:  # porch roof, posts and steps
        b += [poly([(140, 322), (260, 322), (248, 302), (152, 302)], fill=ROOF_D, **ink()),
              rect(146, 322, 8, 72, fill=WOOD_L, stroke=INK, sw=3), rect(246, 322, 8, 72, fill=WOOD_L, stroke=INK, sw=3),
              rect(150, 440, 100, 12, 3, fill=STONE_L, stroke=INK, sw=3), rect(160, 430, 80, 12, 3, fill=STONE, stroke=INK, sw=3)]
    elif level == 8:  # flower boxes and a lantern
        for cx in (115, 285):
            b += [rect(cx - 34, 298, 68, 16, 4, fill=WOOD_D, **ink())]
            for k, col in enumerate((PINK, PURPLE, GOLD)):
                b.append(flower(cx - 20 + k * 20, 292, 7, col, WHITE))
        b += [line(262, 330, 262, 350, stroke=INK, sw=3), rect(254, 350, 16, 22, 4, fill=GOLD_L, **ink(3)),
              circle(262, 361, 4, fill=GOLD)]
        b += [circle(136, 444, 12, fill=ROOF_D, stroke=INK, sw=3), flower(136, 428, 8, PINK),
              circle(264, 444, 12, fill=ROOF_D, stroke=INK, sw=3), flower(264, 428, 8, PURPLE)]
    elif level == 9:  # white eave trim and stone corners
        pts = []
        for i in range(18):
            t = i / 17
            pts.append(circle(30 + (200 - 30) * t, 236 - (236 - 104) * t + 6, 7, fill=CREAM, stroke=INK, sw=2))
            pts.append(circle(370 - (370 - 200) * t, 236 - (236 - 104) * t + 6, 7, fill=CREAM, stroke=INK, sw=2))
        b += pts
        for x in (64, 322):
            for y in range(236, 392, 26):
                b.append(rect(x, y, 14, 20, 3, fill=STONE_L, stroke=INK, sw=2))
    elif level == 10:  # golden crest, frames and a star
        b.append(path("M30,236 L200,104 L370,236", fill=None, stroke=GOLD, sw=10))
        b.append(path("M30,236 L200,104 L370,236", fill=None, stroke=INK, sw=2))
        b += [rect(172, 318, 56, 6, 2, fill=GOLD, stroke=INK, sw=2)]
        for cx in (115, 285):
            b.append(rect(cx - 30, 248, 60, 54, 6, fill=None, stroke=GOLD, sw=6))
        b += [sparkle(200, 84, 22, GOLD_L), sparkle(60, 200, 10), sparkle(350, 170, 12), sparkle(120, 130, 8)]
    return document(400, 460, b)


# --- garden: 260 x 180 ---------------------------------------------------------

def garden(level):
    b = [shadow(130, 150, 120, 18)]
    w = 70 + level * 6
    b.append(ellipse(130, 140, w + 30, 30, fill=SOIL if level else SOIL_D, stroke=INK, sw=3))
    if level == 0:
        for x in (80, 150, 190):
            b.append(path(f"M{x},140 l-6,-16 M{x},140 l2,-20 M{x},140 l8,-14", fill=None, stroke="#8a7a3a", sw=3))
        b.append(ellipse(110, 146, 10, 6, fill=STONE, stroke=INK, sw=2))
    if level >= 1:
        for k in range(3):
            y = 128 + k * 12
            b.append(path(f"M{130 - w},{y} Q130,{y - 6} {130 + w},{y}", fill=None, stroke=SOIL_D, sw=4))
    if level >= 2:
        for k in range(7):
            x = 130 - w + 14 + k * (2 * w - 28) / 6
            b.append(path(f"M{x:.0f},132 q-8,-10 -4,-16 q6,4 4,16 q6,-12 12,-10 q0,8 -12,10", fill=GRASS_L,
                          stroke=GRASS_D, sw=2))
    if level >= 3:
        for x in (90, 130, 170):
            b += [circle(x, 140, 13, fill=GRASS, stroke=INK, sw=3), circle(x, 138, 7, fill=GRASS_L)]
    if level >= 4:
        for k, x in enumerate((60, 200, 110, 150)):
            b.append(flower(x, 118 - (k % 2) * 8, 8, [PINK, PURPLE, GOLD, WHITE][k]))
    if level >= 5:
        b += [circle(30, 120, 26, fill=GRASS, stroke=INK, sw=3), circle(22, 110, 12, fill=GRASS_L),
              circle(236, 124, 22, fill=GRASS, stroke=INK, sw=3), circle(230, 116, 10, fill=GRASS_L)]
    if level >= 6:
        b += [rect(214, 50, 12, 76, 4, fill=WOOD_D, **ink(3)), circle(220, 44, 34, fill=GRASS, **ink()),
              circle(208, 34, 14, fill=GRASS_L)]
    if level >= 7:
        for x, y in ((204, 40), (232, 52), (214, 62)):
            b.append(circle(x, y, 6, fill=ROOF, stroke=INK, sw=2))
        b += [rect(18, 132, 62, 10, 3, fill=WOOD_L, **ink(3)), rect(24, 142, 6, 14, fill=WOOD_D, stroke=INK, sw=2),
              rect(68, 142, 6, 14, fill=WOOD_D, stroke=INK, sw=2)]
    if level >= 8:
        b += [rect(114, 60, 32, 40, 6, fill=STONE_L, **ink(3)), ellipse(130, 60, 26, 8, fill=WATER, **ink(3)),
              path("M130,56 q-6,-20 -16,-10 M130,56 q6,-20 16,-10", fill=None, stroke=WATER_L, sw=4),
              flower(96, 96, 11, GOLD, ROOF), sparkle(160, 40, 10), sparkle(70, 70, 8)]
    return document(260, 180, b)


# --- fence: 720 x 130, along the front -------------------------------------------

def fence(level):
    b = []
    xs = list(range(20, 720, 48))
    if level == 0:
        for x in xs[::4]:
            b.append(rect(x, 70, 10, 44, 2, fill=WOOD_D, stroke=INK, sw=3))
        return document(720, 130, b)
    if level >= 6:  # a stone footing
        b.append(rect(0, 96, 720, 30, 6, fill=STONE, **ink()))
        for x in range(6, 720, 40):
            b.append(rect(x, 102, 30, 16, 4, fill=STONE_L))
    if level >= 7:
        b.append(rect(0, 66, 720, 34, 4, fill=STONE_D, **ink(3)))
    post_h = 50 + level * 4
    top = 110 - post_h
    gap = level < 3
    rails = WOOD if level < 5 else CREAM
    if level in (1, 2):
        for k, y in enumerate((top + 14, top + 34)):
            b.append(line(0, y + (k * 4 if level == 1 else 0), 720, y, stroke=INK, sw=12 if level == 2 else 8))
            b.append(line(0, y + (k * 4 if level == 1 else 0), 720, y, stroke=rails, sw=7 if level == 2 else 4))
        if level == 2:
            b.append(path(f"M0,{top + 6} Q180,{top + 18} 360,{top + 6} Q540,{top + 18} 720,{top + 6}", fill=None,
                          stroke="#d9c08a", sw=4))
    elif level < 8:
        b.append(rect(0, top + 14, 720, 10, 2, fill=rails, stroke=INK, sw=3))
        b.append(rect(0, top + post_h - 26, 720, 10, 2, fill=rails, stroke=INK, sw=3))
    step = 48 if gap else 32 if level < 8 else 36
    for i, x in enumerate(range(8, 720, step)):
        if level == 1 and i % 3 == 2:
            continue
        if level >= 8:  # iron bars with gold tips
            b += [rect(x, top, 6, post_h, 2, fill="#39414f", stroke=INK, sw=2),
                  poly([(x - 4, top + 2), (x + 3, top - 12), (x + 10, top + 2)], fill=GOLD, stroke=INK, sw=2)]
        elif level >= 3:  # pickets
            col = WOOD_L if level < 5 else WHITE
            b.append(path(f"M{x},{top + post_h} L{x},{top + 8} L{x + 9},{top - 2} L{x + 18},{top + 8} "
                          f"L{x + 18},{top + post_h} Z", fill=col, stroke=INK, sw=3))
        else:
            b.append(rect(x, top, 14, post_h, 3, fill=WOOD, stroke=INK, sw=3))
    if level >= 8:
        b += [rect(0, top + 10, 720, 6, fill="#39414f"), rect(0, top + post_h - 24, 720, 6, fill="#39414f")]
        for x in (300, 420):
            b += [rect(x - 14, top - 26, 28, post_h + 26, 4, fill=STONE_L, **ink()),
                  circle(x, top - 30, 12, fill=GOLD, **ink(3))]
    if level >= 5:
        for x in range(40, 720, 160):
            b.append(flower(x, 120, 9, PINK if x % 320 == 40 else PURPLE))
    return document(720, 130, b)


# --- well: 170 x 230 -----------------------------------------------------------

def well(level):
    b = [shadow(85, 214, 70, 12)]
    if level == 0:
        b += [ellipse(85, 200, 50, 16, fill=INK), ellipse(85, 200, 50, 16, fill=None, stroke=SOIL_D, sw=6)]
        for a in range(0, 360, 60):
            b.append(ellipse(85 + 54 * math.cos(math.radians(a)), 202 + 16 * math.sin(math.radians(a)), 10, 7,
                             fill=STONE, stroke=INK, sw=2))
        return document(170, 230, b)
    ring_h = 24 if level == 1 else 42
    top = 210 - ring_h
    b += [path(f"M30,{top} L30,206 Q85,222 140,206 L140,{top} Z", fill=STONE, **ink()),
          ellipse(85, top, 55, 13, fill=STONE_L, **ink()), ellipse(85, top, 42, 8, fill=WATER if level >= 2 else INK)]
    for k in range(3):
        b.append(rect(36 + k * 36, top + 10, 26, 12, 3, fill=STONE_D))
    if level >= 2:
        b += [rect(118, 184, 22, 22, 4, fill=WOOD, **ink(3)), line(118, 190, 140, 190, stroke=WOOD_D, sw=2)]
    if level >= 3:
        b += [rect(28, top - 92, 10, 96, 3, fill=WOOD, **ink(3)), rect(132, top - 92, 10, 96, 3, fill=WOOD, **ink(3)),
              rect(26, top - 80, 118, 8, 3, fill=WOOD_D, stroke=INK, sw=3),
              line(85, top - 76, 85, top - 30, stroke=INK, sw=2), rect(76, top - 32, 18, 16, 3, fill=WOOD_L, **ink(3))]
    if level >= 4:
        roof = ROOF if level >= 5 else WOOD_D
        b.append(poly([(12, top - 86), (158, top - 86), (85, top - 138)], fill=roof, **ink()))
        if level >= 5:
            for k in (1, 2):
                y = top - 86 - 17 * k
                b.append(line(12 + 24 * k, y, 158 - 24 * k, y, stroke=ROOF_D, sw=3))
            b += [circle(150, top - 72, 8, fill=STONE_D, **ink(3)), line(150, top - 72, 162, top - 60, stroke=INK, sw=4)]
    if level >= 6:
        b += [circle(85, top - 142, 9, fill=GOLD, **ink(3)), flower(24, 200, 9, PINK), flower(148, 204, 9, GOLD, ROOF),
              sparkle(70, top - 2, 8), sparkle(104, top + 2, 6)]
    return document(170, 230, b)


# --- weathervane: 130 x 300, the pole's foot at the bottom ------------------------

def vane(level):
    b = [shadow(65, 292, 24, 6)]
    pole = WOOD_D if level < 2 else "#39414f"
    top = 120 if level else 190
    b.append(rect(60, top, 10, 292 - top, 3, fill=pole, **ink(3)))
    if level == 0:
        b.append(path("M65,200 l22,-12", fill=None, stroke=GRASS_D, sw=4))
        return document(130, 300, b)
    b.append(path("M20,124 L100,124 L100,116 L116,126 L100,136 L100,128 L20,128 L12,136 L16,126 L12,116 Z",
                  fill=WOOD if level < 4 else GOLD_D, stroke=INK, sw=3))
    if level >= 2:
        b += [line(30, 160, 100, 160, stroke=INK, sw=4), line(65, 150, 65, 170, stroke=INK, sw=4)]
        for x, y in ((24, 160), (106, 160)):
            b.append(circle(x, y, 6, fill=CREAM, stroke=INK, sw=2))
    if level >= 3:
        body = STONE_D if level == 3 else ROOF if level == 4 else GOLD
        b += [path("M40,112 Q40,80 62,78 Q70,60 84,70 L78,80 Q92,90 88,112 Z", fill=body, **ink(3)),
              path("M36,110 Q22,90 34,76 Q40,96 46,104 Z", fill=body, **ink(3)),
              path("M82,70 l6,-10 l4,8 Z", fill=ROOF, stroke=INK, sw=2), circle(76, 78, 2.5, fill=INK)]
    if level >= 4:
        b.append(circle(65, 140, 10, fill=GOLD, **ink(3)))
    if level >= 5:
        b += [poly([(65, 40), (77, 56), (65, 72), (53, 56)], fill=WATER_L, **ink(3)), sparkle(98, 44, 10),
              sparkle(30, 60, 8), sparkle(65, 56, 5, WHITE)]
    return document(130, 300, b)


# --- the house's top flag (skeleton) ----------------------------------------------

def flag(colour, light):
    return document(64, 44, [path("M4,4 Q34,-2 60,10 Q34,22 4,38 Z", fill=colour, **ink(3)),
                             path("M8,10 Q30,6 44,12", fill=None, stroke=light, sw=4)])


def pole():
    return document(12, 84, [rect(2, 2, 8, 80, 4, fill=WOOD_D, **ink(2)), circle(6, 6, 4, fill=GOLD, stroke=INK, sw=2)])


def top_skeleton():
    u = 0.01  # px to world units
    bones = [{"name": "root"}, {"name": "pole", "parent": "root"}, {"name": "flag", "parent": "pole", "y": 0.76}]
    slots = [{"name": "pole", "bone": "pole", "attachment": "pole"},
             {"name": "flag", "bone": "flag", "attachment": "flag_build"}]
    att = lambda img, x, y, w, h: {"image": f"{OUT}/{img}.svg", "x": x, "y": y, "width": w, "height": h}
    skins = {"default": {"pole": {"pole": att("top_pole", 0, 0.4, 12 * u, 84 * u)},
                         "flag": {n: att(n, 0.3, -0.12, 64 * u, 44 * u)
                                  for n in ("flag_build", "flag_red", "flag_gold")}}}
    anims = {}
    for n in range(1, 12):
        name = "flag_build" if n <= 4 else "flag_red" if n <= 8 else "flag_gold"
        wave = 6 + n * 0.6
        anims[f"Idle{n}"] = {"duration": 1.6, "slots": {"flag": {"attachment": [[0, name]]}},
                             "bones": {"flag": {"rotate": [[0, 0], [0.4, wave], [0.8, 0], [1.2, -wave], [1.6, 0]],
                                                "scale": [[0, 1, 1], [0.4, 0.9, 1], [0.8, 1, 1], [1.2, 0.9, 1],
                                                          [1.6, 1, 1]]}}}
        anims[f"UpGrade{n}"] = {"duration": 0.8, "slots": {"flag": {"attachment": [[0, name]]}},
                                "bones": {"pole": {"scale": [[0, 1, 0], [0.35, 1, 1.2], [0.55, 1, 0.92], [0.8, 1, 1]]},
                                          "flag": {"scale": [[0, 0, 0], [0.35, 0.2, 0.2], [0.6, 1.3, 1.3],
                                                             [0.8, 1, 1]],
                                                   "rotate": [[0, -30], [0.6, 10], [0.8, 0]]}}}
    return {"bones": bones, "slots": slots, "skins": skins, "animations": anims}


def part_skeleton(part, level):
    """One level's picture as a skeleton, so it can pop in on an upgrade."""
    (cx, cy), (w, h) = PLACE[part]
    img = {"image": f"{OUT}/{part}_{level}.svg", "x": 0, "y": h / 200, "width": w / 100, "height": h / 100}
    return {"bones": [{"name": "root"}, {"name": "art", "parent": "root"}],
            "slots": [{"name": "art", "bone": "art", "attachment": "art"}],
            "skins": {"default": {"art": {"art": img}}},
            "animations": {
                "Idle": {"duration": 2.4, "bones": {"art": {"scale": [[0, 1, 1], [1.2, 1.01, 0.99], [2.4, 1, 1]]}}},
                "Upgrade": {"duration": 0.6, "bones": {"art": {"scale": [[0, 0.6, 0.3], [0.25, 1.12, 1.15],
                                                                         [0.42, 0.96, 0.94], [0.6, 1, 1]]}}}}}


# --- templates -----------------------------------------------------------------

# Sorting orders on the default layer, below the lobby characters (0 and up);
# house layers take house + level, its flag house + 12.
ORDER = {"yard": -100, "vane": -90, "house": -80, "well": -60, "garden": -50, "fence": -40}


def sprite_node(name, path_, order, position=None, active=None):
    return node(name, [{"type": "SpriteRenderer", "sprite": path_, "sortingOrder": order}], position=position,
                active=active)


def skeleton_node(name, file_, order, position, active=None):
    return node(name, [{"type": "SkeletonMecanim", "skeletonData": file_},
                       {"type": "SkeletonRenderer", "sortingOrder": order}], position=position, active=active)


def template():
    children = [sprite_node("yard", f"{OUT}/yard", ORDER["yard"])]
    (hx, hy), (hw, hh) = PLACE["house"]
    layers = []
    for lv in range(LEVELS["house"] + 1):
        ax, ay = HOUSE_TOP[lv]
        anchor = (hx - hw / 2 + ax, hy - hh / 2 + ay)
        # The layer object stands where the flag goes; its art stays on the house's canvas.
        off = [round((hw / 2 - ax) / 100, 3), round((ay - hh / 2) / 100, 3)]
        layers.append(node(f"lv{lv}", children=[sprite_node("sprite", f"{OUT}/house_{lv}", ORDER["house"] + lv,
                                                            position=off)],
                           position=world(*anchor), active=lv == 0))
    house = node("house", children=layers + [
        skeleton_node("top", f"{OUT}/house_top.skeleton", ORDER["house"] + 12, [0, 0])])
    children.append(house)
    for part in ("garden", "fence", "well"):
        (cx, cy), (w, h) = PLACE[part]
        pos = world(cx, cy + h / 2)  # the skeleton's origin is the picture's bottom centre
        kids = [skeleton_node(f"lv{lv}", f"{OUT}/{part}_{lv}.skeleton", ORDER[part], None, active=lv == 0)
                for lv in range(LEVELS[part] + 1)]
        children.append(node(part, children=kids, position=pos))
    (cx, cy), _ = PLACE["vane"]
    children.append(node("vane", children=[sprite_node(f"lv{lv}", f"{OUT}/vane_{lv}", ORDER["vane"], active=lv == 0)
                                           for lv in range(LEVELS["vane"] + 1)], position=world(cx, cy)))
    comp = {"type": "HousingImage",
            "part01": [f"house/lv{lv}" for lv in range(LEVELS["house"] + 1)],
            "part02": [f"garden/lv{lv}" for lv in range(LEVELS["garden"] + 1)],
            "part03": [f"fence/lv{lv}" for lv in range(LEVELS["fence"] + 1)],
            "part04": [f"well/lv{lv}" for lv in range(LEVELS["well"] + 1)],
            "part05": [f"vane/lv{lv}" for lv in range(LEVELS["vane"] + 1)],
            "part01Obj": "house/top"}
    write_json(f"{OUT}.json", node("HousingRoot2D", [comp], children))


def effects():
    rise = [[0, 1], [0.7, 1], [1, 0]]
    big = node("AddHouseL", children=[
        node("sparks", [ps("Effect/Tex/spark", burst=26, lifetime=(0.6, 1.1), speed=(1.5, 3.5), size=(0.25, 0.5),
                           color=GOLD_L, shape="Circle", radius=0.9, gravity=-0.2, size_curve=SHRINK, order=5)]),
        node("glints", [ps("Effect/Tex/glint", burst=[[0, 6], [0.3, 6]], duration=0.4, lifetime=(0.5, 0.9),
                           speed=(0.2, 0.8), size=(0.4, 0.7), color=CREAM, shape="Circle", radius=1.4,
                           size_curve=rise, order=6)]),
        node("dust", [ps("Effect/Tex/dust", burst=8, lifetime=(0.5, 0.8), speed=(0.5, 1.2), size=(0.8, 1.3),
                         color="#e6cfa3", shape="Circle", radius=1.0, color_curve=FADE, order=4)])])
    small = node("AddHouseS", children=[
        node("sparks", [ps("Effect/Tex/spark", burst=16, lifetime=(0.5, 0.9), speed=(1, 2.5), size=(0.2, 0.4),
                           color=GOLD_L, shape="Circle", radius=0.5, gravity=-0.2, size_curve=SHRINK, order=5)]),
        node("glints", [ps("Effect/Tex/glint", burst=6, lifetime=(0.4, 0.8), speed=(0.2, 0.6), size=(0.3, 0.55),
                           color=CREAM, shape="Circle", radius=0.8, size_curve=rise, order=6)])])
    # the score multiplier's celebration when a level-up raises it
    score = node("ef_Housing", children=[
        node("burst", [ps("Effect/Tex/spark", burst=22, lifetime=(0.4, 0.8), speed=(2, 4.5), size=(0.2, 0.4),
                          color=GOLD, shape="Circle", radius=0.2, gravity=0.3, size_curve=SHRINK, order=5)]),
        node("glints", [ps("Effect/Tex/glint", burst=[[0, 5], [0.15, 4]], duration=0.3, lifetime=(0.4, 0.7),
                           speed=(0.3, 1.2), size=(0.35, 0.6), color=CREAM, shape="Circle", radius=0.6,
                           size_curve=rise, order=6)])])
    for e in (big, small, score):
        for c in e["children"]:
            c["components"][0]["sortingLayer"] = FX_LAYER
        write_json(f"Effect/{e['name']}.json", e)


def main():
    write(f"{OUT}/yard.svg", yard())
    for lv in range(LEVELS["house"] + 1):
        write(f"{OUT}/house_{lv}.svg", house_layer(lv))
    draw = {"garden": garden, "fence": fence, "well": well, "vane": vane}
    for part, fn in draw.items():
        for lv in range(LEVELS[part] + 1):
            write(f"{OUT}/{part}_{lv}.svg", fn(lv))
    for part in ("garden", "fence", "well"):
        for lv in range(LEVELS[part] + 1):
            write_json(f"{OUT}/{part}_{lv}.skeleton", part_skeleton(part, lv))
    write(f"{OUT}/top_pole.svg", pole())
    write(f"{OUT}/flag_build.svg", flag("#ff7a2a", "#ffc46b"))
    write(f"{OUT}/flag_red.svg", flag(ROOF, ROOF_L))
    write(f"{OUT}/flag_gold.svg", flag(GOLD, GOLD_L))
    write_json(f"{OUT}/house_top.skeleton", top_skeleton())
    template()
    effects()


if __name__ == "__main__":
    main()
