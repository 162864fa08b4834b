#!/usr/bin/env python3
"""The two lobby companions beside the player: Tobbin the hedgehog and Tavi
the bunny, each a skeleton with one merged skin (no drill: they are off
duty in the lobby), an idle loop and a touch reaction.

  python3 tools/art/gen_companions.py

Outputs (committed), under assets/Resources/:
  Char/Tavi/*.svg                 Tavi's parts, drawn in the shared rig (gen_char.py)
  Char/Tavi/Tq_Lobby.skeleton     Tavi's skeleton
  Char/Tobb/Tobb_Lobby.skeleton   Tobbin's, from his costume art (Char/Costume/tobbin/)
  Char/Tavi/Tq_Lobby.json, Char/Tobb/Tobb_Lobby.json   the templates the lobby takes
  Char/Etc/companion_lobby.controller   idle <-> touch (trigger "touch")
"""
import json
import math
import os

import gen_char as gc
import gen_skeletons as gs
from svgkit import *

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "assets/Resources")
# Companions stand a little smaller than the player (rig px -> design px x 0.75).
VISUAL_SCALE = 0.38 * 0.78
SORTING_ORDER = 20

BUNNY = ("#fff3ea", "#ffffff", "#e8cdbd")
LILAC = ("#b57be8", "#d6acff", "#7a4fd0")
PINK = "#ff9fb4"


# --- Tavi, the bunny -----------------------------------------------------------

def head_tavi():
    out = []
    for s, tilt in ((-1, -0.18), (1, 0.22)):   # tall ears, one a little floppy
        ear = [(26 * s + 13 * math.cos(a) * math.cos(tilt) - 42 * math.sin(a) * math.sin(tilt),
                -226 + 13 * math.cos(a) * math.sin(tilt) + 42 * math.sin(a) * math.cos(tilt))
               for a in [i * math.pi / 12 for i in range(24)]]
        out += gc.shaded(ear, BUNNY, hl=None)
        inner = [(26 * s + (x - 26 * s) * 0.55, -226 + (y + 226) * 0.7) for x, y in ear]
        out.append(gc.fillp(inner, PINK, op=0.85))
    out += gc.shaded(gc.HEAD, BUNNY, hl=(-22, -182, 22, 12))
    # a yellow flower at the ear's root
    cx, cy = 40, -196
    for a in range(5):
        t = a * 2 * math.pi / 5
        out.append(circle(cx + 9 * math.cos(t), cy + 9 * math.sin(t), 7, fill="#ffc83a", stroke=INK, sw=2.5))
    out.append(circle(cx, cy, 5, fill="#ff7a2a", stroke=INK, sw=2))
    for s in (-1, 1):
        out.append(polyline([(60 * s, -124), (66 * s, -120), (58 * s, -114)], stroke=INK, sw=3))
    return out


def face_tavi(kind):
    out = gc.face(kind)
    # two buck teeth under the nose
    if kind != "hit":
        out.append(rect(-6, -120, 12, 9, 2, fill="#ffffff", stroke=INK, sw=2))
        out.append(line(0, -120, 0, -111, stroke=INK, sw=1.5))
    return out


def body_tavi():
    out = gc.shaded(gc.BODY, LILAC, hl=(-24, -92, 16, 10))
    collar = gc.band(gc.BODY, -112, -96)
    out.append(gc.fillp(collar, "#ffffff"))
    out.append(gc.inkp(collar, 3))
    for x, y in ((-20, -60), (16, -46), (-4, -34), (24, -76)):
        out.append(circle(x, y, 4, fill="#ffffff", op=0.8))
    return out


def back_tavi():
    return [circle(50, -30, 17, fill=BUNNY[0], stroke=INK, sw=4), circle(45, -35, 7, fill="#ffffff")]


def tavi_parts():
    parts = {
        "default": back_tavi(),
        "Body": body_tavi(),
        "Head": head_tavi(),
        "Globe_L": gc.paw(1, BUNNY, claws=False, pad=PINK),
        "Globe_R": gc.paw(-1, BUNNY, claws=False, pad=PINK),
        "Foot_L": gc.bare_foot(1, BUNNY, pad=PINK),
        "Foot_R": gc.bare_foot(-1, BUNNY, pad=PINK),
    }
    faces = {f"Face{suffix}": face_tavi(kind) for suffix, kind in (("", "normal"), ("_hit", "hit"), ("_happy", "happy"))}
    return parts, faces


# --- skeletons -----------------------------------------------------------------

def merged_skin(folder):
    """Every part in one "default" skin, without the drill."""
    skin = {"shadow": {"shadow": gs.attachment(gs.SHADOW, "Char/Etc/shadow.svg")}}
    for slot in gs.RIG["draw_order"]:
        if slot == "Drill":
            continue
        if slot == "Face":
            skin[slot] = {f: gs.attachment(gs.RIG["parts"]["Face"], f"{folder}/{f}.svg") for f in gs.FACES}
        else:
            skin[slot] = {slot: gs.attachment(gs.RIG["parts"][slot], f"{folder}/{slot}.svg")}
    return {"default": skin}


def anim_touch():
    """A happy hop with a wiggle (0.7 s)."""
    d = 0.7
    hop = lambda t: max(0.0, math.sin(math.pi * t / 0.6)) if t < 0.6 else 0.0
    return {"duration": d, "bones": {
        "root": {"translate": gs.move(d, 14, lambda t: [0, 38 * hop(t)])},
        "body": {"rotate": gs.rot(d, 14, lambda t: 8 * math.sin(4 * math.pi * t) * (1 - t)),
                 "scale": gs.scale(d, 14, lambda t: [1 + 0.08 * (1 - hop(t)) * (t > 0.55), 1 + 0.06 * hop(t)])},
        "arm_L": {"rotate": gs.rot(d, 14, lambda t: 50 * hop(t))},
        "arm_R": {"rotate": gs.rot(d, 14, lambda t: -50 * hop(t))},
    }, "slots": {"Face": {"attachment": [[0, "Face_happy"], [d * 0.95, "Face"]]}}}


def skeleton(folder):
    anims = {"idle": gs.anim_idle(), "touch": anim_touch()}
    return {"bones": gs.bones(), "slots": [s for s in gs.slots() if s["name"] != "Drill"],
            "skins": merged_skin(folder), "animations": anims}


def controller():
    return {"parameters": {"touch": "trigger"}, "entry": "idle", "states": {
        "idle": {"skeletal": "idle", "loop": True,
                 "transitions": [{"to": "touch", "conditions": [{"param": "touch", "mode": "if"}]}]},
        "touch": {"skeletal": "touch", "loop": False, "transitions": [{"to": "idle", "exitTime": 1.0}]},
    }}


def template(name, skeleton_file, flip):
    s = VISUAL_SCALE
    return {"name": name, "children": [{
        "name": "visual", "scale": [-s if flip else s, s],
        "components": [{"type": "SkeletonMecanim", "skeletonData": skeleton_file, "animation": "idle"},
                       {"type": "SkeletonRenderer", "sortingOrder": SORTING_ORDER},
                       {"type": "Animator", "controller": "Char/Etc/companion_lobby.controller"}]}]}


def write_json(rel, data):
    with open(os.path.join(RES, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    parts, faces = tavi_parts()
    for p, body in {**parts, **faces}.items():
        write(f"Char/Tavi/{p}.svg", gc.part_doc("Face" if p.startswith("Face") else p, body))
    write_json("Char/Tavi/Tq_Lobby.skeleton", skeleton("Char/Tavi"))
    write_json("Char/Tobb/Tobb_Lobby.skeleton", skeleton("Char/Costume/tobbin"))
    write_json("Char/Etc/companion_lobby.controller", controller())
    write_json("Char/Tavi/Tq_Lobby.json", template("Tq_Lobby", "Char/Tavi/Tq_Lobby.skeleton", False))
    # Tobbin stands on the right and turns towards the player.
    write_json("Char/Tobb/Tobb_Lobby.json", template("Tobb_Lobby", "Char/Tobb/Tobb_Lobby.skeleton", True))


if __name__ == "__main__":
    main()
