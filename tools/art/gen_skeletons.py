#!/usr/bin/env python3
"""Writes the character skeletons, their state machine and the costume
templates from the rig (tools/art/rig.json).

  python3 tools/art/gen_skeletons.py

Outputs (committed), under assets/Resources/Char/Costume/:
  <name>.skeleton    SkeletonData JSON: bones, slots, the skins default, Head,
                     Body, Globe, Foot, Drill, Face, and the animations
  <name>.json        the object template the costume table names
  player.controller  the player's animation state machine (AnimatorController)
and assets/Resources/UI/CostumeIcon.atlas, the costume icons by the names the
costume table gives them.

Skeleton units are rig pixels / 38, y up: the run scales the visual by 0.38,
so on screen one rig pixel is one design pixel (100 px per world unit).
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RIG = json.load(open(os.path.join(ROOT, "tools/art/rig.json")))
OUT = os.path.join(ROOT, "assets/Resources/Char/Costume")
K = 1.0 / 38.0

# Template name (as the costume table names it) -> art folder under
# Char/Costume/ (drawn by gen_char.py) and an optional tint over that art.
COSTUMES = {
    "quibster": ("default", None),
    "tobbin": ("tobbin", None),
    "miner": ("miner", None),
    "pirate": ("pirate", None),
    "ninja": ("ninja", None),
    "dino": ("dino", None),
    "astro": ("astronaut", None),
    "robot": ("robot", None),
    "wizard": ("wizard", None),
    "snowman": ("snowman", None),
    "knight": ("knight", None),
    "goldking": ("goldking", None),
    "chef": ("chef", None),
}
# The costume table names its icons icon_costume_<template name>; the atlas
# points each at the assembled picture gen_char.py draws for the art folder.
ICON_ATLAS = os.path.join(ROOT, "assets/Resources/UI/CostumeIcon.atlas")

PART_SKINS = {
    "default": ["shadow", "default"],
    "Head": ["Head"],
    "Body": ["Body"],
    "Globe": ["Globe_L", "Globe_R"],
    "Foot": ["Foot_L", "Foot_R"],
    "Drill": ["Drill"],
    "Face": ["Face"],
}
FACES = ["Face", "Face_hit", "Face_happy"]
SHADOW = {"size": [124, 24], "pivot_px": [62, 12], "pivot_rig": [0, 0], "bone": "root"}


def r(v):
    return round(v, 4)


def bone_rig():
    return {b["name"]: b["rig"] for b in RIG["bones"]}


def bones():
    rig = bone_rig()
    out = []
    for b in RIG["bones"]:
        e = {"name": b["name"]}
        if b["parent"]:
            px, py = rig[b["parent"]]
            e["parent"] = b["parent"]
            e["x"] = r((b["rig"][0] - px) * K)
            e["y"] = r(-(b["rig"][1] - py) * K)
        out.append(e)
    return out


def attachment(part, image):
    rig = bone_rig()
    w, h = part["size"]
    px, py = part["pivot_px"]
    cx = part["pivot_rig"][0] + w / 2 - px
    cy = part["pivot_rig"][1] + h / 2 - py
    bx, by = rig[part["bone"]]
    return {"image": image, "x": r((cx - bx) * K), "y": r(-(cy - by) * K), "width": r(w * K), "height": r(h * K)}


def slots():
    order = ["shadow"] + RIG["draw_order"]
    out = []
    for name in order:
        bone = SHADOW["bone"] if name == "shadow" else RIG["parts"][name]["bone"]
        out.append({"name": name, "bone": bone, "attachment": name})
    return out


def skins(art):
    out = {}
    for skin, slot_names in PART_SKINS.items():
        s = {}
        for slot in slot_names:
            if slot == "shadow":
                s[slot] = {slot: attachment(SHADOW, "Char/Etc/shadow.svg")}
            elif slot == "Face":
                s[slot] = {f: attachment(RIG["parts"]["Face"], f"Char/Costume/{art}/{f}.svg") for f in FACES}
            else:
                s[slot] = {slot: attachment(RIG["parts"][slot], f"Char/Costume/{art}/{slot}.svg")}
        out[skin] = s
    return out


# --- animations ---------------------------------------------------------
# Written in rig pixels (x right, y up) and degrees; converted to skeleton
# units here. Each helper samples a smooth function into linear keys.

def wave(duration, steps, fn):
    return [[r(duration * i / steps)] + [r(v) for v in fn(i / steps)] for i in range(steps + 1)]


def rot(duration, steps, fn):
    return wave(duration, steps, lambda t: [fn(t)])


def move(duration, steps, fn):
    return wave(duration, steps, lambda t: [fn(t)[0] * K, fn(t)[1] * K])


def scale(duration, steps, fn):
    return wave(duration, steps, fn)


def keys(points, kind):
    """points: [(time, values...)] in pixels/degrees/factors."""
    out = []
    for p in points:
        t, vals = p[0], list(p[1:])
        if kind == "translate":
            vals = [vals[0] * K, vals[1] * K]
        out.append([r(t)] + [r(v) for v in vals])
    return out


def sin(t, cycles=1.0, phase=0.0):
    return math.sin(2 * math.pi * (cycles * t + phase))


def ease_out(t):
    return 1 - (1 - t) ** 3


def anim_idle():
    d = 1.6
    return {"duration": d, "bones": {
        "body": {"scale": scale(d, 16, lambda t: [1 + 0.025 * sin(t), 1 - 0.03 * sin(t)])},
        "head": {"rotate": rot(d, 16, lambda t: 2.5 * sin(t, 1, 0.15)),
                 "translate": move(d, 16, lambda t: [0, -2.5 * (1 - math.cos(2 * math.pi * t)) / 2])},
        "arm_L": {"rotate": rot(d, 16, lambda t: 5 * sin(t, 1, 0.25))},
        "arm_R": {"rotate": rot(d, 16, lambda t: -4 * sin(t, 1, 0.3))},
        "drill": {"rotate": rot(d, 16, lambda t: 3 * sin(t, 1, 0.35))},
    }, "slots": {"Face": {"attachment": [[0, "Face"], [1.2, "Face_happy"], [1.32, "Face"]]}}}


def anim_run(d=0.5):
    bob = lambda t: abs(math.sin(2 * math.pi * t))  # two hops per loop
    return {"duration": d, "bones": {
        "root": {"translate": move(d, 16, lambda t: [0, 7 * bob(t)])},
        "body": {"scale": scale(d, 16, lambda t: [1 + 0.05 * (1 - bob(t)), 1 - 0.06 * (1 - bob(t))]),
                 "rotate": rot(d, 16, lambda t: 3 * sin(t))},
        "head": {"rotate": rot(d, 16, lambda t: -4 * sin(t, 1, 0.1)),
                 "translate": move(d, 16, lambda t: [0, -3 * (1 - bob(t))])},
        "arm_L": {"rotate": rot(d, 16, lambda t: 16 * sin(t))},
        "arm_R": {"rotate": rot(d, 16, lambda t: -8 * sin(t, 1, 0.5))},
        "foot_L": {"translate": move(d, 16, lambda t: [0, 12 * max(0.0, sin(t))])},
        "foot_R": {"translate": move(d, 16, lambda t: [0, 12 * max(0.0, -sin(t))])},
        # The drill spins: its width pulses eight times a loop, and it shakes.
        "drill": {"scale": scale(d, 16, lambda t: [0.8 + 0.2 * abs(math.cos(8 * math.pi * t)), 1]),
                  "translate": move(d, 16, lambda t: [1.5 * sin(t, 4), -2 * abs(sin(t, 4))])},
    }}


def anim_attack():
    d = 0.35
    # Wind up (0-0.08), thrust down (0.08-0.16), hold and recover.
    return {"duration": d, "bones": {
        "root": {"translate": keys([(0, 0, 0), (0.08, 0, 10), (0.16, 0, -22), (0.26, 0, -16), (0.35, 0, 0)], "translate")},
        "body": {"scale": keys([(0, 1, 1), (0.08, 1.12, 0.88), (0.16, 0.88, 1.16), (0.26, 0.94, 1.08), (0.35, 1, 1)], "scale")},
        "head": {"rotate": keys([(0, 0), (0.08, -6), (0.16, 8), (0.35, 0)], "rotate"),
                 "translate": keys([(0, 0, 0), (0.08, 0, -6), (0.16, 0, 4), (0.35, 0, 0)], "translate")},
        "arm_R": {"rotate": keys([(0, 0), (0.08, -25), (0.16, 22), (0.26, 18), (0.35, 0)], "rotate")},
        "arm_L": {"rotate": keys([(0, 0), (0.08, 30), (0.16, -20), (0.35, 0)], "rotate")},
        "drill": {"translate": keys([(0, 0, 0), (0.08, 0, 8), (0.16, 0, -30), (0.26, 0, -24), (0.35, 0, 0)], "translate"),
                  "scale": scale(d, 14, lambda t: [0.7 + 0.3 * abs(math.cos(7 * math.pi * t)), 1 + 0.1 * math.sin(math.pi * t)])},
        "foot_L": {"translate": keys([(0, 0, 0), (0.08, 4, 0), (0.16, 0, 14), (0.35, 0, 0)], "translate")},
        "foot_R": {"translate": keys([(0, 0, 0), (0.08, -4, 0), (0.16, 0, 14), (0.35, 0, 0)], "translate")},
    }}


def anim_side(sign):
    """A quick lean and hop towards the viewer's left (-1) or right (+1)."""
    d = 0.3
    lean = -14 * sign  # rotating counter-clockwise tilts the top to the left
    return {"duration": d, "bones": {
        "root": {"translate": keys([(0, 0, 0), (0.06, 10 * sign, 10), (0.16, 4 * sign, 6), (0.3, 0, 0)], "translate"),
                 "rotate": keys([(0, 0), (0.06, lean), (0.18, lean * 0.4), (0.3, 0)], "rotate")},
        "body": {"scale": keys([(0, 1, 1), (0.06, 0.92, 1.08), (0.18, 1.06, 0.95), (0.3, 1, 1)], "scale")},
        "head": {"rotate": keys([(0, 0), (0.08, lean * 0.6), (0.3, 0)], "rotate")},
        "arm_L": {"rotate": keys([(0, 0), (0.08, 20 * sign + 10), (0.3, 0)], "rotate")},
        "arm_R": {"rotate": keys([(0, 0), (0.08, 20 * sign - 10), (0.3, 0)], "rotate")},
        "foot_L": {"translate": keys([(0, 0, 0), (0.08, 0, 10), (0.2, 0, 0)], "translate")},
        "foot_R": {"translate": keys([(0, 0, 0), (0.12, 0, 10), (0.24, 0, 0)], "translate")},
    }}


def anim_hit():
    d = 0.6
    shake = lambda t: (1 - t) * sin(t, 5)
    return {"duration": d, "bones": {
        "root": {"translate": move(d, 24, lambda t: [7 * shake(t), 0])},
        "body": {"scale": keys([(0, 1, 1), (0.06, 1.16, 0.84), (0.2, 0.95, 1.05), (0.36, 1.03, 0.97), (0.6, 1, 1)], "scale")},
        "head": {"rotate": rot(d, 24, lambda t: 10 * shake(t)),
                 "translate": keys([(0, 0, 0), (0.06, 0, -10), (0.3, 0, -2), (0.6, 0, 0)], "translate")},
        "arm_L": {"rotate": keys([(0, 0), (0.06, 55), (0.4, 20), (0.6, 0)], "rotate")},
        "arm_R": {"rotate": keys([(0, 0), (0.06, -50), (0.4, -18), (0.6, 0)], "rotate")},
    }, "slots": {"Face": {"attachment": [[0, "Face_hit"]]}}}


def anim_dead():
    d = 0.9
    return {"duration": d, "bones": {
        "root": {"translate": keys([(0, 0, 0), (0.12, 0, 26), (0.4, 0, -6), (0.55, 0, 0), (0.9, 0, 0)], "translate"),
                 "rotate": keys([(0, 0), (0.12, -8), (0.4, 14), (0.55, 10), (0.9, 12)], "rotate")},
        "body": {"scale": keys([(0, 1, 1), (0.12, 0.9, 1.12), (0.4, 1.22, 0.72), (0.55, 1.14, 0.8), (0.9, 1.16, 0.78)], "scale")},
        "head": {"rotate": keys([(0, 0), (0.12, 10), (0.4, -18), (0.9, -14)], "rotate"),
                 "translate": keys([(0, 0, 0), (0.4, 0, -16), (0.9, 0, -14)], "translate")},
        "arm_L": {"rotate": keys([(0, 0), (0.12, 110), (0.4, 70), (0.9, 75)], "rotate")},
        "arm_R": {"rotate": keys([(0, 0), (0.12, -110), (0.4, -70), (0.9, -75)], "rotate")},
        "drill": {"rotate": keys([(0, 0), (0.4, -40), (0.9, -35)], "rotate")},
        "foot_L": {"translate": keys([(0, 0, 0), (0.12, 10, 16), (0.4, 14, 0), (0.9, 14, 0)], "translate")},
        "foot_R": {"translate": keys([(0, 0, 0), (0.12, -10, 16), (0.4, -14, 0), (0.9, -14, 0)], "translate")},
    }, "slots": {"Face": {"attachment": [[0, "Face_hit"]]}}}


def anim_victory():
    d = 0.8
    hop = lambda t: max(0.0, math.sin(2 * math.pi * t)) if t < 0.5 else 0.0
    squash = lambda t: max(0.0, math.sin(2 * math.pi * (t - 0.5))) if t >= 0.5 else 0.0
    return {"duration": d, "bones": {
        "root": {"translate": move(d, 16, lambda t: [0, 46 * hop(t)])},
        "body": {"scale": scale(d, 16, lambda t: [1 - 0.06 * hop(t) + 0.1 * squash(t), 1 + 0.08 * hop(t) - 0.12 * squash(t)])},
        "head": {"rotate": rot(d, 16, lambda t: 6 * sin(t)),
                 "translate": move(d, 16, lambda t: [0, -5 * squash(t)])},
        # Arms thrown out wide and pumping (the arms are short: raised
        # straight up they would cover the face).
        "arm_L": {"rotate": rot(d, 16, lambda t: 62 + 18 * sin(t, 2))},
        "arm_R": {"rotate": rot(d, 16, lambda t: -55 - 18 * sin(t, 2, 0.25))},
        "drill": {"scale": scale(d, 16, lambda t: [0.75 + 0.25 * abs(math.cos(6 * math.pi * t)), 1])},
        "foot_L": {"translate": move(d, 16, lambda t: [0, 10 * hop(t)])},
        "foot_R": {"translate": move(d, 16, lambda t: [0, 10 * hop(t)])},
    }, "slots": {"Face": {"attachment": [[0, "Face_happy"]]}}}


def animations():
    return {
        "idle": anim_idle(),
        "run": anim_run(),
        "attack": anim_attack(),
        "dash": anim_run(0.3),
        "left": anim_side(-1),
        "right": anim_side(1),
        "hit": anim_hit(),
        "dead": anim_dead(),
        "victory": anim_victory(),
    }


def skeleton(art):
    return {"bones": bones(), "slots": slots(), "skins": skins(art), "animations": animations()}


def controller():
    flag = lambda p, mode="if": {"param": p, "mode": mode}
    reset = lambda key: {"type": "AnimationStateControl", "key": key, "value": False}
    back = lambda: [{"to": "run", "exitTime": 1.0}]
    return {
        "parameters": {"isBattle": "bool", "isAttack": "bool", "isInvincible": "bool", "isDead": "bool",
                       "isHit": "bool", "isRight": "bool", "isLeft": "bool", "idle_number": "int",
                       # the lobby: a touch (idle_number 1), a costume change, the jump into a run
                       "isJump": "bool", "costume_number": "int"},
        "entry": "idle",
        "states": {
            "idle": {"skeletal": "idle", "loop": True,
                     "transitions": [{"to": "run", "conditions": [flag("isBattle")]},
                                     {"to": "victory", "conditions": [{"param": "idle_number", "mode": "equals", "value": 2}]},
                                     {"to": "jump", "conditions": [flag("isJump"), flag("isBattle", "ifNot")]},
                                     {"to": "touch", "conditions": [{"param": "idle_number", "mode": "equals", "value": 1}]},
                                     {"to": "touch", "conditions": [{"param": "costume_number", "mode": "greater", "value": 0}]}]},
            # Lobby reactions: played once, then the idle loop again.
            "touch": {"skeletal": "victory", "loop": False,
                      "behaviours": [{"type": "AnimationStateControl_Int", "key": "idle_number", "value": 0},
                                     {"type": "AnimationStateControl_Int", "key": "costume_number", "value": 0}],
                      "transitions": [{"to": "idle", "exitTime": 1.0}]},
            "jump": {"skeletal": "victory", "loop": True,
                     "transitions": [{"to": "idle", "conditions": [flag("isJump", "ifNot")]},
                                     {"to": "run", "conditions": [flag("isBattle")]}]},
            "run": {"skeletal": "run", "loop": True,
                    "transitions": [{"to": "idle", "conditions": [flag("isBattle", "ifNot")]}]},
            "attack": {"skeletal": "attack", "loop": False, "behaviours": [reset("isAttack")], "transitions": back()},
            "invincible": {"skeletal": "dash", "loop": True,
                           "transitions": [{"to": "run", "conditions": [flag("isInvincible", "ifNot")]}]},
            "left": {"skeletal": "left", "loop": False, "behaviours": [reset("isLeft")], "transitions": back()},
            "right": {"skeletal": "right", "loop": False, "behaviours": [reset("isRight")], "transitions": back()},
            "hit": {"skeletal": "hit", "loop": False, "behaviours": [reset("isHit")], "transitions": back()},
            "dead": {"skeletal": "dead", "loop": False,
                     "transitions": [{"to": "run", "conditions": [flag("isDead", "ifNot")]}]},
            "victory": {"skeletal": "victory", "loop": True,
                        "transitions": [{"to": "idle", "conditions": [{"param": "idle_number", "mode": "notEqual", "value": 2}, flag("isBattle", "ifNot")]}]},
        },
        "anyState": [
            {"to": "dead", "conditions": [flag("isDead")]},
            {"to": "hit", "conditions": [flag("isHit"), flag("isDead", "ifNot")]},
            {"to": "invincible", "conditions": [flag("isInvincible"), flag("isLeft", "ifNot"), flag("isRight", "ifNot"), flag("isDead", "ifNot")]},
            {"to": "attack", "conditions": [flag("isAttack"), flag("isDead", "ifNot")]},
            {"to": "left", "conditions": [flag("isLeft"), flag("isDead", "ifNot")]},
            {"to": "right", "conditions": [flag("isRight"), flag("isDead", "ifNot")]},
        ],
    }


def template(name, tint):
    renderer = {"type": "SkeletonRenderer"}
    if tint:
        renderer["color"] = tint
    return {"name": name, "components": [
        {"type": "SkeletonMecanim", "skeletonData": f"Char/Costume/{name}.skeleton", "animation": "idle"},
        renderer,
        {"type": "Animator", "controller": "Char/Costume/player.controller"},
    ]}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for name, (art, tint) in COSTUMES.items():
        write(os.path.join(OUT, name + ".skeleton"), skeleton(art))
        write(os.path.join(OUT, name + ".json"), template(name, tint))
    write(os.path.join(OUT, "player.controller"), controller())
    icons = {f"icon_costume_{name}": f"UI/Sprites/Costume/costume_{art}" for name, (art, _) in COSTUMES.items()}
    write(ICON_ATLAS, {"sprites": icons})


if __name__ == "__main__":
    main()
