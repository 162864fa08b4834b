"""Art of the run's popups and the house advertisement: result ribbons and
rows, the opened box, the revive offer's clock, the talk bubble and its arrow,
the advertisement card and badge.

Run: python3 tools/art/gen_popups.py  (writes assets/Resources/UI/Sprites/*.svg)
"""
import math
import random
from svgkit import *

OUT = "UI/Sprites/"
PANEL, PANEL_SHADE, PANEL_EDGE = "#f6e7c8", "#e6cfa3", "#c9a36b"
GOLD = ("#ffc62b", "#fff09a", "#e0900f")
RED = ("#e5533d", "#ff8063", "#a3302a")
BLUE = ("#3a9be0", "#74c5f7", "#2166a6")
GREEN = ("#5cc23c", "#8ee063", "#3a8a25")
SOIL = ("#a0683a", "#7d4f2a", "#5e3a1f", "#46291a")


def ribbon(colors):
    """Title ribbon across the top of the result (560 x 140): a banner with
    folded tails, text centred at y = 62."""
    base, light, dark = colors
    w, h = 560, 140
    b = []
    # tails behind, folded down
    for side in (-1, 1):
        x0 = 0 if side < 0 else w
        inner = 70 if side < 0 else w - 70
        tail = [(x0, 44), (inner, 44), (inner, 118), (x0, 118), (x0 + (-side) * 30, 81)]
        b.append(poly(tail, fill=dark, stroke=INK, sw=4))
        fold = [(inner, 100), (inner + side * -0 + (30 if side < 0 else -30), 118), (inner, 118)]
        b.append(poly(fold, fill=darken(dark, 0.3), stroke=INK, sw=3))
    # the band itself, a gentle arch
    band = f"M50,22 Q280,6 510,22 L510,104 Q280,88 50,104 Z"
    b.append(path(band, fill="#000000", op=0.2, extra='transform="translate(0,6)"'))
    b.append(path(band, fill=base, stroke=INK, sw=4))
    b.append(path("M56,28 Q280,13 504,28 L504,52 Q280,38 56,52 Z", fill=light))
    b.append(path("M60,92 Q280,77 500,92", stroke=darken(base, 0.25), sw=3, op=0.7))
    # stars at the band's ends
    for cx in (86, 474):
        pts = []
        for i in range(10):
            r = 14 if i % 2 == 0 else 6
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((cx + math.cos(a) * r, 62 + math.sin(a) * r))
        b.append(poly(pts, fill="#fff6e0", stroke=INK, sw=3))
    return document(w, h, b)


def result_row():
    """Inset row for one figure of the result (520 x 84), 9-slice L40 R40 T30 B30."""
    w, h = 520, 84
    b = [rect(2, 2, w - 4, h - 4, 24, fill=PANEL_EDGE, stroke=INK, sw=3),
         rect(8, 10, w - 16, h - 16, 18, fill=PANEL_SHADE),
         rect(8, 8, w - 16, 12, 6, fill="#a8824f", op=0.45)]
    return document(w, h, b)


def best_chip():
    """Small red "best" chip behind a high-score mark (120 x 48), 9-slice 20."""
    w, h = 120, 48
    b = [rect(2, 2, w - 4, h - 4, 12, fill=RED[2], stroke=INK, sw=3),
         rect(6, 5, w - 12, h - 14, 9, fill=RED[0]),
         rect(12, 8, w - 24, 7, 3.5, fill="#ffffff", op=0.4)]
    return document(w, h, b)


def box_open():
    """The run's crate with its lid flung open and light pouring out (150 x 150,
    same footing as Char/Item/box_wood.svg scaled)."""
    w, h = 150, 150
    b = []
    # light rays
    for i in range(7):
        a = math.radians(-150 + i * 20)
        x1, y1 = 75 + math.cos(a) * 18, 70 + math.sin(a) * 18
        x2, y2 = 75 + math.cos(a - 0.12) * 80, 70 + math.sin(a - 0.12) * 80
        x3, y3 = 75 + math.cos(a + 0.12) * 80, 70 + math.sin(a + 0.12) * 80
        b.append(poly([(x1, y1), (x2, y2), (x3, y3)], fill="#fff09a", op=0.55))
    b.append(ellipse(75, 140, 56, 9, fill="#000000", op=0.25))
    # body
    b.append(rect(22, 72, 106, 66, 10, fill="#9a6a3e", stroke=INK, sw=4))
    b.append(rect(26, 76, 98, 24, 6, fill="#c98f58"))
    for x in (48, 102):
        b.append(rect(x - 5, 74, 10, 62, 3, fill="#ffc62b", stroke=INK, sw=3))
    # glowing opening
    b.append(ellipse(75, 72, 52, 12, fill="#fff6e0", stroke=INK, sw=4))
    b.append(ellipse(75, 72, 40, 7, fill="#ffe08a"))
    # lid tilted back
    lid = [(26, 58), (124, 40), (128, 20), (30, 38)]
    b.append(poly(lid, fill="#c98f58", stroke=INK, sw=4))
    b.append(poly([(30, 38), (128, 20), (127, 28), (29, 46)], fill="#e6b27a"))
    b.append(rect(70, 24, 12, 28, 3, fill="#ffc62b", stroke=INK, sw=3, extra='transform="rotate(-10 76 38)"'))
    # sparkles
    for (x, y, r) in ((30, 20, 7), (122, 60, 6), (100, 6, 5)):
        b.append(path(f"M{x},{y - r} L{x + r * 0.3},{y - r * 0.3} L{x + r},{y} L{x + r * 0.3},{y + r * 0.3} "
                      f"L{x},{y + r} L{x - r * 0.3},{y + r * 0.3} L{x - r},{y} L{x - r * 0.3},{y - r * 0.3} Z",
                      fill="#ffffff", stroke=INK, sw=2))
    return document(w, h, b)


def video_icon():
    """Play-a-video mark for advertisement buttons (64 x 64)."""
    s = 64
    b = [rect(4, 12, 46, 40, 9, fill="#ffffff", stroke=INK, sw=4),
         poly([(50, 24), (60, 17), (60, 47), (50, 40)], fill="#ffffff", stroke=INK, sw=4),
         poly([(21, 22), (37, 32), (21, 42)], fill=RED[0], stroke=INK, sw=3)]
    return document(s, s, b)


def clock_face():
    """The revive offer's countdown dial (240 x 240): a gold bezel around a
    dark face; the number sits in the middle, the radial fill of
    timer_ring_fill goes on top."""
    s = 240
    c = s / 2
    b = [circle(c, c + 6, 112, fill="#000000", op=0.25),
         circle(c, c, 112, fill=GOLD[2], stroke=INK, sw=4),
         circle(c, c - 3, 104, fill=GOLD[0]),
         path(f"M{c - 96},{c - 10} A96,96 0 0 1 {c + 96},{c - 10} Q{c},{c - 40} {c - 96},{c - 10} Z", fill=GOLD[1],
              op=0.8),
         circle(c, c, 88, fill="#3a2518", stroke=INK, sw=4)]
    for i in range(12):
        a = i * math.pi / 6
        r1, r2 = (70, 82) if i % 3 else (64, 82)
        b.append(line(c + math.sin(a) * r1, c - math.cos(a) * r1, c + math.sin(a) * r2, c - math.cos(a) * r2,
                      stroke="#fff6e0", sw=5 if i % 3 == 0 else 3, op=0.8))
    # two little bells on top, like an alarm clock
    for side in (-1, 1):
        cx = c + side * 70
        b.insert(0, circle(cx, 30, 24, fill=GOLD[2], stroke=INK, sw=4))
        b.insert(1, circle(cx - 5, 24, 8, fill=GOLD[1]))
    return document(s, s, b)


def talk_bubble():
    """Speech box of the tutorial (600 x 200), 9-slice L60 R60 T60 B60."""
    w, h = 600, 200
    b = [rect(6, 14, w - 12, h - 20, 40, fill="#000000", op=0.25),
         rect(4, 4, w - 8, h - 16, 40, fill="#ffffff", stroke=INK, sw=4),
         rect(14, 14, w - 28, h - 40, 32, fill="#fffaf0"),
         rect(40, 16, w - 80, 10, 5, fill="#ffffff", op=0.9)]
    return document(w, h, b)


def talk_arrow():
    """Bouncing arrow that points down at the highlighted control (110 x 130)."""
    w, h = 110, 130
    pts = [(35, 6), (75, 6), (75, 62), (102, 62), (55, 122), (8, 62), (35, 62)]
    b = [poly([(x, y + 6) for x, y in pts], fill="#000000", op=0.25),
         poly(pts, fill=GOLD[0], stroke=INK, sw=5),
         poly([(35, 6), (52, 6), (52, 62), (35, 62)], fill=GOLD[1]),
         poly([(55, 122), (102, 62), (86, 62), (55, 100)], fill=GOLD[2])]
    return document(w, h, b)


def hint_chip():
    """Orange hint strip under the talk box (560 x 80), 9-slice 30."""
    w, h = 560, 80
    b = [rect(2, 6, w - 4, h - 8, 26, fill="#000000", op=0.25),
         rect(2, 2, w - 4, h - 8, 26, fill="#ff7a2a", stroke=INK, sw=4),
         rect(10, 8, w - 20, 14, 7, fill="#ffc46b", op=0.8)]
    return document(w, h, b)


def ad_badge():
    """Yellow "AD" chip at the top-left of the advertisement (120 x 56), 9-slice 24."""
    w, h = 120, 56
    b = [rect(2, 2, w - 4, h - 4, 14, fill=GOLD[2], stroke=INK, sw=4),
         rect(6, 6, w - 12, h - 16, 10, fill=GOLD[0]),
         rect(12, 9, w - 24, 8, 4, fill="#ffffff", op=0.5)]
    return document(w, h, b)


def housead_card():
    """The house advertisement's card (600 x 860): a sky with the sun over a
    cut through the ground, three dug lanes, gems in the walls and a boulder
    in a lane; the title, the hero and the gems are placed over it."""
    w, h = 600, 860
    rng = random.Random(13)
    defs = ['<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0" stop-color="#4fb3f7"/><stop offset="1" stop-color="#bfe8ff"/></linearGradient>',
            '<radialGradient id="glow" cx="50%" cy="50%" r="50%">'
            '<stop offset="0" stop-color="#ffe08a" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ffe08a" stop-opacity="0"/></radialGradient>']
    b = []
    b.append(rect(6, 16, w - 12, h - 20, 34, fill="#000000", op=0.3))
    b.append(rect(4, 4, w - 8, h - 12, 34, fill=SOIL[1], stroke=INK, sw=4))
    # sky
    b.append(path(top_round_rect(12, 12, w - 24, 250, 28), fill="url(#sky)"))
    b.append(circle(536, 196, 70, fill="url(#glow)"))
    b.append(circle(536, 196, 32, fill="#ffd54a", stroke=INK, sw=4))
    for cx, cy, s in ((120, 80, 1.0), (300, 130, 0.8)):
        cl = [ellipse(cx, cy, 52 * s, 22 * s, fill="#ffffff"), ellipse(cx - 30 * s, cy + 6 * s, 30 * s, 16 * s,
              fill="#ffffff"), ellipse(cx + 34 * s, cy + 8 * s, 28 * s, 14 * s, fill="#ffffff")]
        b.extend(cl)
    # grass edge and hills
    b.append(path("M12,262 Q150,200 300,240 Q450,280 588,220 L588,300 L12,300 Z", fill="#5cc23c", stroke=INK, sw=4))
    b.append(path("M12,280 Q150,240 300,270 Q450,300 588,260 L588,300 L12,300 Z", fill="#3a8a25"))
    # earth strata
    b.append(rect(12, 296, w - 24, h - 316, 0, fill=SOIL[1]))
    for i, y in enumerate((360, 470, 600, 720)):
        col = SOIL[2] if i % 2 == 0 else SOIL[0]
        d = f"M12,{y} " + " ".join(f"Q{x - 40},{y + rng.uniform(-16, 16)} {x},{y}" for x in range(92, 600, 80))
        b.append(path(d + f" L588,{y + 34} L12,{y + 34} Z", fill=col, op=0.55))
    b.append(path(f"M12,800 L588,800 L588,836 Q588,844 580,844 L20,844 Q12,844 12,836 Z", fill=SOIL[3]))
    # three dug lanes from the grass down
    for cx in (150, 300, 450):
        b.append(rect(cx - 52, 290, 104, 550, 40, fill=SOIL[3], op=0.9))
        b.append(rect(cx - 52, 290, 14, 550, 7, fill="#000000", op=0.2))
    # pebbles and gems in the walls
    for _ in range(22):
        x, y = rng.uniform(30, 570), rng.uniform(320, 820)
        if min(abs(x - cx) for cx in (150, 300, 450)) < 64:
            continue
        b.append(path(blob(x, y, rng.uniform(6, 12), rng=rng), fill=SOIL[0], stroke=INK, sw=2))
    for x, y, col in ((40, 420, ("#ff4d6a", "#ffa3b3")), (560, 560, ("#36d27e", "#9ef5c4")),
                      (46, 700, ("#4a86ff", "#a9c6ff"))):
        g = [(x, y - 16), (x + 14, y - 3), (x, y + 16), (x - 14, y - 3)]
        b.append(poly(g, fill=col[0], stroke=INK, sw=3))
        b.append(poly([(x, y - 16), (x + 14, y - 3), (x, y), (x - 14, y - 3)], fill=col[1]))
    # a cracked boulder rising in the right lane
    bx, by = 450, 730
    b.append(path(blob(bx, by, 46, rng=rng, squash=0.8), fill="#c98f58", stroke=INK, sw=4))
    b.append(polyline([(bx - 16, by - 28), (bx - 4, by - 6), (bx - 14, by + 10)], stroke=INK, sw=3))
    b.append(polyline([(bx + 18, by - 20), (bx + 8, by + 4)], stroke=INK, sw=3))
    # glossy rim over everything
    b.append(rect(4, 4, w - 8, h - 12, 34, stroke=INK, sw=6))
    b.append(rect(14, 14, w - 28, h - 32, 26, stroke="#ffffff", sw=3, op=0.35))
    return document(w, h, b, defs=defs)


def burst():
    """Light burst of an opened box (360 x 360): rays and sparkles around a glow."""
    s = 360
    c = s / 2
    defs = ['<radialGradient id="core" cx="50%" cy="50%" r="50%">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.4" stop-color="#fff09a" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#ffc62b" stop-opacity="0"/></radialGradient>']
    b = []
    for i in range(12):
        a = i * math.pi / 6
        w = 0.13
        pts = [(c + math.cos(a - w) * 40, c + math.sin(a - w) * 40), (c + math.cos(a) * 176, c + math.sin(a) * 176),
               (c + math.cos(a + w) * 40, c + math.sin(a + w) * 40)]
        b.append(poly(pts, fill="#fff09a" if i % 2 else "#ffc62b", op=0.75))
    b.append(circle(c, c, 110, fill="url(#core)"))
    for i in range(8):
        a = i * math.pi / 4 + 0.4
        x, y, r = c + math.cos(a) * 130, c + math.sin(a) * 130, 12 if i % 2 else 8
        b.append(path(f"M{x},{y - r} L{x + r * 0.3},{y - r * 0.3} L{x + r},{y} L{x + r * 0.3},{y + r * 0.3} "
                      f"L{x},{y + r} L{x - r * 0.3},{y + r * 0.3} L{x - r},{y} L{x - r * 0.3},{y - r * 0.3} Z",
                      fill="#ffffff", stroke=INK, sw=2))
    return document(s, s, b, defs=defs)


def main():
    write(OUT + "result_burst.svg", burst())
    write(OUT + "result_ribbon_clear.svg", ribbon(GOLD))
    write(OUT + "result_ribbon_fail.svg", ribbon(BLUE))
    write(OUT + "result_row.svg", result_row())
    write(OUT + "best_chip.svg", best_chip())
    write(OUT + "box_open.svg", box_open())
    write(OUT + "icon_video.svg", video_icon())
    write(OUT + "clock_face.svg", clock_face())
    write(OUT + "talk_bubble.svg", talk_bubble())
    write(OUT + "talk_arrow.svg", talk_arrow())
    write(OUT + "hint_chip.svg", hint_chip())
    write(OUT + "ad_badge.svg", ad_badge())
    write(OUT + "housead_card.svg", housead_card())


if __name__ == "__main__":
    main()
