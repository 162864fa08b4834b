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

def paw(side, tones=FUR, claws=True, pad=PAW[0], claw=CLAW):
    c = (66 * side, -60)
    mitt = ellipse_poly(c[0], c[1], 19, 18)
    out = []
    if claws:
        for i, dx in enumerate((-9, 0, 9)):
            x = c[0] + dx * side + 4 * side
            out.append(path(f"M{x - 4},{c[1] + 12} Q{x},{c[1] + 26} {x + 4},{c[1] + 12} Z", fill=claw, stroke=INK, sw=3))
    out += shaded(mitt, tones, hl=(c[0] - 6, c[1] - 8, 8, 5))
    out.append(ellipse(c[0] + 2 * side, c[1] + 3, 8, 6, fill=pad, stroke=INK, sw=2))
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
    if "globe" in COSTUMES[costume]:
        return COSTUMES[costume]["globe"](side)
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

def bare_foot(side, tones=PAW, claw=CLAW, pad=PAW[2]):
    c = (26 * side, -12)
    out = []
    f = ellipse_poly(c[0], c[1], 22, 13)
    out += shaded(f, tones, hl=(c[0] - 6, c[1] - 6, 8, 4))
    for dx in (-10, 0, 10):
        x = c[0] + dx
        out.append(path(f"M{x - 4},{c[1] + 8} Q{x},{c[1] + 18} {x + 4},{c[1] + 8} Z", fill=claw, stroke=INK, sw=3))
    out.append(ellipse(c[0] + 2 * side, c[1] - 1, 7, 4, fill=pad, op=0.7))
    return out


def boot(side, tones, sole, tall=14, sole_h=8):
    """Shaft, sole and toe of a shoe or boot; returns the shapes and the
    foot centre for details."""
    c = (26 * side, -12)
    out = []
    shaft = rect_poly(c[0] - 15, c[1] - tall - 8, c[0] + 15, c[1])
    shaft = clip(shaft, ellipse_poly(c[0], c[1] - tall / 2 - 4, 17, tall / 2 + 12))
    out += shaded(shaft, tones, shift=(-3, -3), sw=4)
    out.append(rect(c[0] - 24, c[1] + 4, 48, sole_h, 4, fill=sole, stroke=INK, sw=4))
    f = ellipse_poly(c[0], c[1] + 2, 23, 12)
    out += shaded(f, tones, hl=(c[0] - 7, c[1] - 3, 8, 4))
    return out, c


def foot(costume, side):
    if "foot" in COSTUMES[costume]:
        return COSTUMES[costume]["foot"](side)
    if costume == "default":
        return bare_foot(side)
    tones, toe, sole = {
        "miner": (LEATHER, ("#e0b486", "#f4d2aa", "#b88a5c"), "#4a3222"),
        "pirate": (BLACK, GOLD, "#25202a"),
        "astronaut": (WHITE, BLUE, "#7b8b97"),
        "knight": (METAL, METAL, "#4a5566"),
        "chef": (BLACK, BLACK, "#25202a"),
    }[costume]
    tall = 22 if costume == "astronaut" else 14
    out, c = boot(side, tones, sole, tall, 8 if costume != "astronaut" else 11)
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

DRILL_X = -72


def drill_base(housing_tones, cone_tones, groove, collar=METAL, glow=None):
    """Grip, grooved cone, housing and collar of a drill; returns the shapes
    and the housing outline for details clipped to it."""
    cx = DRILL_X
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
    if glow:
        out.append(circle(cx, 34, 12, fill=f"url(#{glow})"))
    housing = [(cx - 24, -88), (cx + 24, -88), (cx + 26, -50), (cx - 26, -50)]
    housing = clip(housing, ellipse_poly(cx, -69, 30, 26))
    out += shaded(housing, housing_tones, hl=(cx - 10, -80, 9, 5))
    collar_p = [(cx - 25, -54), (cx + 25, -54), (cx + 23, -44), (cx - 23, -44)]
    out += shaded(collar_p, collar, shift=(0, -2), sw=3)
    return out, housing


def drill(costume):
    if "drill" in COSTUMES[costume]:
        return COSTUMES[costume]["drill"]()
    cx = DRILL_X
    housing_tones, cone_tones, groove = {
        "default": (YELLOW, METAL, METAL[2]),
        "miner": (("#ff7a2a", "#ffb06b", "#c4430f"), METAL, METAL[2]),
        "pirate": (LEATHER, GOLD, GOLD[2]),
        "astronaut": (WHITE, ("#4fc3f7", "#b3ecff", "#1e7fc0"), "#1e7fc0"),
        "knight": (METAL, METAL, GOLD[0]),
        "chef": (RED, METAL, METAL[2]),
    }[costume]
    out, housing = drill_base(housing_tones, cone_tones, groove, METAL if costume != "knight" else GOLD,
                              "drillglow" if costume == "astronaut" else None)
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


# ------------------------------------------------------------------ more looks
# Tobbin (the lead's hedgehog companion) and the later shop costumes. Each
# keeps the rig above; only the drawing inside the parts changes.

QUILL = ("#6b5242", "#8c705c", "#4a372b")
SAND = ("#e9c79b", "#f7e0bf", "#c99e6e")
SAND_PAW = ("#d9ae7e", "#ecc9a0", "#b08354")
GREEN = ("#5cc23c", "#8ee063", "#3a8a25")
NAVY = ("#434c7a", "#5f69a0", "#2c3152")
GUNMETAL = ("#8a95a3", "#c5ced8", "#5b6572")
DINO = ("#5cc23c", "#8ee063", "#3a8a25")
DINO_BELLY = ("#f6e27a", "#fff4b8", "#d4b445")
ORANGE = ("#ff7a2a", "#ffc46b", "#c4430f")
BONE = ("#e9dcc0", "#fff6e0", "#bfae8c")
STEEL = ("#7fa7c4", "#b3d4ea", "#557a96")
SCREEN = "#1d2a3a"
LED = ("#5ff0ff", "#e0fdff", "#1e9fc0")
PURPLE = ("#7a4fd0", "#a07ff0", "#52309a")
AMETHYST = ("#b48cff", "#e0ccff", "#6f45c8")
SNOW = ("#eef3fa", "#ffffff", "#bccbde")
ICE = ("#b3ecff", "#e6f9ff", "#74c5f7")
ROYAL = ("#d62f4f", "#ff6d86", "#8f1731")
CARROT = ("#ff8a2a", "#ffc46b", "#c4530f")
GEM_BLUE = "#4a86ff"


def round_rect_poly(x0, y0, x1, y1, r, n=8):
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -math.pi / 2), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, math.pi / 2),
                       (x0 + r, y0 + r, math.pi)):
        pts += [(cx + r * math.cos(a0 + math.pi / 2 * i / n), cy + r * math.sin(a0 + math.pi / 2 * i / n))
                for i in range(n + 1)]
    return pts


def star_poly(cx, cy, r_out, r_in, points=5, a0=-math.pi / 2):
    return [(cx + (r_out if i % 2 == 0 else r_in) * math.cos(a0 + math.pi * i / points),
             cy + (r_out if i % 2 == 0 else r_in) * math.sin(a0 + math.pi * i / points)) for i in range(2 * points)]


def star(cx, cy, r, tones=GOLD, sw=2.5):
    return poly(star_poly(cx, cy, r, r * 0.45), fill=tones[0], stroke=INK, sw=sw)


def spiky(cx, cy, rx_out, ry_out, rx_in, ry_in, n, a0, a1):
    """Zig-zag fan between two ellipses (quills, spikes), from angle a0 to a1."""
    pts = []
    for i in range(2 * n + 1):
        a = a0 + (a1 - a0) * i / (2 * n)
        big = i % 2 == 1
        pts.append((cx + (rx_out if big else rx_in) * math.cos(a), cy + (ry_out if big else ry_in) * math.sin(a)))
    return pts


def quills(cx, cy, rx_out, ry_out, rx_in, ry_in, n, a0, a1, tones=QUILL):
    """Two-tone spiky fan; spiky() is concave, so the light tone is a smaller
    fan nudged up-left rather than a clipped copy."""
    fan = spiky(cx, cy, rx_out, ry_out, rx_in, ry_in, n, a0, a1)
    inner = spiky(cx - 3, cy - 4, rx_out - 10, ry_out - 10, rx_in - 6, ry_in - 6, n, a0, a1)
    out = [fillp(fan, tones[2]), fillp(inner, tones[0])]
    for i in range(1, 2 * n, 2):   # a light streak on every other quill
        if i % 4 == 1:
            a = a0 + (a1 - a0) * i / (2 * n)
            r0, r1 = 0.72, 0.9
            out.append(line(cx + rx_in * r0 * math.cos(a) / 0.8, cy + ry_in * r0 * math.sin(a) / 0.8,
                            cx + rx_out * r1 * math.cos(a), cy + ry_out * r1 * math.sin(a), stroke=tones[1], sw=3))
    out.append(inkp(fan))
    return out


def cape(tones, lining=None):
    shape = "M-46,-104 Q0,-96 46,-104 Q66,-60 78,-12 Q40,-4 0,-8 Q-40,-4 -78,-12 Q-66,-60 -46,-104 Z"
    lining = lining or tones[0]
    return [path(shape, fill=tones[2], stroke=INK, sw=4),
            path("M-44,-98 Q-60,-60 -68,-18 Q-54,-16 -46,-20 Q-48,-60 -34,-98 Z", fill=lining),
            path("M44,-98 Q60,-60 68,-18 Q54,-16 46,-20 Q48,-60 34,-98 Z", fill=lining),
            path(shape, stroke=INK, sw=4)]


def cuffed_paw(side, cuff_tones, tones=FUR):
    c = (66 * side, -60)
    out = shaded(ellipse_poly(c[0] - 10 * side, c[1] - 14, 15, 11), cuff_tones, shift=(-2, -3), sw=3)
    return out + paw(side, tones)


# --- Tobbin, the hedgehog --------------------------------------------------

def head_tobbin():
    out = []
    out += quills(0, -150, 90, 98, 62, 66, 9, math.pi * 0.93, math.pi * 2.07)
    for s in (-1, 1):   # round ears between the quills
        e = ellipse_poly(60 * s, -174, 14, 13)
        out += shaded(e, SAND, hl=None)
        out.append(fillp(ellipse_poly(60 * s, -173, 7, 7), NOSE, op=0.7))
    out += shaded(HEAD, QUILL, hl=(-22, -186, 20, 9))
    mask = clip(ellipse_poly(0, -130, 54, 44), HEAD)
    out += shaded(mask, SAND, shift=(-3, -4), hl=(-22, -150, 14, 8), sw=3)
    # quill points dipping into the face, and a few lighter quill strokes
    for x in (-18, 0, 18):
        out.append(path(f"M{x - 11},-178 L{x},-160 L{x + 11},-178 Z", fill=QUILL[0], stroke=INK, sw=3))
    out.append(fillp(clip(band(HEAD, -200, -177), ellipse_poly(0, -160, 56, 60)), QUILL[0]))
    for x, y in ((-36, -196), (-12, -204), (14, -202), (38, -194)):
        out.append(line(x - 4, y + 8, x + 4, y - 8, stroke=QUILL[1], sw=3))
    out.append(inkp(HEAD))
    return out


def face_tobbin(kind):
    out = []
    cheek_op = 0.75 if kind == "happy" else 0.5
    for s in (-1, 1):
        out.append(ellipse(40 * s, -130, 10, 6.5, fill=NOSE, op=cheek_op))
    out.append(ellipse(0, -124, 24, 17, fill=SAND[1], stroke=INK, sw=3))
    out += mouth(kind)
    # a big shiny button nose on a pointy snout
    out.append(ellipse(0, -134, 13, 10, fill=INK, stroke=INK, sw=2))
    out.append(ellipse(-4, -137, 5, 3, fill="#ffffff", op=0.9))
    for s in (-1, 1):
        x, y = 22 * s, -150
        if kind == "normal":
            out.append(circle(x, y, 9, fill=INK))
            out.append(circle(x - 3, y - 3.5, 3.4, fill="#ffffff"))
        elif kind == "hit":
            out.append(polyline([(x + 9 * s, y - 8), (x - 7 * s, y), (x + 9 * s, y + 8)], stroke=INK, sw=5))
        else:
            out.append(path(f"M{x - 10},{y + 3} Q{x},{y - 13} {x + 10},{y + 3}", stroke=INK, sw=5))
    return out


def body_tobbin():
    out = shaded(BODY, QUILL, hl=(-24, -92, 16, 10))
    belly = ellipse_poly(0, -54, 36, 36)
    out += shaded(belly, SAND, shift=(-2, -3), sw=3)
    # green scarf with one end hanging down the front
    scarf = band(BODY, -112, -94)
    out.append(fillp(scarf, GREEN[0]))
    out.append(fillp(band(BODY, -100, -94), GREEN[2]))
    out.append(inkp(scarf, 3))
    end = [(14, -98), (32, -98), (34, -56), (26, -60), (20, -54), (14, -58)]
    out += shaded(end, GREEN, shift=(-2, -3), sw=3)
    out.append(line(18, -84, 30, -84, stroke=GREEN[1], sw=3))
    out.append(line(18, -72, 30, -72, stroke=GREEN[1], sw=3))
    return out


def back_tobbin():
    out = quills(0, -66, 84, 70, 56, 46, 11, math.pi * 0.9, math.pi * 2.1)
    out.append(path("M40,-26 Q56,-24 62,-14 Q52,-10 42,-16 Z", fill=SAND_PAW[0], stroke=INK, sw=3))
    return out


def drill_tobbin():
    out, housing = drill_base(GREEN, METAL, METAL[2])
    cx = DRILL_X
    out.append(poly(star_poly(cx + 2, -70, 9, 4), fill="#fff6e0", stroke=INK, sw=2))
    return out


# --- Ninja -------------------------------------------------------------------

def head_ninja():
    out = head_base(tones=NAVY, tuft=False)
    slot = band(HEAD, -174, -134)
    out.append(fillp(slot, FUR[2]))
    out.append(fillp(clip(move(slot, -3, -3), slot), FUR[0]))
    out.append(inkp(slot, 3))
    out.append(path("M-30,-120 Q0,-112 30,-120", stroke=NAVY[2], sw=3))
    hb = band(HEAD, -196, -180)
    out.append(fillp(hb, RED[0]))
    out.append(fillp(band(HEAD, -184, -180), RED[2]))
    out.append(inkp(hb, 3))
    out.append(rect(-9, -196, 18, 15, 3, fill=METAL[0], stroke=INK, sw=2.5))
    out.append(line(-4, -188, 4, -188, stroke=INK, sw=2))
    # knot at the side with two tails flying out
    out.append(path("M58,-194 Q78,-204 86,-196 Q76,-192 70,-188 Q84,-184 86,-172 Q72,-176 60,-182 Z",
                    fill=RED[0], stroke=INK, sw=3))
    out.append(circle(60, -188, 6, fill=RED[2], stroke=INK, sw=3))
    return out


def face_ninja(kind):
    out = []
    for s in (-1, 1):
        out.append(ellipse(42 * s, -142, 8, 4.5, fill=NOSE, op=0.7 if kind == "happy" else 0.45))
    # the nose makes a bump in the mask
    out.append(ellipse(0, -126, 15, 9, fill=NAVY[1], stroke=INK, sw=2.5))
    out.append(ellipse(-4, -128, 5, 3, fill="#7a84b4"))
    if kind == "hit":
        out.append(path("M-12,-110 Q-6,-116 0,-110 Q6,-116 12,-110", stroke=NAVY[2], sw=3))
        out.append(path("M48,-172 Q55,-160 48,-155 Q41,-160 48,-172 Z", fill="#74c5f7", stroke=INK, sw=2))
    elif kind == "happy":
        out.append(path("M-12,-114 Q0,-106 12,-114", stroke=NAVY[2], sw=3))
    out += eyes(kind, brow=4 if kind == "normal" else None)
    return out


def body_ninja():
    out = shaded(BODY, NAVY, hl=(-24, -94, 16, 8))
    for s in (-1, 1):  # wrapped collar crossing over the chest
        lap = clip(sx(s, [(-30, -112), (-14, -112), (8, -62), (-4, -56)]), BODY)
        out.append(fillp(lap, NAVY[1]))
        out.append(inkp(lap, 3))
    out.append(fillp(clip([(-13, -112), (13, -112), (0, -84)], BODY), FUR[0]))
    sash = band(BODY, -50, -36)
    out.append(fillp(sash, RED[0]))
    out.append(fillp(band(BODY, -40, -36), RED[2]))
    out.append(inkp(sash, 3))
    out.append(path("M-26,-42 Q-34,-28 -30,-16 L-22,-20 Q-24,-30 -18,-40 Z", fill=RED[0], stroke=INK, sw=3))
    out.append(circle(-22, -43, 6, fill=RED[2], stroke=INK, sw=3))
    out.append(inkp(BODY))
    return out


def back_ninja():
    # a short sword slung across the back: hilt over the right shoulder
    out = [line(60, -128, -62, -20, stroke=INK, sw=16), line(60, -128, -62, -20, stroke=BLACK[0], sw=10),
           line(58, -126, -60, -22, stroke=BLACK[1], sw=3)]
    out.append(line(66, -134, 84, -150, stroke=INK, sw=13))
    out.append(line(66, -134, 84, -150, stroke=RED[0], sw=7))
    for k in (0.3, 0.65):
        x, y = 66 + 18 * k, -134 - 16 * k
        out.append(line(x - 4, y - 4, x + 4, y + 4, stroke=INK, sw=2))
    out.append(ellipse(62, -130, 12, 6, fill=GOLD[0], stroke=INK, sw=3))
    return out


def ninja_foot(side):
    # split-toe boots
    out, c = boot(side, NAVY, BLACK[2], 16)
    out.append(line(c[0] + 6 * side, c[1] - 6, c[0] + 6 * side, c[1] + 8, stroke=INK, sw=3))
    out.append(rect(c[0] - 15, c[1] - 24, 30, 6, 3, fill=GUNMETAL[0], stroke=INK, sw=2))
    return out


def drill_ninja():
    out, housing = drill_base(BLACK, GUNMETAL, GUNMETAL[2], collar=RED)
    cx = DRILL_X
    out.append(poly(star_poly(cx, -70, 11, 4, 4, 0), fill=METAL[1], stroke=INK, sw=2))
    out.append(circle(cx, -70, 2.5, fill=BLACK[2]))
    return out


# --- Dino suit ---------------------------------------------------------------

def head_dino():
    out = []
    for x, h in ((-20, 22), (0, 30), (20, 22)):   # back spikes over the top
        out.append(poly([(x - 11, -218), (x, -218 - h), (x + 11, -218)], fill=ORANGE[0], stroke=INK, sw=3))
    hood = ellipse_poly(0, -152, 78, 74)
    out += shaded(hood, DINO, hl=(-30, -196, 22, 12))
    for s in (-1, 1):   # the dino's eyes bulge out of the hood
        out.append(circle(34 * s, -214, 15, fill="#ffffff", stroke=INK, sw=4))
        out.append(circle(36 * s, -212, 7, fill=INK))
        out.append(circle(34 * s, -215, 2.5, fill="#ffffff"))
        out.append(ellipse(10 * s, -188, 3, 2.2, fill=DINO[2]))
        out.append(ellipse(60 * s, -162, 7, 9, fill=DINO[1], op=0.8))
    # Quibster looks out of the open mouth
    opening = ellipse_poly(0, -136, 57, 40)
    out += shaded(opening, FUR, shift=(-3, -4), sw=4)
    for i in range(7):
        x = -42 + i * 14
        y = -136 - 40 * math.sqrt(max(0.0, 1 - (x / 57) ** 2)) + 2
        out.append(poly([(x - 5, y - 1), (x + 5, y - 1), (x, y + 8)], fill="#ffffff", stroke=INK, sw=2.5))
    for x in (-36, 36):
        y = -136 + 40 * math.sqrt(1 - (x / 57) ** 2) - 2
        out.append(poly([(x - 6, y + 1), (x + 6, y + 1), (x, y - 9)], fill="#ffffff", stroke=INK, sw=2.5))
    return out


def body_dino():
    out = shaded(BODY, DINO, hl=(-24, -92, 16, 10))
    belly = ellipse_poly(0, -56, 32, 38)
    out += shaded(belly, DINO_BELLY, shift=(-2, -3), sw=3)
    for y in (-76, -62, -48, -34):
        w = 30 * math.sqrt(max(0.0, 1 - ((y + 56) / 38) ** 2))
        out.append(path(f"M{-w:.1f},{y} Q0,{y + 5} {w:.1f},{y}", stroke=DINO_BELLY[2], sw=3))
    return out


def back_dino():
    tail = "M34,-48 Q62,-50 76,-36 Q86,-26 86,-6 Q74,-14 58,-14 Q40,-14 32,-24 Z"
    out = []
    for x, y in ((56, -46), (70, -40), (80, -28)):
        out.append(poly([(x - 8, y + 4), (x + 2, y - 12), (x + 8, y + 6)], fill=ORANGE[0], stroke=INK, sw=3))
    out.append(path(tail, fill=DINO[0], stroke=INK, sw=4))
    out.append(path("M44,-42 Q64,-42 74,-30", stroke=DINO[1], sw=5))
    out.append(path("M40,-20 Q60,-20 78,-12", stroke=DINO[2], sw=4))
    out.append(path(tail, stroke=INK, sw=4))
    return out


def drill_dino():
    out, housing = drill_base(ORANGE, BONE, BONE[2], collar=DINO)
    cx = DRILL_X
    for x, y, rr in ((cx - 10, -76, 5), (cx + 8, -66, 4), (cx + 12, -80, 3)):
        out.append(circle(x, y, rr, fill=ORANGE[2]))
    return out


# --- Robo driller --------------------------------------------------------------

def head_robot():
    out = [line(0, -206, 0, -242, stroke=INK, sw=9), line(0, -206, 0, -242, stroke=METAL[0], sw=4),
           circle(0, -248, 22, fill="url(#beaconglow)"),
           circle(0, -248, 10, fill=RED[0], stroke=INK, sw=3), circle(-3, -251, 3, fill=RED[1])]
    for s in (-1, 1):   # ear bolts
        out += shaded(round_rect_poly(64 * s - 10, -172, 64 * s + 10, -128, 6), ORANGE, shift=(-2, -3), sw=4)
        out.append(line(64 * s - 6, -150, 64 * s + 6, -150, stroke=INK, sw=2))
    shell = round_rect_poly(-66, -212, 66, -96, 28)
    out += shaded(shell, STEEL, hl=(-30, -196, 20, 8))
    out.append(rect(-24, -214, 48, 10, 4, fill=STEEL[2], stroke=INK, sw=3))
    out.append(rect(-52, -180, 104, 76, 18, fill=SCREEN, stroke=INK, sw=4))
    out.append(path("M-40,-168 Q-30,-174 -16,-174", stroke="#ffffff", sw=4, op=0.3))
    for x, y in ((-56, -196), (56, -196), (-58, -108), (58, -108)):
        out.append(circle(x, y, 3.5, fill=STEEL[1], stroke=INK, sw=2))
    return out


def led(d, sw=5):
    return [path(d, stroke=LED[2], sw=sw + 5, op=0.45), path(d, stroke=LED[0], sw=sw), path(d, stroke=LED[1], sw=1.5)]


def face_robot(kind):
    out = []
    for s in (-1, 1):
        out.append(rect(40 * s - 6, -132, 12, 6, 3, fill=NOSE, op=0.8 if kind == "happy" else 0.55))
        x, y = 24 * s, -150
        if kind == "normal":
            out.append(rect(x - 9, y - 12, 18, 24, 8, fill=LED[2], op=0.5))
            out.append(rect(x - 7, y - 10, 14, 20, 6, fill=LED[0]))
            out.append(rect(x - 4, y - 7, 5, 7, 2, fill=LED[1]))
        elif kind == "hit":
            out += led(f"M{x - 7},{y - 7} L{x + 7},{y + 7} M{x + 7},{y - 7} L{x - 7},{y + 7}")
        else:
            out += led(f"M{x - 10},{y + 4} Q{x},{y - 12} {x + 10},{y + 4}")
    if kind == "normal":
        out += led("M-14,-122 Q0,-114 14,-122", 4)
    elif kind == "hit":
        out += led("M-14,-118 L-7,-124 L0,-118 L7,-124 L14,-118", 4)
        out.append(path("M46,-174 Q53,-162 46,-157 Q39,-162 46,-174 Z", fill="#74c5f7", stroke=INK, sw=2))
    else:
        out.append(path("M-16,-124 Q0,-104 16,-124 Z", fill=LED[0], stroke=LED[2], sw=2))
    return out


def body_robot():
    shell = round_rect_poly(-52, -110, 52, -16, 24)
    out = shaded(shell, STEEL, hl=(-26, -92, 14, 10))
    out.append(rect(-30, -90, 60, 40, 8, fill=STEEL[2], stroke=INK, sw=3))
    out.append(path("M-12,-78 Q-12,-86 -6,-86 Q0,-86 0,-80 Q0,-86 6,-86 Q12,-86 12,-78 Q12,-70 0,-62 Q-12,-70 -12,-78 Z",
                    fill=RED[0], stroke=INK, sw=2.5))
    out.append(circle(-5, -80, 2.5, fill=RED[1]))
    for i, col in enumerate((GREEN[0], YELLOW[0], ORANGE[0])):
        out.append(rect(-24 + i * 18, -58, 12, 5, 2, fill=col))
    belt = clip(rect_poly(-60, -36, 60, -26), shell)
    out.append(fillp(belt, "#39414f"))
    for x in range(-44, 48, 16):
        out.append(poly(clip([(x, -36), (x + 8, -36), (x + 2, -26), (x - 6, -26)], belt), fill=YELLOW[0]))
    out.append(inkp(belt, 3))
    for x, y in ((-42, -98), (42, -98)):
        out.append(circle(x, y, 3.5, fill=STEEL[1], stroke=INK, sw=2))
    out.append(inkp(shell))
    return out


def back_robot():
    # wind-up key on the back, peeking out at the side
    out = [rect(40, -32, 30, 12, 3, fill=GOLD[2], stroke=INK, sw=3)]
    for dy in (-12, 12):
        out += shaded(ellipse_poly(78, -26 + dy, 10, 12), GOLD, shift=(-2, -3), sw=4)
    out.append(circle(72, -26, 6, fill=GOLD[0], stroke=INK, sw=3))
    return out


def drill_robot():
    out, housing = drill_base(STEEL, METAL, ORANGE[0], collar=ORANGE)
    cx = DRILL_X
    out.append(poly([(cx + 3, -84), (cx - 8, -68), (cx, -68), (cx - 4, -56), (cx + 9, -74), (cx + 1, -74)],
                    fill=YELLOW[0], stroke=INK, sw=2))
    return out


def globe_robot(side):
    return glove(side, STEEL, True, ORANGE, detail=lambda c, s: [circle(c[0] + 6 * s, c[1] - 6, 3, fill=STEEL[1], stroke=INK, sw=2)])


def foot_robot(side):
    out, c = boot(side, STEEL, "#39414f", 16)
    out.append(rect(c[0] - 15, c[1] - 16, 30, 6, 3, fill=ORANGE[0], stroke=INK, sw=2))
    return out


# --- Little wizard -----------------------------------------------------------

def head_wizard():
    out = head_base(tuft=False)
    cone = bezier_loop((-50, -190), [((-40, -220), (-10, -250), (10, -266)), ((24, -240), (40, -214), (50, -190))], 16)
    cone += [(50, -190)]
    out += shaded(cone, PURPLE, hl=(-22, -212, 6, 12), hl_op=0.6)
    tip = [(4, -262), (16, -270), (36, -262), (52, -248), (40, -250), (20, -256)]
    out.append(path(smooth_closed(tip), fill=PURPLE[0], stroke=INK, sw=4))
    out.append(circle(52, -246, 8, fill=GOLD[0], stroke=INK, sw=3))
    brim = ellipse_poly(0, -188, 82, 14)
    out += shaded(brim, PURPLE, shift=(0, -3))
    band_ = clip(rect_poly(-60, -206, 60, -194), cone)
    out.append(fillp(band_, GOLD[0]))
    out.append(inkp(band_, 3))
    out.append(star(-16, -226, 9))
    out.append(star(22, -216, 6))
    out.append(circle(6, -244, 7, fill=GOLD[0], stroke=INK, sw=2.5))
    out.append(circle(10, -247, 6, fill=PURPLE[0]))
    return out


def face_wizard(kind):
    out = face(kind)
    for s in (-1, 1):   # bushy white eyebrows
        out.append(path(f"M{10 * s},-166 Q{14 * s},-178 {26 * s},-176 Q{40 * s},-178 {46 * s},-164 "
                        f"Q{38 * s},-170 {30 * s},-166 Q{20 * s},-170 {10 * s},-166 Z",
                        fill="#ffffff", stroke=INK, sw=2.5))
    return out


def body_wizard():
    out = shaded(BODY, PURPLE, hl=(-24, -94, 16, 8))
    for x, y, rr in ((-34, -40, 6), (32, -64, 5), (-30, -78, 4), (36, -30, 4)):
        out.append(star(x, y, rr, sw=2))
    belt = band(BODY, -40, -30)
    out.append(fillp(belt, GOLD[0]))
    out.append(inkp(belt, 3))
    out.append(path("M8,-32 Q12,-18 8,-10 M14,-32 Q20,-20 18,-12", stroke=GOLD[2], sw=3))
    # long white beard down the chest (its top hides under the head)
    beard = [(-34, -112), (34, -112), (30, -78), (18, -56), (0, -44), (-18, -56), (-30, -78)]
    out.append(path(smooth_closed(beard), fill=WHITE[2], stroke=INK, sw=4))
    out.append(f'<path d="{smooth_closed(beard)}" fill="{WHITE[0]}" transform="translate(-2,-4) scale(0.96)"/>')
    out.append(path("M-12,-90 Q-8,-70 -2,-60 M10,-92 Q10,-74 6,-64", stroke=WHITE[2], sw=3))
    out.append(path(smooth_closed(beard), stroke=INK, sw=4))
    return out


def back_wizard():
    out = cape(PURPLE, lining="#3d2a7a")
    for x, y in ((-58, -40), (60, -30), (-50, -76)):
        out.append(star(x, y, 5, sw=2))
    return out


def foot_wizard(side):
    out, c = boot(side, PURPLE, "#3d2a7a", 10)
    out.append(path(f"M{c[0] + 14 * side},{c[1] - 4} Q{c[0] + 34 * side},{c[1] - 8} {c[0] + 28 * side},{c[1] - 22}",
                    stroke=INK, sw=8))
    out.append(path(f"M{c[0] + 14 * side},{c[1] - 4} Q{c[0] + 34 * side},{c[1] - 8} {c[0] + 28 * side},{c[1] - 22}",
                    stroke=PURPLE[0], sw=4))
    out.append(circle(c[0] + 27 * side, c[1] - 24, 4.5, fill=GOLD[0], stroke=INK, sw=2))
    return out


def drill_wizard():
    out, housing = drill_base(PURPLE, AMETHYST, AMETHYST[2], collar=GOLD, glow="wandglow")
    cx = DRILL_X
    out.append(star(cx + 2, -70, 9))
    return out


# --- Snowman -----------------------------------------------------------------

def head_snowman():
    out = shaded(HEAD, SNOW, hl=(-22, -182, 22, 12))
    for x, y in ((-40, -120), (46, -176), (-50, -170)):
        out.append(circle(x, y, 3, fill=SNOW[2]))
    out.append(ellipse(0, -198, 64, 11, fill=BLACK[2], stroke=INK, sw=4))
    crown = round_rect_poly(-40, -262, 40, -198, 6)
    out += shaded(crown, BLACK)
    out.append(rect(-30, -254, 8, 30, 4, fill=BLACK[1], op=0.8))
    hb = clip(rect_poly(-60, -216, 60, -202), crown)
    out.append(fillp(hb, RED[0]))
    out.append(inkp(hb, 3))
    for s in (-1, 1):
        out.append(path(f"M{24 + 2 * s},-209 Q{24 + 12 * s},-224 {24 + 22 * s},-214 Q{24 + 12 * s},-204 {24 + 2 * s},-209 Z",
                        fill=GREEN[0], stroke=INK, sw=2.5))
    for x, y in ((20, -208), (28, -206), (24, -214)):
        out.append(circle(x, y, 3.5, fill=RED[0], stroke=INK, sw=2))
    return out


def face_snowman(kind):
    out = []
    for s in (-1, 1):
        out.append(ellipse(42 * s, -130, 10, 6.5, fill=NOSE, op=0.75 if kind == "happy" else 0.55))
    if kind == "normal":
        dots = [(-18, -118), (-9, -113), (0, -111), (9, -113), (18, -118)]
    elif kind == "hit":
        dots = [(0, -120), (-7, -113), (7, -113), (0, -106)]
        out.append(path("M48,-172 Q55,-160 48,-155 Q41,-160 48,-172 Z", fill="#74c5f7", stroke=INK, sw=2))
    else:
        out.append(path("M-20,-122 Q0,-118 20,-122 Q16,-104 0,-104 Q-16,-104 -20,-122 Z", fill=INK))
        dots = []
    for x, y in dots:
        out.append(circle(x, y, 3.5, fill=INK))
    carrot = [(-8, -140), (6, -140), (34, -128), (6, -128), (-8, -130)]
    out.append(path(smooth_closed(carrot), fill=CARROT[0], stroke=INK, sw=3))
    out.append(line(8, -136, 12, -132, stroke=CARROT[2], sw=2))
    out.append(line(18, -134, 20, -131, stroke=CARROT[2], sw=2))
    out += eyes(kind)
    return out


def body_snowman():
    out = shaded(BODY, SNOW, hl=(-24, -90, 16, 10))
    for y in (-80, -58, -36):
        out.append(circle(0, y, 5.5, fill=BLACK[2], stroke=INK, sw=2))
        out.append(circle(-1.5, y - 1.5, 1.5, fill=BLACK[1]))
    scarf = band(BODY, -112, -92)
    out.append(fillp(scarf, RED[0]))
    for x in range(-48, 56, 16):
        out.append(fillp(clip(rect_poly(x, -112, x + 7, -92), scarf), GREEN[0]))
    out.append(fillp(band(BODY, -96, -92), RED[2], op=0.6))
    out.append(inkp(scarf, 3))
    end = [(18, -96), (36, -96), (40, -58), (20, -60)]
    out.append(fillp(end, RED[0]))
    for y in (-88, -74):
        out.append(fillp(clip(rect_poly(0, y, 60, y + 6), end), GREEN[0]))
    out.append(inkp(end, 3))
    for x in (24, 30, 36):
        out.append(line(x, -59, x, -52, stroke=RED[2], sw=3))
    return out


def back_snowman():
    # scarf tail fluttering out behind
    out = []
    tail = [(36, -108), (62, -112), (86, -96), (80, -84), (58, -94), (34, -92)]
    out.append(path(smooth_closed(tail), fill=RED[0], stroke=INK, sw=4))
    out.append(path("M52,-108 Q58,-100 56,-94 M70,-104 Q74,-96 72,-90", stroke=GREEN[0], sw=5))
    out.append(path(smooth_closed(tail), stroke=INK, sw=4))
    return out


def globe_snowman(side):
    return glove(side, GREEN, True, WHITE,
                 detail=lambda c, s: [path(f"M{c[0] - 8},{c[1] - 4} L{c[0] - 3},{c[1] + 2} L{c[0] + 2},{c[1] - 4} L{c[0] + 7},{c[1] + 2}",
                                           stroke=GREEN[1], sw=2.5)])


def foot_snowman(side):
    out, c = boot(side, LEATHER, "#4a3222", 14)
    out.append(path(smooth_closed([(c[0] - 18, c[1] - 24), (c[0], c[1] - 32), (c[0] + 18, c[1] - 24),
                                   (c[0] + 18, c[1] - 16), (c[0], c[1] - 12), (c[0] - 18, c[1] - 16)]),
                    fill=WHITE[0], stroke=INK, sw=3))
    return out


def drill_snowman():
    out, housing = drill_base(WHITE, ICE, "#4fc3f7", collar=RED)
    cx = DRILL_X
    for k in range(-2, 3):
        x = cx + k * 16
        out.append(poly(clip([(x - 4, -90), (x + 4, -90), (x + 18, -48), (x + 10, -48)], housing), fill=RED[0]))
    out.append(inkp(housing))
    return out


# --- Gold king ---------------------------------------------------------------

def head_goldking():
    out = head_base(tuft=False)
    cap = bezier_loop((-42, -200), [((-42, -236), (-16, -246), (0, -246)), ((16, -246), (42, -236), (42, -200))], 16)
    cap += [(42, -200)]
    out += shaded(cap, ROYAL, hl=(-16, -232, 10, 6))
    pts = [(-52, -178), (-52, -222), (-34, -204), (-18, -238), (0, -210), (18, -238), (34, -204), (52, -222), (52, -178)]
    out += shaded(pts, GOLD, hl=(-30, -206, 14, 10))
    for x, y in ((-52, -226), (-18, -242), (18, -242), (52, -226), (0, -214)):
        out.append(circle(x, y, 6, fill=GOLD[0], stroke=INK, sw=3))
        out.append(circle(x - 2, y - 2, 2, fill=GOLD[1]))
    rim = [(-56, -196), (56, -196), (56, -178), (-56, -178)]
    out += shaded(rim, GOLD, shift=(0, -3))
    for x, col in ((-30, GEM_BLUE), (0, ROYAL[0]), (30, GREEN[0])):
        out.append(ellipse(x, -187, 7, 6, fill=col, stroke=INK, sw=2.5))
        out.append(circle(x - 2, -189, 2, fill="#ffffff", op=0.8))
    return out


def ermine(shape, spots):
    out = shaded(shape, WHITE, shift=(-2, -3), sw=3)
    for x, y in spots:
        out.append(path(f"M{x},{y - 5} Q{x + 3},{y} {x},{y + 5} Q{x - 3},{y} {x},{y - 5} Z", fill=INK))
    return out


def body_goldking():
    out = shaded(BODY, ROYAL, hl=(-24, -94, 16, 8))
    strip = clip(rect_poly(-14, -120, 14, 0), BODY)
    out += ermine(strip, [(-6, -88), (6, -68), (-6, -48), (6, -28)])
    belt = band(BODY, -44, -34)
    out.append(fillp(belt, GOLD[0]))
    out.append(inkp(belt, 3))
    # gold chain with a medallion
    out.append(path("M-36,-104 Q-20,-80 0,-78 Q20,-80 36,-104", stroke=INK, sw=7))
    out.append(path("M-36,-104 Q-20,-80 0,-78 Q20,-80 36,-104", stroke=GOLD[0], sw=3.5))
    out.append(circle(0, -74, 11, fill=GOLD[0], stroke=INK, sw=3))
    out.append(circle(0, -74, 5, fill=ROYAL[0], stroke=INK, sw=2))
    out.append(inkp(BODY))
    return out


def back_goldking():
    out = cape(ROYAL)
    hem = "M-78,-12 Q-40,-4 0,-8 Q40,-4 78,-12 L80,-2 Q40,6 0,2 Q-40,6 -80,-2 Z"
    out.append(path(hem, fill=WHITE[0], stroke=INK, sw=3))
    for x in (-60, -30, 0, 30, 60):
        out.append(path(f"M{x},-6 Q{x + 3},-1 {x},4 Q{x - 3},-1 {x},-6 Z", fill=INK))
    # fluffy ermine collar standing up behind the head
    for s in (-1, 1):
        out += ermine(sx(s, [(20, -102), (58, -126), (76, -108), (64, -92), (40, -94)]), [(52 * s, -110)])
    return out


def globe_goldking(side):
    return glove(side, WHITE, True, GOLD, detail=lambda c, s: [circle(c[0] + 10 * s, c[1] + 4, 4, fill=ROYAL[0], stroke=INK, sw=2)])


def foot_goldking(side):
    out, c = boot(side, ROYAL, GOLD[2], 12)
    out.append(poly(star_poly(c[0], c[1] - 2, 8, 3.5, 4, 0), fill=GOLD[0], stroke=INK, sw=2))
    return out


def drill_goldking():
    out, housing = drill_base(GOLD, GOLD, GOLD[2], collar=ROYAL)
    cx = DRILL_X
    out.append(ellipse(cx, -70, 8, 7, fill=ROYAL[0], stroke=INK, sw=2.5))
    out.append(circle(cx - 2, -72, 2.5, fill="#ffffff", op=0.85))
    for x in (cx - 16, cx + 16):
        out.append(circle(x, -72, 3.5, fill=GEM_BLUE, stroke=INK, sw=1.5))
    return out


# ------------------------------------------------------------------ assembly

COSTUMES = {
    "default": dict(head=head_default, body=body_default, back=back_default, face={}),
    "miner": dict(head=head_miner, body=body_miner, back=back_miner, face=dict(smudge=True)),
    "pirate": dict(head=head_pirate, body=body_pirate, back=back_pirate, face=dict(patch=True)),
    "astronaut": dict(head=head_astronaut, body=body_astronaut, back=back_astronaut, face={}),
    "knight": dict(head=head_knight, body=body_knight, back=back_knight, face=dict(brow=3)),
    "chef": dict(head=head_chef, body=body_chef, back=back_chef, face=dict(stache=True)),
    "tobbin": dict(head=head_tobbin, body=body_tobbin, back=back_tobbin, face_fn=face_tobbin, drill=drill_tobbin,
                   globe=lambda s: paw(s, SAND_PAW, pad=NOSE), foot=lambda s: bare_foot(s, SAND_PAW, pad=QUILL[0])),
    "ninja": dict(head=head_ninja, body=body_ninja, back=back_ninja, face_fn=face_ninja, drill=drill_ninja,
                  globe=lambda s: glove(s, NAVY, True, GUNMETAL), foot=ninja_foot),
    "dino": dict(head=head_dino, body=body_dino, back=back_dino, face={}, drill=drill_dino,
                 globe=lambda s: paw(s, DINO, pad=DINO_BELLY[0]), foot=lambda s: bare_foot(s, DINO, pad=DINO_BELLY[0])),
    "robot": dict(head=head_robot, body=body_robot, back=back_robot, face_fn=face_robot, drill=drill_robot,
                  globe=globe_robot, foot=foot_robot),
    "wizard": dict(head=head_wizard, body=body_wizard, back=back_wizard, face_fn=face_wizard, drill=drill_wizard,
                   globe=lambda s: cuffed_paw(s, PURPLE), foot=foot_wizard),
    "snowman": dict(head=head_snowman, body=body_snowman, back=back_snowman, face_fn=face_snowman, drill=drill_snowman,
                    globe=globe_snowman, foot=foot_snowman),
    "goldking": dict(head=head_goldking, body=body_goldking, back=back_goldking, face={}, drill=drill_goldking,
                     globe=globe_goldking, foot=foot_goldking),
}

GLOWS = [
    '<radialGradient id="lampglow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fff6c0" stop-opacity="0.9"/>'
    '<stop offset="1" stop-color="#ffe27d" stop-opacity="0"/></radialGradient>',
    '<radialGradient id="drillglow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#b3ecff" stop-opacity="0.9"/>'
    '<stop offset="1" stop-color="#4fc3f7" stop-opacity="0"/></radialGradient>',
    '<radialGradient id="wandglow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#f3e8ff" stop-opacity="0.95"/>'
    '<stop offset="1" stop-color="#b48cff" stop-opacity="0"/></radialGradient>',
    '<radialGradient id="beaconglow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffb0a0" stop-opacity="0.8"/>'
    '<stop offset="1" stop-color="#ff8063" stop-opacity="0"/></radialGradient>',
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
    face_fn = c.get("face_fn") or (lambda kind: face(kind, **c["face"]))
    faces = {"Face": face_fn("normal"), "Face_hit": face_fn("hit"), "Face_happy": face_fn("happy")}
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
