"""Quibster, the digging mole, as skeleton parts, plus costume skins.

Run: python3 tools/art/gen_char.py
Every part is drawn in one shared rig space (origin on the ground between the
feet, y down, head ~120 px wide) and saved with a tight viewBox in that space,
so all costumes of a part have the same size and pivot and swap cleanly.
The part table (viewBoxes, pivots, bones) is printed for assets/STYLE.md and
written to tools/art/rig.json.
"""
import json
import math
import os
from svgkit import *
from geom import *

# ------------------------------------------------------------------ rig
# name: (viewBox x, y, w, h) in rig space, pivot in rig space, bone
PARTS = {
    "default": ((-88, -138, 176, 136), (0, -24), "body"),
    "Body": ((-58, -116, 116, 106), (0, -24), "body"),
    "Head": ((-88, -276, 176, 210), (0, -100), "head"),
    "Face": ((-60, -176, 120, 76), (0, -137), "head"),
    "Globe_L": ((38, -88, 52, 52), (66, -60), "hand_L"),
    "Globe_R": ((-90, -88, 52, 52), (-66, -60), "hand_R"),
    "Foot_L": ((-2, -46, 56, 54), (26, -20), "foot_L"),
    "Foot_R": ((-54, -46, 56, 54), (-26, -20), "foot_R"),
    "Drill": ((-110, -108, 76, 156), (-66, -60), "drill"),
}
BONES = [  # name, parent, head position in rig space
    ("root", None, (0, 0)),
    ("body", "root", (0, -24)),
    ("head", "body", (0, -100)),
    ("arm_L", "body", (40, -80)),
    ("hand_L", "arm_L", (66, -60)),
    ("arm_R", "body", (-40, -80)),
    ("hand_R", "arm_R", (-66, -60)),
    ("drill", "hand_R", (-66, -60)),
    ("foot_L", "root", (26, -20)),
    ("foot_R", "root", (-26, -20)),
]
# back to front
DRAW_ORDER = ["default", "Foot_L", "Foot_R", "Body", "Head", "Face", "Drill", "Globe_L", "Globe_R"]

FUR = ("#8a6248", "#ab8062", "#664432")
BELLY = ("#f4d2aa", "#fff0dc", "#e0b486")
NOSE = "#ff7f98"
PAW = ("#ffc0b0", "#ffe0d6", "#e8958a")
METAL = ("#b7c3cc", "#eef4f7", "#7b8b97")
YELLOW = ("#ffc83a", "#ffe27d", "#d48f16")
RED = ("#e5533d", "#ff8063", "#a3302a")
BLUE = ("#3a9be0", "#74c5f7", "#2166a6")
WHITE = ("#f3f1ec", "#ffffff", "#c9c6c0")
BLACK = ("#3b3340", "#5d5466", "#25202a")
GOLD = ("#ffc62b", "#fff09a", "#e0900f")
LEATHER = ("#9a6a3e", "#c08c5a", "#6e4826")
CLAW = "#fff6e0"

# ------------------------------------------------------------------ shapes
HEAD_SEGS = ((0, -206), [((40, -206), (64, -182), (64, -150)), ((64, -118), (38, -98), (0, -98)),
                         ((-38, -98), (-64, -118), (-64, -150)), ((-64, -182), (-40, -206), (0, -206))])
BODY_SEGS = ((0, -112), [((34, -112), (54, -80), (54, -52)), ((54, -26), (30, -14), (0, -14)),
                         ((-30, -14), (-54, -26), (-54, -52)), ((-54, -80), (-34, -112), (0, -112))])
HEAD = bezier_loop(*HEAD_SEGS)
BODY = bezier_loop(*BODY_SEGS)


def fillp(poly, col, op=None):
    return path(pts_d(poly), fill=col, op=op) if poly else ""


def inkp(poly, sw=4):
    return path(pts_d(poly), stroke=INK, sw=sw) if poly else ""


def shaded(poly, tones, shift=(-4, -5), hl=None, sw=4, hl_op=0.9):
    """Two-tone shading without clipPath: dark base, main tone = the shape
    shifted up-left and clipped to itself, a light spot, then the outline."""
    base, light, dark = tones
    out = [fillp(poly, dark), fillp(clip(move(poly, *shift), poly), base)]
    if hl:
        out.append(fillp(clip(ellipse_poly(*hl), poly), light, op=hl_op))
    out.append(inkp(poly, sw))
    return out


def bbox_centre(poly):
    xs, ys = [p[0] for p in poly], [p[1] for p in poly]
    return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, (max(xs) - min(xs)) / 2, (max(ys) - min(ys)) / 2


def auto_hl(poly, fx=0.35, fy=0.4, k=0.32):
    cx, cy, rx, ry = bbox_centre(poly)
    return (cx - rx * fx, cy - ry * fy, rx * k * 1.2, ry * k)


def band(poly, y0, y1):
    return clip(rect_poly(-200, y0, 200, y1), poly)


def sx(side, pts):
    return [(x * side, y) for x, y in pts]


# ------------------------------------------------------------------ Head skins

def head_base(tones=FUR, ears=True, tuft=True):
    out = []
    if ears:
        for s in (-1, 1):
            e = ellipse_poly(50 * s, -188, 13, 12)
            out += shaded(e, tones, hl=None)
            out.append(fillp(ellipse_poly(50 * s, -187, 6, 6), PAW[2]))
    out += shaded(HEAD, tones, hl=(-22, -182, 22, 12))
    if tuft:
        out.append(path("M-10,-204 Q-8,-222 4,-226 Q-2,-214 6,-206 Q10,-220 22,-220 Q14,-212 14,-202",
                        fill=tones[0], stroke=INK, sw=4))
    # soft cheek fur notches on the outline
    for s in (-1, 1):
        out.append(polyline([(60 * s, -124), (66 * s, -120), (58 * s, -114)], stroke=INK, sw=3))
    return out


def head_default():
    return head_base()


def head_miner():
    out = head_base(tuft=False)
    dome = bezier_loop((-62, -166), [((-62, -214), (-32, -232), (0, -232)), ((32, -232), (62, -214), (62, -166))], 20)
    dome += [(62, -166)]
    out += shaded(dome, YELLOW, hl=(-26, -210, 18, 9))
    out.append(fillp(clip(rect_poly(-6, -236, 6, -166), dome), YELLOW[2]))   # ridge
    brim = ellipse_poly(0, -166, 74, 11)
    out += shaded(brim, YELLOW, shift=(0, -3))
    # lamp with a warm glow
    out.append(circle(0, -206, 34, fill="url(#lampglow)"))
    out.append(rect(-16, -216, 32, 22, 7, fill=METAL[2], stroke=INK, sw=4))
    out.append(circle(0, -205, 11, fill="#fff6c0", stroke=INK, sw=3))
    out.append(circle(-3, -208, 4, fill="#ffffff"))
    return out


def head_pirate():
    out = head_base(tuft=False, ears=True)
    # red bandana under the hat
    ban = band(HEAD, -186, -168)
    out.append(fillp(ban, RED[0]))
    out.append(fillp(band(HEAD, -172, -168), RED[2]))
    out.append(inkp(ban, 3))
    out.append(path("M58,-178 Q76,-172 80,-156 Q70,-160 64,-164 Q70,-150 66,-140 Q58,-152 56,-170 Z", fill=RED[0], stroke=INK, sw=3))
    # tricorn: crown plus three upturned brims
    crown = bezier_loop((-48, -184), [((-48, -230), (-20, -244), (0, -244)), ((20, -244), (48, -230), (48, -184))], 20)
    out += shaded(crown, BLACK, hl=(-20, -226, 14, 8))
    brim = [(-84, -206), (-60, -186), (0, -178), (60, -186), (84, -206), (66, -176), (0, -166), (-66, -176)]
    out += shaded(brim, BLACK, shift=(0, -3))
    out.append(polyline([(-80, -200), (-60, -182), (0, -173), (60, -182), (80, -200)], stroke=GOLD[0], sw=4))
    # skull badge
    out.append(ellipse(0, -214, 13, 11, fill="#f3f1ec", stroke=INK, sw=3))
    out.append(rect(-7, -207, 14, 8, 3, fill="#f3f1ec", stroke=INK, sw=3))
    out.append(circle(-5, -215, 3, fill=INK))
    out.append(circle(5, -215, 3, fill=INK))
    for s in (-1, 1):
        out.append(line(-20 * s, -196, 20 * s, -186, stroke="#f3f1ec", sw=5))
    return out


def head_astronaut():
    out = []
    # backpack antenna first so the dome covers its root
    out.append(line(40, -196, 56, -246, stroke=INK, sw=8))
    out.append(line(40, -196, 56, -246, stroke=METAL[0], sw=4))
    out.append(circle(56, -250, 8, fill=RED[0], stroke=INK, sw=3))
    out.append(circle(54, -252, 2.5, fill=RED[1]))
    out += head_base()
    dome = ellipse_poly(0, -150, 78, 74)
    out.append(fillp(dome, "#b3ecff", op=0.22))
    out.append(path("M-62,-178 Q-50,-208 -16,-218", stroke="#ffffff", sw=8, op=0.7))
    out.append(path("M-68,-150 Q-68,-160 -66,-166", stroke="#ffffff", sw=6, op=0.6))
    out.append(path("M52,-110 Q62,-124 66,-140", stroke="#ffffff", sw=4, op=0.35))
    out.append(inkp(dome, 4))
    ring = clip(ellipse_poly(0, -86, 70, 16), rect_poly(-90, -110, 90, -70))
    out += shaded(ring, WHITE, shift=(0, -3))
    out.append(polyline([(-60, -84), (60, -84)], stroke=BLUE[0], sw=4))
    return out


def head_knight():
    out = []
    # plume behind the helmet crest
    plume = "M0,-226 Q-8,-262 20,-272 Q12,-262 22,-256 Q34,-266 48,-258 Q34,-250 40,-240 Q26,-232 14,-222 Z"
    out.append(path(plume, fill=RED[0], stroke=INK, sw=4))
    out.append(path("M8,-232 Q8,-254 22,-262", stroke=RED[1], sw=4))
    out += head_base(ears=False, tuft=False)
    helm = bezier_loop((-70, -118), [((-74, -190), (-44, -228), (0, -228)), ((44, -228), (74, -190), (70, -118))], 24)
    helm += [(70, -118), (54, -118), (50, -178), (-50, -178), (-54, -118)]
    # helm is concave at the face opening, so shade the parts separately
    top = bezier_loop((-66, -176), [((-66, -204), (-40, -228), (0, -228)), ((40, -228), (66, -204), (66, -176))], 20) + [(66, -176)]
    out += shaded(top, METAL, hl=(-24, -212, 18, 8))
    for s in (-1, 1):
        guard = sx(s, [(52, -180), (68, -176), (72, -150), (68, -118), (52, -114), (54, -150)])
        out += shaded(guard, METAL, shift=(-3 * s if s < 0 else -3, -4))
    # raised visor band with slits
    visor = [(-64, -190), (64, -190), (60, -172), (-60, -172)]
    out += shaded(visor, METAL, shift=(0, -3))
    for x in (-30, -12, 12, 30):
        out.append(line(x, -184, x, -178, stroke=INK, sw=3))
    out.append(line(0, -226, 0, -192, stroke=METAL[2], sw=5))
    for s in (-1, 1):
        out.append(circle(62 * s, -160, 4, fill=GOLD[0], stroke=INK, sw=2))
    return out


def head_chef():
    out = head_base(tuft=False)
    puff = [(-40, -196), (-58, -220), (-44, -252), (-14, -262), (0, -270), (14, -262), (44, -252), (58, -220), (40, -196)]
    out.append(path(smooth_closed(puff), fill=WHITE[2], stroke=INK, sw=4))
    out.append(f'<path d="{smooth_closed(puff)}" fill="{WHITE[0]}" transform="translate(-3,-3) scale(0.96) translate(0,-8)"/>')
    out.append(ellipse(-22, -240, 12, 7, fill=WHITE[1]))
    out.append(path(smooth_closed(puff), stroke=INK, sw=4))
    for x in (-18, 18):
        out.append(path(f"M{x},-204 Q{x * 1.2},-226 {x * 0.8},-244", stroke=WHITE[2], sw=3))
    band_ = [(-46, -208), (46, -208), (48, -180), (-48, -180)]
    out += shaded(band_, WHITE, shift=(-2, -3))
    return out


# ------------------------------------------------------------------ Face skins

def eyes(kind, brow=None, patch=False):
    out = []
    for s in (-1, 1):
        x, y = 24 * s, -152
        if patch and s < 0:
            continue
        if kind == "normal":
            out.append(ellipse(x, y, 8.5, 11.5, fill=INK))
            out.append(circle(x - 2.5, y - 4.5, 3.6, fill="#ffffff"))
            out.append(circle(x + 3, y + 4, 1.6, fill="#ffffff"))
        elif kind == "hit":
            out.append(polyline([(x + 9 * s, y - 8), (x - 7 * s, y), (x + 9 * s, y + 8)], stroke=INK, sw=5))
        elif kind == "happy":
            out.append(path(f"M{x - 10},{y + 3} Q{x},{y - 13} {x + 10},{y + 3}", stroke=INK, sw=5))
    if brow:
        for s in (-1, 1):
            if patch and s < 0:
                continue
            x = 24 * s
            out.append(line(x - 11 * s, -172 + brow, x + 10 * s, -168 - brow, stroke=INK, sw=4))
    if patch:
        out.append(path("M-56,-168 Q-20,-178 56,-160", stroke=INK, sw=4))
        out.append(path("M-38,-164 Q-24,-168 -12,-162 Q-10,-146 -24,-140 Q-38,-144 -38,-164 Z", fill=BLACK[2], stroke=INK, sw=3))
        out.append(path("M-32,-160 Q-26,-162 -20,-158", stroke=BLACK[1], sw=2))
    return out


def mouth(kind):
    if kind == "normal":
        return [path("M-10,-119 Q-5,-113 0,-119 Q5,-113 10,-119", stroke=INK, sw=3)]
    if kind == "hit":
        return [ellipse(0, -114, 7, 6, fill="#7a2a2a", stroke=INK, sw=3),
                path("M48,-172 Q55,-160 48,-155 Q41,-160 48,-172 Z", fill="#74c5f7", stroke=INK, sw=2)]
    return [path("M-13,-121 Q0,-118 13,-121 Q12,-104 0,-104 Q-12,-104 -13,-121 Z", fill="#7a2a2a", stroke=INK, sw=3),
            path("M-7,-109 Q0,-113 7,-109 Q4,-105 0,-105 Q-4,-105 -7,-109 Z", fill=NOSE)]


def face(kind="normal", brow=None, patch=False, smudge=False, stache=False):
    out = []
    cheek_op = 0.75 if kind == "happy" else 0.5
    for s in (-1, 1):
        out.append(ellipse(42 * s, -132, 10, 6.5, fill=NOSE, op=cheek_op))
    if smudge:
        out.append(ellipse(36, -140, 9, 5, fill=FUR[2], op=0.8))
        out.append(ellipse(-40, -124, 6, 3.5, fill=FUR[2], op=0.8))
    out.append(ellipse(0, -125, 28, 19, fill=BELLY[0], stroke=INK, sw=3))
    out.append(ellipse(-8, -131, 12, 6, fill=BELLY[1], op=0.9))
    for s in (-1, 1):   # whiskers
        out.append(line(22 * s, -128, 40 * s, -132, stroke=INK, sw=2, op=0.7))
        out.append(line(22 * s, -122, 40 * s, -120, stroke=INK, sw=2, op=0.7))
    out += mouth(kind)
    out.append(ellipse(0, -134, 11, 8, fill=NOSE, stroke=INK, sw=3))
    out.append(ellipse(-3, -137, 4, 2.5, fill="#ffffff", op=0.85))
    if stache:
        out.append(path("M0,-128 Q-10,-134 -22,-128 Q-30,-124 -34,-132 Q-32,-118 -18,-118 Q-6,-118 0,-124 "
                        "Q6,-118 18,-118 Q32,-118 34,-132 Q30,-124 22,-128 Q10,-134 0,-128 Z", fill=INK))
        out.append(ellipse(0, -134, 11, 8, fill=NOSE, stroke=INK, sw=3))
        out.append(ellipse(-3, -137, 4, 2.5, fill="#ffffff", op=0.85))
    out += eyes(kind, brow=brow, patch=patch)
    return out


# ------------------------------------------------------------------ Body skins

def body_default():
    out = shaded(BODY, FUR, hl=(-24, -92, 16, 10))
    belly = ellipse_poly(0, -56, 34, 33)
    out += shaded(belly, BELLY, shift=(-2, -3), sw=3)
    out.append(path("M-10,-80 Q0,-74 10,-80", stroke=BELLY[2], sw=3))
    return out


def body_miner():
    out = shaded(BODY, FUR, hl=(-24, -94, 16, 8))
    # blue overalls: bib plus pants, following the body outline
    pants = band(BODY, -58, 0)
    bib = clip(rect_poly(-30, -84, 30, -56), BODY)
    out += shaded(pants + [], BLUE, hl=None)
    out += shaded(bib, BLUE, shift=(-2, -3), sw=3)
    for s in (-1, 1):
        strap = clip([(22 * s, -84), (30 * s, -84), (50 * s, -104), (42 * s, -108)], BODY)
        out.append(fillp(strap, BLUE[0]))
        out.append(inkp(strap, 3))
        out.append(circle(25 * s, -80, 4.5, fill=GOLD[0], stroke=INK, sw=2))
    out.append(rect(-14, -76, 28, 16, 4, fill=BLUE[2], stroke=INK, sw=3))   # pocket
    out.append(line(0, -52, 0, -16, stroke=BLUE[2], sw=3))
    out.append(rect(-42, -48, 84, 8, 3, fill=BLUE[2], op=0.5))
    return out


def body_pirate():
    out = shaded(BODY, WHITE, hl=(-24, -94, 16, 8))
    for y in range(-104, -10, 16):
        out.append(fillp(band(BODY, y, y + 8), RED[0]))
    out.append(inkp(BODY))
    for s in (-1, 1):
        vest = clip(sx(s, [(14, -112), (60, -112), (60, 0), (22, 0), (18, -40)]), BODY)
        out += shaded(vest, ("#6e3b2a", "#8e5540", "#4e2519"), shift=(-3, -4), sw=3)
    belt = band(BODY, -42, -30)
    out.append(fillp(belt, BLACK[2]))
    out.append(inkp(belt, 3))
    out.append(rect(-10, -44, 20, 16, 3, fill=GOLD[0], stroke=INK, sw=3))
    out.append(rect(-4, -40, 8, 8, 1, fill=BLACK[2]))
    return out


def body_astronaut():
    out = shaded(BODY, WHITE, hl=(-24, -94, 16, 9))
    stripe = band(BODY, -40, -32)
    out.append(fillp(stripe, "#ff7a2a"))
    out.append(rect(-26, -84, 52, 32, 8, fill="#c9c6c0", stroke=INK, sw=3))
    out.append(rect(-22, -80, 44, 24, 6, fill="#4a5566"))
    for i, col in enumerate(("#ff4d6a", "#ffc83a", "#36d27e")):
        out.append(circle(-12 + i * 12, -72, 4, fill=col, stroke=INK, sw=1.5))
    out.append(rect(-14, -63, 28, 4, 2, fill="#4fc3f7"))
    for s in (-1, 1):
        out.append(path(f"M{40 * s},-30 Q{44 * s},-22 {38 * s},-18", stroke=WHITE[2], sw=3))
    out.append(inkp(BODY))
    return out


def body_knight():
    out = shaded(BODY, METAL, hl=(-26, -90, 14, 16))
    out.append(path("M0,-110 L0,-20", stroke=METAL[2], sw=4))
    out.append(path("M-3,-108 L-3,-22", stroke=METAL[1], sw=2))
    # crest: gold-rimmed shield with a cross
    crest = "M-18,-86 L18,-86 L18,-64 Q18,-50 0,-42 Q-18,-50 -18,-64 Z"
    out.append(path(crest, fill=RED[0], stroke=INK, sw=3))
    out.append(path("M-13,-82 L13,-82 L13,-65 Q13,-54 0,-48 Q-13,-54 -13,-65 Z", stroke=GOLD[0], sw=3))
    out.append(line(0, -78, 0, -52, stroke=GOLD[0], sw=5))
    out.append(line(-9, -70, 9, -70, stroke=GOLD[0], sw=5))
    skirt = band(BODY, -32, 0)
    out.append(fillp(skirt, METAL[2]))
    for x in (-30, -10, 10, 30):
        out.append(line(x, -30, x * 1.05, -16, stroke=INK, sw=2, op=0.6))
    out.append(inkp(skirt, 3))
    belt = band(BODY, -36, -28)
    out.append(fillp(belt, LEATHER[0]))
    out.append(inkp(belt, 3))
    out.append(inkp(BODY))
    return out


def body_chef():
    out = shaded(BODY, WHITE, hl=(-24, -94, 16, 9))
    # double-breasted flap and buttons
    out.append(fillp(clip([(-6, -112), (40, -112), (40, 0), (-6, 0)], BODY), WHITE[2], op=0.45))
    out.append(line(-6, -100, -6, -18, stroke=INK, sw=3))
    for y in (-80, -60, -40):
        for x in (-20, 16):
            out.append(circle(x, y, 4, fill=WHITE[2], stroke=INK, sw=2))
    out.append(inkp(BODY))
    # neckerchief knot
    out.append(path("M-28,-108 Q0,-96 28,-108 Q30,-98 20,-94 Q0,-90 -20,-94 Q-30,-98 -28,-108 Z", fill=RED[0], stroke=INK, sw=3))
    out.append(path("M-6,-96 L6,-96 L12,-78 L0,-84 L-10,-78 Z", fill=RED[2], stroke=INK, sw=3))
    return out


# ------------------------------------------------------------------ back (default skin)

def back_default():
    # stubby pink tail peeking out at the side
    return [path("M44,-34 Q64,-36 72,-22 Q74,-14 66,-14 Q62,-24 44,-22 Z", fill=PAW[0], stroke=INK, sw=4),
            path("M52,-30 Q62,-30 66,-24", stroke=PAW[1], sw=3)]


def back_miner():
    out = back_default()
    # tool bag on the back with a pickaxe handle sticking out
    out.append(line(-36, -110, -70, -130, stroke=INK, sw=12))
    out.append(line(-36, -110, -70, -130, stroke=LEATHER[1], sw=6))
    out.append(path("M-84,-122 Q-72,-134 -56,-132 Q-64,-126 -66,-118 Z", fill=METAL[0], stroke=INK, sw=3))
    bag = [(-58, -100), (58, -100), (62, -60), (-62, -60)]
    out += shaded(bag, LEATHER, sw=4)
    return out


def back_pirate():
    out = []
    for s in (-1, 1):
        tail = sx(s, [(30, -70), (56, -60), (70, -10), (50, -8), (36, -30)])
        out += shaded(tail, ("#6e3b2a", "#8e5540", "#4e2519"))
        out.append(line(64 * s, -24, 54 * s, -12, stroke=GOLD[0], sw=3))
    return out


def back_astronaut():
    out = []
    for s in (-1, 1):
        tank = rect_poly(34 * s - 14, -118, 34 * s + 14, -40)
        tank = [(x, y) for x, y in tank]
        out.append(rect(34 * s - 15, -120, 30, 82, 14, fill=METAL[2], stroke=INK, sw=4))
        out.append(rect(34 * s - 10, -114, 18, 70, 9, fill=METAL[0]))
        out.append(rect(34 * s - 7, -110, 6, 56, 3, fill=METAL[1], op=0.9))
        out.append(rect(34 * s - 10, -128, 20, 12, 4, fill="#4a5566", stroke=INK, sw=3))
    return out


def back_chef():
    out = back_default()
    # apron bow peeking at the side
    for dy in (-8, 8):
        out.append(path(f"M-50,-48 Q-76,{-48 + dy * 3} -72,{-48 + dy * 2} Q-66,-48 -50,-48 Z", fill=WHITE[0], stroke=INK, sw=3))
    out.append(circle(-52, -48, 6, fill=WHITE[2], stroke=INK, sw=3))
    return out


def back_knight():
    cape = "M-46,-104 Q0,-96 46,-104 Q66,-60 78,-12 Q40,-4 0,-8 Q-40,-4 -78,-12 Q-66,-60 -46,-104 Z"
    return [path(cape, fill=RED[2], stroke=INK, sw=4),
            path("M-44,-98 Q-60,-60 -68,-18 Q-54,-16 -46,-20 Q-48,-60 -34,-98 Z", fill=RED[0]),
            path("M44,-98 Q60,-60 68,-18 Q54,-16 46,-20 Q48,-60 34,-98 Z", fill=RED[0]),
            path(cape, stroke=INK, sw=4)]


# ------------------------------------------------------------------ Globe (hands)

def paw(side, tones=FUR, claws=True):
    c = (66 * side, -60)
    mitt = ellipse_poly(c[0], c[1], 19, 18)
    out = []
    if claws:
        for i, dx in enumerate((-9, 0, 9)):
            x = c[0] + dx * side + 4 * side
            out.append(path(f"M{x - 4},{c[1] + 12} Q{x},{c[1] + 26} {x + 4},{c[1] + 12} Z", fill=CLAW, stroke=INK, sw=3))
    out += shaded(mitt, tones, hl=(c[0] - 6, c[1] - 8, 8, 5))
    out.append(ellipse(c[0] + 2 * side, c[1] + 3, 8, 6, fill=PAW[0], stroke=INK, sw=2))
    return out


def glove(side, tones, cuff, cuff_tones=None, detail=None):
    c = (66 * side, -60)
    cuff_tones = cuff_tones or tones
    out = []
    cuffp = ellipse_poly(c[0] - 10 * side, c[1] - 14, 14, 10)
    out += shaded(cuffp, cuff_tones, shift=(-2, -3), sw=3) if cuff else []
    mitt = ellipse_poly(c[0], c[1], 19, 18)
    out += shaded(mitt, tones, hl=(c[0] - 6, c[1] - 8, 8, 5))
    thumb = ellipse_poly(c[0] - 15 * side, c[1] + 2, 8, 7)
    out += shaded(thumb, tones, shift=(-2, -2), sw=3)
    for k in (-5, 5):
        out.append(line(c[0] + k + 2 * side, c[1] + 10, c[0] + k + 2 * side, c[1] + 16, stroke=INK, sw=2, op=0.6))
    if detail:
        out += detail(c, side)
    return out


def globe(costume, side):
    if costume == "default":
        return paw(side)
    if costume == "miner":
        return glove(side, LEATHER, True, ("#e0b486", "#f4d2aa", "#b88a5c"))
    if costume == "pirate":
        return glove(side, WHITE, True, RED, detail=lambda c, s: [circle(c[0] + 8 * s, c[1] - 6, 3.5, fill=GOLD[0], stroke=INK, sw=2)])
    if costume == "astronaut":
        return glove(side, WHITE, True, BLUE)
    if costume == "chef":
        return glove(side, RED, True, WHITE, detail=lambda c, s: [circle(c[0] + dx, c[1] + dy, 2.5, fill=WHITE[0])
                                                                  for dx, dy in ((-6, -4), (6, -4), (0, 6), (-10, 6), (10, 6))])
    if costume == "knight":
        return glove(side, METAL, True, METAL,
                     detail=lambda c, s: [path(f"M{c[0] - 14},{c[1] - 4} Q{c[0]},{c[1] - 12} {c[0] + 14},{c[1] - 4}", stroke=INK, sw=2, op=0.7),
                                          path(f"M{c[0] - 16},{c[1] + 4} Q{c[0]},{c[1] - 4} {c[0] + 16},{c[1] + 4}", stroke=INK, sw=2, op=0.7)])
    raise KeyError(costume)


# ------------------------------------------------------------------ Foot

def foot(costume, side):
    c = (26 * side, -12)
    out = []
    if costume == "default":
        f = ellipse_poly(c[0], c[1], 22, 13)
        out += shaded(f, PAW, hl=(c[0] - 6, c[1] - 6, 8, 4))
        for dx in (-10, 0, 10):
            x = c[0] + dx
            out.append(path(f"M{x - 4},{c[1] + 8} Q{x},{c[1] + 18} {x + 4},{c[1] + 8} Z", fill=CLAW, stroke=INK, sw=3))
        out.append(ellipse(c[0] + 2 * side, c[1] - 1, 7, 4, fill=PAW[2], op=0.7))
        return out
    tones, toe, sole = {
        "miner": (LEATHER, ("#e0b486", "#f4d2aa", "#b88a5c"), "#4a3222"),
        "pirate": (BLACK, GOLD, "#25202a"),
        "astronaut": (WHITE, BLUE, "#7b8b97"),
        "knight": (METAL, METAL, "#4a5566"),
        "chef": (BLACK, BLACK, "#25202a"),
    }[costume]
    tall = 22 if costume == "astronaut" else 14
    shaft = rect_poly(c[0] - 15, c[1] - tall - 8, c[0] + 15, c[1])
    shaft = clip(shaft, ellipse_poly(c[0], c[1] - tall / 2 - 4, 17, tall / 2 + 12))
    out += shaded(shaft, tones, shift=(-3, -3), sw=4)
    out.append(rect(c[0] - 24, c[1] + 4, 48, 8 if costume != "astronaut" else 11, 4, fill=sole, stroke=INK, sw=4))
    f = ellipse_poly(c[0], c[1] + 2, 23, 12)
    out += shaded(f, tones, hl=(c[0] - 7, c[1] - 3, 8, 4))
    if costume == "miner":
        out += shaded(ellipse_poly(c[0], c[1] + 5, 14, 7), toe, shift=(-2, -2), sw=3)
        for k in (-1, 1):
            out.append(line(c[0] - 6, c[1] - 12 + k * 4, c[0] + 6, c[1] - 12 + k * 4, stroke=INK, sw=2))
    elif costume == "pirate":
        out.append(rect(c[0] - 8, c[1] - 16, 16, 10, 2, fill=GOLD[0], stroke=INK, sw=3))
        out.append(rect(c[0] - 3, c[1] - 13, 6, 4, 1, fill=BLACK[2]))
    elif costume == "astronaut":
        out.append(rect(c[0] - 15, c[1] - 22, 30, 6, 3, fill=BLUE[0], stroke=INK, sw=2))
    elif costume == "knight":
        for k in (-6, 0):
            out.append(path(f"M{c[0] - 18},{c[1] + k} Q{c[0]},{c[1] + k - 8} {c[0] + 18},{c[1] + k}", stroke=INK, sw=2, op=0.7))
    return out


# ------------------------------------------------------------------ Drill

def drill(costume):
    cx = -72
    housing_tones, cone_tones, groove = {
        "default": (YELLOW, METAL, METAL[2]),
        "miner": (("#ff7a2a", "#ffb06b", "#c4430f"), METAL, METAL[2]),
        "pirate": (LEATHER, GOLD, GOLD[2]),
        "astronaut": (WHITE, ("#4fc3f7", "#b3ecff", "#1e7fc0"), "#1e7fc0"),
        "knight": (METAL, METAL, GOLD[0]),
        "chef": (RED, METAL, METAL[2]),
    }[costume]
    out = []
    # grip handle on top
    out.append(rect(cx - 9, -104, 18, 20, 6, fill=BLACK[0], stroke=INK, sw=4))
    # cone with spiral grooves, drawn as bands clipped to the cone
    cone = [(cx - 21, -48), (cx + 21, -48), (cx + 2, 36), (cx - 2, 36)]
    out.append(fillp(cone, cone_tones[2]))
    out.append(fillp(clip(move(cone, -4, 0), cone), cone_tones[0]))
    out.append(fillp(clip(rect_poly(cx - 16, -48, cx - 8, 30), cone), cone_tones[1], op=0.9))
    for k in range(6):
        y = -44 + k * 14
        g = clip([(cx - 30, y), (cx + 30, y + 10), (cx + 30, y + 15), (cx - 30, y + 5)], cone)
        out.append(fillp(g, groove, op=0.85))
    out.append(inkp(cone, 4))
    if costume == "astronaut":
        out.append(circle(cx, 34, 12, fill="url(#drillglow)"))
    housing = [(cx - 24, -88), (cx + 24, -88), (cx + 26, -50), (cx - 26, -50)]
    housing = clip(housing, ellipse_poly(cx, -69, 30, 26))
    out += shaded(housing, housing_tones, hl=(cx - 10, -80, 9, 5))
    collar = [(cx - 25, -54), (cx + 25, -54), (cx + 23, -44), (cx - 23, -44)]
    out += shaded(collar, METAL if costume != "knight" else GOLD, shift=(0, -2), sw=3)
    if costume == "default":
        out.append(circle(cx + 8, -72, 5, fill=RED[0], stroke=INK, sw=2))
    elif costume == "miner":
        for k in range(3):
            x = cx - 18 + k * 14
            out.append(poly(clip([(x, -86), (x + 7, -86), (x + 1, -56), (x - 6, -56)], housing), fill=INK, op=0.85))
    elif costume == "pirate":
        for y in (-80, -62):
            out.append(rect(cx - 25, y, 50, 5, 2, fill=GOLD[0], stroke=INK, sw=2))
    elif costume == "astronaut":
        out.append(rect(cx - 14, -80, 28, 12, 4, fill="#4a5566", stroke=INK, sw=2))
        out.append(rect(cx - 10, -77, 12, 6, 2, fill="#4fc3f7"))
        out.append(circle(cx + 7, -74, 2.5, fill="#36d27e"))
    elif costume == "chef":
        for k in range(3):
            out.append(circle(cx - 12 + k * 12, -76, 3, fill=WHITE[0]))
        out.append(circle(cx, -64, 3, fill=WHITE[0]))
    elif costume == "knight":
        guard = [(cx - 34, -52), (cx + 34, -52), (cx + 30, -44), (cx - 30, -44)]
        out += shaded(guard, GOLD, shift=(0, -2), sw=3)
        out.append(circle(cx, -70, 6, fill=RED[0], stroke=INK, sw=2))
    return out


# ------------------------------------------------------------------ assembly

COSTUMES = {
    "default": dict(head=head_default, body=body_default, back=back_default, face={}),
    "miner": dict(head=head_miner, body=body_miner, back=back_miner, face=dict(smudge=True)),
    "pirate": dict(head=head_pirate, body=body_pirate, back=back_pirate, face=dict(patch=True)),
    "astronaut": dict(head=head_astronaut, body=body_astronaut, back=back_astronaut, face={}),
    "knight": dict(head=head_knight, body=body_knight, back=back_knight, face=dict(brow=3)),
    "chef": dict(head=head_chef, body=body_chef, back=back_chef, face=dict(stache=True)),
}

GLOWS = [
    '<radialGradient id="lampglow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fff6c0" stop-opacity="0.9"/>'
    '<stop offset="1" stop-color="#ffe27d" stop-opacity="0"/></radialGradient>',
    '<radialGradient id="drillglow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#b3ecff" stop-opacity="0.9"/>'
    '<stop offset="1" stop-color="#4fc3f7" stop-opacity="0"/></radialGradient>',
]


def part_doc(part, body):
    vb = PARTS[part][0]
    needs = [g for g in GLOWS if f'id="{g.split(chr(34))[1]}"' in g and f"url(#{g.split(chr(34))[1]})" in "\n".join(body)]
    return document(vb[2], vb[3], [b for b in body if b], vb=vb, defs=needs or None)


def costume_parts(name):
    c = COSTUMES[name]
    parts = {
        "default": c["back"](),
        "Body": c["body"](),
        "Head": c["head"](),
        "Globe_L": globe(name, 1),
        "Globe_R": globe(name, -1),
        "Foot_L": foot(name, 1),
        "Foot_R": foot(name, -1),
        "Drill": drill(name),
    }
    faces = {"Face": face("normal", **c["face"]), "Face_hit": face("hit", **c["face"]),
             "Face_happy": face("happy", **c["face"])}
    return parts, faces


def assembled(parts, faces, face_name="Face"):
    """Whole character in rig space, for previews."""
    body = []
    for p in DRAW_ORDER:
        items = faces[face_name] if p == "Face" else parts[p]
        body += [i for i in items if i]
    body.insert(0, ellipse(0, 0, 62, 12, fill="#000000", op=0.25))
    return document(240, 330, body, vb=(-120, -285, 240, 330), defs=GLOWS)


def icon(parts, faces):
    """Whole character on a transparent square, for shop and list icons."""
    body = []
    for p in DRAW_ORDER:
        items = faces["Face"] if p == "Face" else parts[p]
        body += [i for i in items if i]
    return document(336, 336, body, vb=(-168, -292, 336, 336), defs=[g for g in GLOWS if "url(#" + g.split('"')[1] + ")" in "\n".join(body)] or None)


def main(preview_dir=None):
    for name in COSTUMES:
        parts, faces = costume_parts(name)
        write(f"UI/Sprites/Costume/costume_{name}.svg", icon(parts, faces))
        for p, body in parts.items():
            write(f"Char/Costume/{name}/{p}.svg", part_doc(p, body))
        for f, body in faces.items():
            write(f"Char/Costume/{name}/{f}.svg", part_doc("Face", body))
        if preview_dir:
            for f in faces:
                with open(os.path.join(preview_dir, f"{name}_{f}.svg"), "w") as fh:
                    fh.write(assembled(parts, faces, f))
    rig = {"space": "rig pixels at design size; origin on the ground between the feet; y down",
           "parts": {}, "bones": [], "draw_order": DRAW_ORDER}
    for p, (vb, pivot, bone) in PARTS.items():
        rig["parts"][p] = {"size": [vb[2], vb[3]], "viewBox_origin": [vb[0], vb[1]],
                           "pivot_px": [pivot[0] - vb[0], pivot[1] - vb[1]], "pivot_rig": list(pivot), "bone": bone}
    for name, parent, pos in BONES:
        rig["bones"].append({"name": name, "parent": parent, "rig": list(pos)})
    with open(os.path.join(os.path.dirname(__file__), "rig.json"), "w") as fh:
        json.dump(rig, fh, indent=1)


if __name__ == "__main__":
    import sys
    main(sys.argv[1] if len(sys.argv) > 1 else None)
