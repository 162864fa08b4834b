"""Object templates of a run's field and effects, with their animation clips.

Run: python3 tools/art/gen_templates.py
Writes, under assets/Resources/:
  Char/Obstacle/boulder_*.json, crack_*.json   rocks 1, 2, 3 lanes wide and tall
  Char/Mole/mole.json (+ mole.controller)      the mole: peeking, two hit animations
  Char/Item/*.json                             coins ("normal" / "double"), boxes, gems, power-ups
  Char/Etc/Breakable.json                      the marker over cracked rocks
  Effect/*.json (+ Effect/Anim/*.controller)   particle and sprite effects
World units: 100 px each, y up; lanes 2.2 apart. A width-2 rock stands in its
lane and the next to the right, so its art sits 1.1 to the right.
Particle counts stay small: the software renderer draws a busy field.
"""
import json
import os

from svgkit import RES

LANE = 2.2
# Sorting: the map draws on "BG"; the player's costume on "Default" at 20 (Actor::SortingOrder).
FIELD = ("Default", 10)       # obstacles and pickups, behind the player
BEHIND_PLAYER = -4            # his trail and power-dash flames
BEHIND_ALL = -10              # the run's background motes
FX_LAYER = "Effect"


def write_json(rel, data):
    full = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def node(name, components=None, children=None, position=None, scale=None, rotation=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = list(position)
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = list(scale) if isinstance(scale, (list, tuple)) else [scale, scale]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(path, layer=FIELD[0], order=FIELD[1], color=None, size=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": layer, "sortingOrder": order}
    if color:
        c["color"] = color
    if size:
        c["size"] = list(size)
    return c


def animator(controller):
    return {"type": "Animator", "controller": controller}


def ps(texture, *, burst=None, rate=0.0, duration=0.1, looping=False, lifetime=(0.3, 0.5), speed=(1, 2),
       size=(0.2, 0.3), color="#ffffff", shape="Point", radius=None, box=None, angle=None, gravity=None,
       rotation=None, size_curve=None, color_curve=None, world=True, max_particles=None, delay=None,
       layer=FX_LAYER, order=0):
    c = {"type": "ParticleSystem", "texture": texture, "duration": duration, "looping": looping,
         "startLifetime": list(lifetime), "startSpeed": list(speed) if isinstance(speed, tuple) else speed,
         "startSize": list(size), "startColor": color, "rateOverTime": rate, "shape": shape,
         "worldSpace": world, "sortingLayer": layer, "sortingOrder": order}
    if burst:
        c["bursts"] = [[0, burst]] if isinstance(burst, int) else [list(b) for b in burst]
    if texture == "Effect/Tex/streak":
        c["aspect"] = 0.25    # the streak art is 16 x 64: thin quads cost a quarter
    if radius is not None:
        c["radius"] = radius
    if box is not None:
        c["boxSize"] = list(box)
    if angle is not None:
        c["angle"] = angle
    if gravity is not None:
        c["gravityModifier"] = gravity
    if rotation is not None:
        c["startRotation"] = list(rotation)
    if size_curve is not None:
        c["sizeOverLifetime"] = [list(k) for k in size_curve]
    if color_curve is not None:
        c["colorOverLifetime"] = [list(k) for k in color_curve]
    if delay is not None:
        c["startDelay"] = list(delay)
    # Room for what one play can have alive at once, and no more.
    if max_particles is None:
        alive = (burst if isinstance(burst, int) else sum(b[1] for b in burst or [])) + rate * max(lifetime)
        max_particles = max(4, int(alive * 1.5 + 2))
    c["maxParticles"] = max_particles
    return c


FADE = [[0, "#ffffffff"], [0.6, "#ffffffff"], [1, "#ffffff00"]]
FADE_IN_OUT = [[0, "#ffffff00"], [0.2, "#ffffffff"], [0.7, "#ffffffff"], [1, "#ffffff00"]]
SHRINK = [[0, 1], [1, 0]]
GROW = [[0, 0.6], [1, 1.5]]


# --- animation clips -------------------------------------------------------

def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def clip(length, curves, loop=False):
    return {"length": length, "loop": loop, "curves": curves}


def one_shot(name, length, curves):
    """A controller with one state that plays once."""
    rel = f"Effect/Anim/{name}.controller"
    write_json(rel, {"entry": "play", "clips": {"play": clip(length, curves)},
                     "states": {"play": {"clip": "play", "loop": False}}})
    return rel


def looping(rel, length, curves, appear=None):
    """A looping controller, optionally after an `appear` clip (length, curves)."""
    clips = {"loop": clip(length, curves, True)}
    states = {"loop": {"clip": "loop", "loop": True}}
    entry = "loop"
    if appear:
        clips["appear"] = clip(appear[0], appear[1])
        states["appear"] = {"clip": "appear", "loop": False, "transitions": [{"to": "loop", "exitTime": 1.0}]}
        entry = "appear"
    write_json(rel, {"entry": entry, "clips": clips, "states": states})
    return rel


def pop_scale(path, t, s0, s1):
    return [curve(path, "scale.x", [[0, s0, 0, 0], [t, s1, 0, 0]]), curve(path, "scale.y", [[0, s0, 0, 0], [t, s1, 0, 0]])]


def fade(path, t, a0=1.0, a1=0.0, hold=0.0):
    keys = [[0, a0]] + ([[hold, a0]] if hold else []) + [[t, a1]]
    return [curve(path, "alpha", keys)]


# --- field objects ---------------------------------------------------------

ROCK_ART = {"s": 1, "m": 2, "l": 3, "tall": "tall"}
def cb_mark(kind, position, scale=None):
    """The colour-blind mark (Char/Mark/mark_KIND): hidden unless the player
    turned that mode on; the ColourBlindMark on the root shows it."""
    return node("cbMark", [sprite(f"Char/Mark/mark_{kind}", order=FIELD[1] + 6, size=(0.5, 0.5))],
                position=position, scale=scale, active=False)


CB = {"type": "ColourBlindMark", "mark": "cbMark"}
ITEM_MARK_AT = (0.36, 0.34)  # a pickup's top right, clear of its middle


# Art centre relative to the object: the rock art's pivot (W/2, 100) of 180 px sits on the object.
ROCK_OFFSET = {"s": (0, 0.1), "m": (LANE / 2, 0.1), "l": (0, 0.1), "tall": (0, -0.35)}


def rocks():
    shiver = looping("Char/Obstacle/crack_shiver.controller", 2.4, [
        curve("sprite", "rotation", [[0, 0], [1.9, 0], [1.98, 1.2], [2.06, -1.2], [2.14, 0.8], [2.22, 0], [2.4, 0]]),
    ])
    for size, art in ROCK_ART.items():
        pos = ROCK_OFFSET[size]
        write_json(f"Char/Obstacle/boulder_{size}.json", node(f"boulder_{size}", [CB], children=[
            node("sprite", [sprite(f"Char/Obstacle/rock_static_{art}")], position=pos), cb_mark("boulder", pos)]))
        write_json(f"Char/Obstacle/crack_{size}.json", node(f"crack_{size}", [animator(shiver), CB], children=[
            node("sprite", [sprite(f"Char/Obstacle/rock_break_{art}")], position=pos), cb_mark("crack", pos)]))


def mole():
    """Root scale 0.4 with the rig at 2.5: a hit sets the visual's scale to
    0.4, which then changes nothing. Body first: it is the first renderer,
    which a hit lifts to the sorting layer above the field."""
    body_pos = (0, 0.25)
    rest = {"body": body_pos, "stars": (0, 1.05)}
    base = [
        curve("rig/body", "position.x", [[0, 0]]),
        curve("rig/body", "rotation", [[0, 0]]),
        curve("rig/body/normal", "active", [[0, 1]]),
        curve("rig/body/hit", "active", [[0, 0]]),
        curve("rig/body/normal", "alpha", [[0, 1]]),
        curve("rig/body/hit", "alpha", [[0, 1]]),
        curve("rig/burst", "active", [[0, 0]]),
    ]
    peek = base + [
        curve("rig/body", "position.y", [[0, 0.2], [0.5, 0.31], [0.9, 0.27], [1.4, 0.31], [1.9, 0.16], [2.4, 0.2]]),
        curve("rig/body", "scale.x", [[0, 1.03], [0.5, 0.98], [1.4, 0.99], [1.9, 1.04], [2.4, 1.03]]),
        curve("rig/body", "scale.y", [[0, 0.97], [0.5, 1.03], [1.4, 1.02], [1.9, 0.96], [2.4, 0.97]]),
        curve("rig/body", "rotation", [[0, 0], [0.9, 0], [1.05, 5], [1.25, -5], [1.4, 0], [2.4, 0]]),
    ]
    peek = [c for c in peek if not (c["property"] == "rotation" and len(c["keys"]) == 1)]

    def hit(direction):
        return [
            curve("rig/body/normal", "active", [[0, 0]]),
            curve("rig/body/hit", "active", [[0, 1]]),
            curve("rig/burst", "active", [[0, 1]]),
            curve("rig/body", "position.x", [[0, 0, 0, 0], [0.65, 2.4 * direction, 2, 0]]),
            curve("rig/body", "position.y", [[0, 0.25, 0, 9], [0.3, 1.7, 0, 0], [0.65, 1.0, -4, 0]]),
            curve("rig/body", "rotation", [[0, 0], [0.65, -600 * direction]]),
            curve("rig/body", "scale.x", [[0, 1.2], [0.1, 0.9], [0.65, 0.55]]),
            curve("rig/body", "scale.y", [[0, 0.8], [0.1, 1.1], [0.65, 0.55]]),
            curve("rig/body/hit", "alpha", [[0, 1], [0.45, 1], [0.65, 0]]),
        ]
    controller = {
        "parameters": {"isHit": "bool", "hit_number": "int"},
        "entry": "idle",
        "clips": {"peek": clip(2.4, peek, True), "hit_1": clip(0.65, hit(-1)), "hit_2": clip(0.65, hit(1))},
        "states": {
            "idle": {"clip": "peek", "loop": True, "transitions": [
                {"to": "hit_1", "conditions": [{"param": "isHit", "mode": "if"}, {"param": "hit_number", "mode": "equals", "value": 1}]},
                {"to": "hit_2", "conditions": [{"param": "isHit", "mode": "if"}, {"param": "hit_number", "mode": "equals", "value": 2}]},
                {"to": "hit_1", "conditions": [{"param": "isHit", "mode": "if"}]}]},
            "hit_1": {"clip": "hit_1", "loop": False},
            "hit_2": {"clip": "hit_2", "loop": False},
        },
    }
    write_json("Char/Mole/mole.controller", controller)
    burst = node("burst", [
        ps("Char/Mole/mole_star", burst=5, lifetime=(0.5, 0.7), speed=(2.5, 4.5), size=(0.3, 0.42), shape="Circle", radius=0.2,
           gravity=0.9, rotation=(0, 360), color_curve=FADE, layer="Default+1", order=5),
        ps("Effect/Tex/dust", burst=5, lifetime=(0.35, 0.5), speed=(0.8, 1.6), size=(0.6, 0.9), shape="Circle", radius=0.3,
           color="#a87344c0", size_curve=GROW, color_curve=FADE, layer="Default+1", order=4),
    ], position=(0, 0.3), active=False)
    rig = node("rig", children=[
        node("body", children=[
            node("normal", [sprite("Char/Mole/mole_body", order=FIELD[1])]),
            node("hit", [sprite("Char/Mole/mole_body_hit", order=FIELD[1])], active=False),
        ], position=body_pos),
        node("mound", [sprite("Char/Mole/mole_mound", order=FIELD[1] + 1)], position=body_pos),
        burst,
    ], scale=2.5)
    # under the root's 0.4: the mark's own scale gives it the pickups' size
    write_json("Char/Mole/mole.json", node("mole", [animator("Char/Mole/mole.controller"), CB],
                                           children=[rig, cb_mark("mole", (0, 1.6), 2.5)], scale=0.4))


def bob_controller(rel, amp=0.08, period=1.6, pulse=0.0, wobble=0.0, target="sprite"):
    curves = [curve(target, "position.y", [[0, 0, 0, 0], [period / 2, amp, 0, 0], [period, 0, 0, 0]])]
    if pulse:
        curves += [curve(target, "scale.x", [[0, 1, 0, 0], [period / 2, 1 + pulse, 0, 0], [period, 1, 0, 0]]),
                   curve(target, "scale.y", [[0, 1, 0, 0], [period / 2, 1 + pulse, 0, 0], [period, 1, 0, 0]])]
    if wobble:
        curves.append(curve(target, "rotation", [[0, -wobble, 0, 0], [period / 2, wobble, 0, 0], [period, -wobble, 0, 0]]))
    return looping(rel, period, curves)


def glints(area=(0.8, 0.7), colour="#ffffff", rate=1.6):
    """The occasional twinkle over a precious pickup."""
    return node("glint", [ps("Effect/Tex/glint", rate=rate, duration=1, looping=True, lifetime=(0.35, 0.5), speed=0,
                             size=(0.3, 0.45), color=colour, shape="Box", box=area, world=False,
                             size_curve=[[0, 0], [0.4, 1], [1, 0]], order=FIELD[1] + 2, layer=FIELD[0], max_particles=4)])


def pickups():
    spin = looping("Char/Item/coin_spin.controller", 1.5, [
        curve(f"{look}/sprite", prop, keys)
        for look in ("normal", "double")
        for prop, keys in (("scale.x", [[0, 1], [0.9, 1], [1.05, 0.12], [1.2, -1], [1.35, 0.12], [1.5, 1]]),
                           ("position.y", [[0, 0, 0, 0], [0.75, 0.06, 0, 0], [1.5, 0, 0, 0]]))
    ])
    for name, art, scale in (("coin", "coin", 0.95), ("coin_stack", "coin_stack", 1.0)):
        double_art = f"Char/Item/{art}_double"
        ctrl = spin if name == "coin" else bob_controller("Char/Item/coin_stack_bob.controller", 0.07, 1.4,
                                                          target="normal/sprite")
        if name == "coin_stack":
            # both looks bob together
            data = json.load(open(os.path.join(RES, ctrl)))
            c = data["clips"]["loop"]["curves"][0]
            data["clips"]["loop"]["curves"].append(dict(c, path="double/sprite"))
            write_json(ctrl, data)
        write_json(f"Char/Item/{name}.json", node(name, [animator(ctrl), CB], children=[
            node("normal", children=[node("sprite", [sprite(f"Char/Item/{art}", order=FIELD[1] + 2)], scale=scale)]),
            node("double", children=[node("sprite", [sprite(double_art, order=FIELD[1] + 2)], scale=scale)],
                 active=False),
            cb_mark(name, ITEM_MARK_AT),
        ]))
    box_bob = bob_controller("Char/Item/box_bob.controller", 0.07, 1.8, wobble=3)
    for tier, kind in enumerate(("wood", "silver", "gold", "crystal"), 1):
        kids = [node("sprite", [sprite(f"Char/Item/box_{kind}", order=FIELD[1] + 2)], position=(0, 0.04))]
        if kind != "wood":
            kids.append(glints((1.1, 0.9), rate=1.2 if kind == "silver" else 2.2))
        kids.append(cb_mark(f"box_{tier}", ITEM_MARK_AT))
        write_json(f"Char/Item/box_{kind}.json", node(f"box_{kind}", [animator(box_bob), CB], children=kids))
    gem_bob = bob_controller("Char/Item/gem_bob.controller", 0.1, 1.3, pulse=0.05)
    for tier, (name, art, colour) in enumerate((("gem_green", 2, "#e0fff0"), ("gem_blue", 3, "#e0ecff"),
                                                ("gem_purple", 4, "#f2e6ff")), 1):
        write_json(f"Char/Item/{name}.json", node(name, [animator(gem_bob), CB], children=[
            node("sprite", [sprite(f"Char/Item/gem_{art}", order=FIELD[1] + 2)]), glints((0.7, 0.7), colour, 1.8),
            cb_mark(f"gem_{tier}", ITEM_MARK_AT)]))
    badge_bob = bob_controller("Char/Item/badge_bob.controller", 0.1, 1.2, pulse=0.07)
    for name, art, mark in (("item_powerup", "item_power_dash", "power_up"), ("item_shield", "item_shield", "shield"),
                            ("item_coinup", "item_gold_bonus", "coin_up"), ("item_magnet", "item_magnet", "magnet"),
                            ("item_random", "item_random", "random")):
        write_json(f"Char/Item/{name}.json", node(name, [animator(badge_bob), CB], children=[
            node("sprite", [sprite(f"Char/Item/{art}", order=FIELD[1] + 2)]), cb_mark(mark, ITEM_MARK_AT)]))
    marker = looping("Char/Etc/breakable_bob.controller", 0.7, [
        curve("sprite", "position.y", [[0, 1.3, 0, 0], [0.35, 1.5, 0, 0], [0.7, 1.3, 0, 0]]),
        curve("sprite", "scale.y", [[0, 0.62], [0.06, 0.7], [0.35, 0.72], [0.64, 0.7], [0.7, 0.62]]),
    ])
    write_json("Char/Etc/Breakable.json", node("Breakable", [animator(marker)], children=[
        node("sprite", [sprite("Char/Etc/breakable", order=FIELD[1] + 3)], position=(0, 1.3), scale=0.7)]))


# --- effects ---------------------------------------------------------------

def fx(name, children, components=None):
    write_json(f"Effect/{name}.json", node(name, components, children))


def flash_node(name, colour, size, t, s0=0.4, s1=1.3, a0=1.0, tex="Effect/Tex/flash", order=2, position=None):
    ctrl = one_shot(f"{name}", t, pop_scale("", t, s0, s1) + fade("", t, a0, 0))
    return node(name.split("_")[-1], [sprite(tex, FX_LAYER, order, colour, (size, size)), animator(ctrl)], position=position)


def sparks(count, colour, speed=(3, 6), life=(0.25, 0.45), size=(0.16, 0.3), radius=0.25, tex="Effect/Tex/spark", **kw):
    return ps(tex, burst=count, lifetime=life, speed=speed, size=size, color=colour, shape="Circle", radius=radius,
              size_curve=SHRINK, **kw)


def dust(count, colour, radius=0.4, speed=(0.6, 1.5), life=(0.45, 0.7), size=(0.7, 1.1), **kw):
    return ps("Effect/Tex/dust", burst=count, lifetime=life, speed=speed, size=size, color=colour, shape="Circle",
              radius=radius, size_curve=GROW, color_curve=FADE, **kw)


def chunks(textures, count, spread, radius=0.35, speed=(3, 7), size=(0.35, 0.6)):
    """Rock debris: one system per piece texture, thrown out and falling."""
    return [node(f"chunks{i + 1}", [ps(t, burst=count, lifetime=(0.55, 0.85), speed=speed, size=size, shape="Circle",
                                       radius=radius, gravity=1.6, rotation=(0, 360), color_curve=FADE, order=3)],
                 scale=(spread, 1)) for i, t in enumerate(textures)]


def background():
    fx("ef_BgTrail", [
        node("motes", [ps("Effect/Tex/dot", rate=10, duration=2, looping=True, lifetime=(2.6, 3.4), speed=(3.5, 6),
                          size=(0.06, 0.15), color="#fff6e08c", shape="Box", box=(7.2, 0.5), color_curve=FADE_IN_OUT,
                          layer="Default", order=BEHIND_ALL)], position=(0, -6.9)),
        node("streaks", [ps("Effect/Tex/streak", rate=3.5, duration=2, looping=True, lifetime=(0.8, 1.1), speed=(12, 16),
                            size=(0.9, 1.5), color="#fff6e059", shape="Box", box=(7.0, 0.5), color_curve=FADE_IN_OUT,
                            layer="Default", order=BEHIND_ALL)], position=(0, -7.2)),
    ])
    # Played at (0, -1): a few dark puffs low along the bottom edge veil where
    # the field rises into view. Kept to a handful: big translucent quads are
    # what the software renderer pays for most.
    fx("ef_Fog", [
        node("puffs", [ps("Effect/Tex/fog", rate=1.1, duration=2, looping=True, lifetime=(2.5, 3.2), speed=(0.1, 0.3),
                          size=(1.1, 1.4), color="#140c08b8", shape="Box", box=(7.6, 0.4), color_curve=FADE_IN_OUT,
                          layer="Default+1", order=1)], position=(0, -5.6)),
    ])


def power():
    # End of a power dash: one per lane, a column of fire rising through the lane.
    fx("PowerDash1", [
        node("pillar", [ps("Effect/Tex/streak", burst=7, lifetime=(0.35, 0.55), speed=(6, 12), size=(0.9, 1.5),
                           color="#ffc46bd0", shape="Box", box=(1.4, 9), color_curve=FADE)]),
        node("embers", [ps("Effect/Tex/spark", burst=12, lifetime=(0.3, 0.6), speed=(1, 3), size=(0.15, 0.3),
                           color="#ffe08a", shape="Box", box=(1.6, 9), size_curve=SHRINK, order=1)]),
        flash_node("PowerDash1_glow", "#ffffff", 1, 0.35, 1.0, 1.0, 0.8, tex="Effect/Tex/pillar_glow"),
    ])
    # The column glow is tall and drawn at its art's own size (a plain copy).
    data = json.load(open(os.path.join(RES, "Effect/PowerDash1.json")))
    data["children"][2]["components"][0]["size"] = [1.28, 8.96]
    write_json("Effect/PowerDash1.json", data)

    # Power dash (fever) trail, attached to the player while it lasts.
    # It breathes in brightness, not size: at its own size it is a plain copy.
    aura = looping("Effect/Anim/ef_PowerDash_aura.controller", 0.3, [
        curve("", "alpha", [[0, 0.5, 0, 0], [0.15, 0.72, 0, 0], [0.3, 0.5, 0, 0]])])
    halo = looping("Effect/Anim/ef_PowerDash_halo.controller", 0.24, [
        curve("", "alpha", [[0, 0.35, 0, 0], [0.12, 0.85, 0, 0], [0.24, 0.35, 0, 0]])])
    # A blaze around him (a wide glow and a ring that flickers), flames and
    # speed lines streaming up from above the head (the player digs down) and
    # the whole field rushing past from the bottom of the view; the glow sits
    # behind him, so he stays readable.
    fx("ef_PowerDash", [
        node("aura", [sprite("Effect/Tex/flash", "Default", BEHIND_PLAYER, "#ff9a3a", (3.4, 3.4)), animator(aura)], position=(0, 0.3)),
        node("halo", [sprite("Effect/Tex/ring", "Default", BEHIND_PLAYER, "#ffd27a", (2.9, 2.9)), animator(halo)], position=(0, 0.3)),
        *[node(f"flame{i + 1}", [ps("Effect/Tex/dust", rate=26, duration=1, looping=True, lifetime=(0.25, 0.4), speed=(4, 7),
                                    size=(0.9, 1.3), angle=8, size_curve=[[0, 0.6], [0.2, 1], [1, 0.3]],
                                    color_curve=[[0, "#fff0b0e0"], [0.3, "#ffa040d0"], [1, "#c4430f00"]], layer="Default",
                                    order=BEHIND_PLAYER)], position=(x, 0.5)) for i, x in enumerate((-0.85, 0.85))],
        node("streaks", [ps("Effect/Tex/streak", rate=13, duration=1, looping=True, lifetime=(0.25, 0.35), speed=(14, 20),
                            size=(1.2, 2.0), color="#fff6e0aa", shape="Box", box=(2.0, 0.4), color_curve=FADE,
                            layer="Default", order=BEHIND_PLAYER)], position=(0, 2.3)),
        # The world rushing past at dash speed: long streaks from the field's
        # bottom edge (15.6 below the run's height) up the whole view, lanes and margins.
        node("rush", [ps("Effect/Tex/streak", rate=36, duration=1, looping=True, lifetime=(0.55, 0.7), speed=(30, 38),
                         size=(2.6, 4.2), color="#fff4d6c0", shape="Box", box=(10.6, 0.5), color_curve=FADE_IN_OUT,
                         layer="Default", order=BEHIND_PLAYER)], position=(0, -15.8)),
        node("drill", [ps("Effect/Tex/spark", rate=20, duration=1, looping=True, lifetime=(0.15, 0.3), speed=(3, 6),
                          size=(0.1, 0.22), color="#ffe08a", angle=50, size_curve=SHRINK, order=1)],
             position=(0, -1.0), rotation=180),
    ])

    # Attack dash: dust kicked up and speed lines as the player lunges down.
    fx("Dash1", [
        node("streaks", [ps("Effect/Tex/streak", burst=7, lifetime=(0.15, 0.25), speed=(10, 14), size=(1.0, 1.6),
                            color="#fff6e0c0", shape="Box", box=(1.0, 0.3), color_curve=FADE)], position=(0, 0.8)),
        node("puff", [dust(6, "#d9b48acc", 0.3, (1.5, 3), (0.25, 0.4), (0.35, 0.6))], position=(0, -0.6)),
        node("arc", [sprite("Effect/Tex/ring", FX_LAYER, 1, "#fff6e0", (1.2, 1.2)),
                     animator(one_shot("Dash1_arc", 0.25, [curve("", "scale.x", [[0, 0.3, 0, 0], [0.25, 1.3, 0, 0]]),
                                                            curve("", "scale.y", [[0, 0.15, 0, 0], [0.25, 0.6, 0, 0]])]
                                       + fade("", 0.25, 0.8, 0)))], position=(0, -0.7)),
    ])
    # A rock broken by an attack: the hit spark at the rock.
    fx("Dash1_hit", [
        flash_node("Dash1_hit_flash", "#ffffff", 2.2, 0.18, 0.4, 1.3),
        flash_node("Dash1_hit_ring", "#ffe27d", 1.6, 0.3, 0.3, 1.4, tex="Effect/Tex/ring", order=3),
        node("sparks", [sparks(12, "#ffe27d", (5, 9), (0.2, 0.4), (0.18, 0.35), order=4)]),
        node("stars", [ps("Char/Mole/mole_star", burst=4, lifetime=(0.4, 0.5), speed=(3, 5), size=(0.3, 0.38), shape="Circle",
                          radius=0.2, gravity=1.0, rotation=(0, 360), color_curve=FADE, order=5)]),
    ])
    # Full-screen flash, played at the world origin (the view's centre).
    fx("screen_effect_01", [
        node("flash", [sprite("Effect/Tex/white_screen", FX_LAYER, 100, "#ffffff"),
                       animator(one_shot("screen_effect_01", 0.12, fade("", 0.12, 0.35, 0)))]),
    ])
    # The player crashed: a white blink that leaves a red wash fading out.
    fx("screen_effect_dead", [
        node("red", [sprite("Effect/Tex/white_screen", FX_LAYER, 100, "#e5533d"),
                     animator(one_shot("screen_effect_dead_red", 0.35, fade("", 0.35, 0.45, 0, 0.05)))]),
        node("white", [sprite("Effect/Tex/white_screen", FX_LAYER, 101, "#ffffff"),
                       animator(one_shot("screen_effect_dead_white", 0.1, fade("", 0.1, 0.7, 0)))]),
    ])
    # The crash with reduced motion: the red wash alone, faint, in and out slowly.
    fx("screen_effect_dead_soft", [
        node("red", [sprite("Effect/Tex/white_screen", FX_LAYER, 100, "#e5533d"),
                     animator(one_shot("screen_effect_dead_soft", 1.6,
                                       [curve("", "alpha", [[0, 0], [0.5, 0.22], [1.6, 0]])]))]),
    ])


def pickups_fx():
    fx("ef_Crash_item", [
        flash_node("ef_Crash_item_flash", "#fff6e0", 1.8, 0.2, 0.5, 1.6, 0.9),
        flash_node("ef_Crash_item_ring", "#ffffff", 1.6, 0.35, 0.3, 1.5, tex="Effect/Tex/ring", order=3),
        node("sparks", [sparks(12, "#fff09a", (3, 6), (0.3, 0.5), (0.2, 0.4), radius=0.3, order=4)]),
        node("glints", [sparks(6, "#b3ecff", (2, 4), (0.35, 0.5), (0.3, 0.45), radius=0.4, tex="Effect/Tex/glint", order=4)]),
    ])
    fx("Coin_S", [
        flash_node("Coin_S_ring", "#ffe27d", 1.0, 0.25, 0.2, 1.0, tex="Effect/Tex/ring"),
        node("sparks", [sparks(8, "#fff09a", (2, 4), (0.2, 0.35), (0.2, 0.3), radius=0.15, order=3)]),
    ])
    fx("Coin_B", [
        flash_node("Coin_B_ring", "#ffe27d", 1.6, 0.35, 0.2, 1.5, tex="Effect/Tex/ring"),
        node("sparks", [sparks(14, "#fff09a", (3, 6), (0.3, 0.5), (0.2, 0.35), radius=0.25, order=3)]),
        node("coins", [ps("Char/Item/coin", burst=6, lifetime=(0.5, 0.7), speed=(4, 6), size=(0.35, 0.45), angle=50,
                          gravity=1.2, rotation=(-30, 30), size_curve=[[0, 1], [1, 0.6]], color_curve=FADE, order=4)]),
    ])

    def flyer(name, look, trail_colour, look_anim):
        ctrl = one_shot(f"{name}_look", 0.2, look_anim)
        fx(name, [
            node("trail", [ps("Effect/Tex/spark", rate=80, duration=0.3, lifetime=(0.15, 0.25), speed=(0, 0.5), size=(0.2, 0.35),
                              color=trail_colour, angle=180, size_curve=SHRINK, order=10)]),
            node("look", [look, animator(ctrl)]),
        ], [{"type": "GoodsMovement", "curve": [[0, 0, 0, 2], [1, 1, 0, 0]]}])

    flyer("ef_GetCoin", sprite("Char/Item/coin", FX_LAYER, 11), "#fff09a",
          [curve("", "scale.x", [[0, 0.6], [0.1, 0.12], [0.2, 0.55]]), curve("", "scale.y", [[0, 0.6], [0.2, 0.45]])])
    flyer("ef_GetGem", sprite("Effect/Tex/glint", FX_LAYER, 11, "#d8f6ff", (0.8, 0.8)), "#b3ecff",
          [curve("", "rotation", [[0, 0], [0.2, 90]]), curve("", "scale.x", [[0, 1.2], [0.2, 0.7]]),
           curve("", "scale.y", [[0, 1.2], [0.2, 0.7]])])
    flyer("ef_GetBox", sprite("Char/Item/box_wood", FX_LAYER, 11), "#ffe27d",
          [curve("", "rotation", [[0, 0], [0.2, -25]]), curve("", "scale.x", [[0, 0.6], [0.2, 0.4]]),
           curve("", "scale.y", [[0, 0.6], [0.2, 0.4]])])


BREAKS = {"s": (1.0, 0.35, 1), "m": (3.4, 0.4, 2), "l": (5.2, 0.45, 3)}   # spread, radius, lanes


def breaks():
    for size, (spread, radius, lanes) in BREAKS.items():
        x = LANE / 2 if size == "m" else 0
        n = 2 + lanes           # pieces per texture
        fx(f"ef_BoulderBreak_{size}", [
            node("burst", [sprite("Effect/Tex/flash", FX_LAYER, 1, "#ffb02eaa", (1.6, 1.6)),
                           animator(one_shot(f"ef_BoulderBreak_{size}", 0.22, pop_scale("", 0.22, 0.5 * spread, 0.85 * spread)
                                             + fade("", 0.22, 0.9, 0)))], position=(x, 0.1), scale=(1, 1)),
            node("rubble", children=chunks([f"Char/Obstacle/rock_piece_dark_{i}" for i in (1, 2, 3)], n, spread, radius) + [
                node("dust", [dust(3 + 3 * lanes, "#6e6878b0", radius, order=2)], scale=(spread, 1)),
                node("embers", [sparks(4 + 4 * lanes, "#ffb02e", (3, 6), (0.2, 0.4), (0.1, 0.2), radius, order=4)],
                     scale=(spread, 1)),
            ], position=(x, 0.1)),
        ])
        fx(f"ef_CrackBreak_{size}", [
            node("burst", [sprite("Effect/Tex/ring", FX_LAYER, 1, "#fff6e0", (1.4, 1.4)),
                           animator(one_shot(f"ef_CrackBreak_{size}", 0.25, pop_scale("", 0.25, 0.3 * spread, 0.75 * spread)
                                             + fade("", 0.25, 0.9, 0)))], position=(x, 0.1)),
            node("rubble", children=chunks([f"Char/Obstacle/rock_piece_{i}" for i in (1, 2, 3)], n, spread, radius) + [
                node("dust", [dust(3 + 3 * lanes, "#c98f58b0", radius, order=2)], scale=(spread, 1)),
                node("sparks", [sparks(3 + 3 * lanes, "#fff6e0", (3, 6), (0.2, 0.35), (0.12, 0.22), radius, order=4)],
                     scale=(spread, 1)),
            ], position=(x, 0.1)),
        ])


def crashes():
    # A mole smashed away by a power dash: it tumbles off the field.
    fx("ef_MolePop", [
        node("mole", [sprite("Char/Mole/mole_body_hit", FX_LAYER, 3),
                      animator(one_shot("ef_MolePop_mole", 0.6, [
                          curve("", "position.x", [[0, 0], [0.6, 1.3]]),
                          curve("", "position.y", [[0, 0.2, 0, 10], [0.3, 2.0, 0, 0], [0.6, 2.6, 0, 0]]),
                          curve("", "rotation", [[0, 0], [0.6, -720]]),
                          curve("", "scale.x", [[0, 0.9], [0.6, 0.35]]), curve("", "scale.y", [[0, 0.9], [0.6, 0.35]]),
                      ] + fade("", 0.6, 1, 0, 0.4)))]),
        flash_node("ef_MolePop_flash", "#ffffff", 1.6, 0.18, 0.5, 1.4),
        node("dust", [dust(8, "#9d8cabc0", 0.4, order=2)]),
        node("stars", [ps("Char/Mole/mole_star", burst=6, lifetime=(0.5, 0.7), speed=(3, 5), size=(0.3, 0.4), shape="Circle",
                          radius=0.2, gravity=0.9, rotation=(0, 360), color_curve=FADE, order=4)]),
    ])

    def crash(name, dust_colour, spark_colour, flash_colour, big=False):
        k = 1.6 if big else 1.0
        kids = [
            flash_node(f"{name}_flash", flash_colour, 2.0 * k, 0.22, 0.5, 1.5),
            flash_node(f"{name}_ring", "#ffffff", 1.5 * k, 0.35, 0.3, 1.4, tex="Effect/Tex/ring", order=3),
            node("dust", [dust(int(8 * k), dust_colour, 0.45 * k, order=2)]),
            node("sparks", [sparks(int(10 * k), spark_colour, (4, 8), (0.25, 0.45), (0.18, 0.32), order=4)]),
            node("stars", [ps("Char/Mole/mole_star", burst=int(5 * k), lifetime=(0.6, 0.9), speed=(2.5, 4.5), size=(0.3, 0.42),
                              shape="Circle", radius=0.3, gravity=0.7, rotation=(0, 360), color_curve=FADE, order=5)]),
        ]
        if big:
            kids += chunks([f"Char/Obstacle/rock_piece_{i}" for i in (1, 2, 3)], 3, 1.4)
        fx(name, kids)

    crash("ef_Crash_Quib", "#ab8062c0", "#ffe27d", "#fff6e0")
    crash("ef_Crash_Tobb", "#d9c08ac0", "#8ee063", "#f0ffe0")
    crash("ef_Crash_dead", "#7d4f2ad0", "#ffb02e", "#ffffff", big=True)
    crash("ef_Crash_VRXdead", "#6f7d92d0", "#74c5f7", "#e6f7ff", big=True)

    # Coins spilling out of the player when a mole hits him.
    fx("ef_LostCoin", [
        flash_node("ef_LostCoin_ring", "#ff8063", 1.4, 0.3, 0.3, 1.6, tex="Effect/Tex/ring"),
        node("coins", [ps("Char/Item/coin", burst=7, lifetime=(0.7, 0.9), speed=(3.5, 5.5), size=(0.35, 0.45), angle=70,
                          gravity=1.4, rotation=(-30, 30), color_curve=FADE, order=3)]),
        node("sparks", [sparks(6, "#ff8063", (2, 4), (0.25, 0.4), (0.15, 0.25), order=4)]),
    ])


def auras():
    # Shield bubble, parented to the player at (0, 0.2) while the shield lasts.
    # While it lasts the bubble shimmers in brightness at its art's own size
    # (one the texture cache rasterises exactly): a plain copy, not a stretch.
    bubble = looping("Effect/Anim/ef_Barrier.controller", 1.2, [
        curve("", "scale.x", [[0, 1]]),
        curve("", "scale.y", [[0, 1]]),
        curve("", "alpha", [[0, 1, 0, 0], [0.6, 0.8, 0, 0], [1.2, 1, 0, 0]]),
    ], appear=(0.25, [curve("", "scale.x", [[0, 0], [0.16, 1.12], [0.25, 1]]),
                      curve("", "scale.y", [[0, 0], [0.16, 1.12], [0.25, 1]]), curve("", "alpha", [[0, 0], [0.1, 1]])]))
    fx("ef_Barrier", [
        node("bubble", [sprite("Char/Item/shield_bubble", FX_LAYER, 0), animator(bubble)], position=(0, 0.25)),
        node("glints", [ps("Effect/Tex/glint", rate=4, duration=1, looping=True, lifetime=(0.4, 0.7), speed=0, size=(0.2, 0.35),
                           color="#e6f9ff", shape="Circle", radius=1.0, world=False, size_curve=[[0, 0], [0.5, 1], [1, 0]],
                           order=1)], position=(0, 0.25)),
    ])
    # Magnet field: rings closing in and motes drawn to the player.
    rings = looping("Effect/Anim/ef_Magnet.controller", 0.8, [
        curve("ring", "scale.x", [[0, 1.3], [0.8, 0.45]]), curve("ring", "scale.y", [[0, 1.3], [0.8, 0.45]]),
        curve("ring", "alpha", [[0, 0], [0.25, 0.85], [0.8, 0]]),
    ])
    fx("ef_Magnet", [
        node("ring", [sprite("Effect/Tex/magnet_ring", FX_LAYER, 0, None, (2.6, 2.6))]),
        node("motes", [ps("Effect/Tex/dot", rate=10, duration=1, looping=True, lifetime=(0.4, 0.6), speed=-2.4, size=(0.12, 0.22),
                          color="#ffd0c8", shape="Circle", radius=1.6, world=False, color_curve=FADE_IN_OUT, order=1)]),
    ], [animator(rings)])
    # Lobby: the score multiplier's energy orb (looping, moved along a curve by code).
    pulse = looping("Effect/Anim/Energy1.controller", 0.4, [
        curve("orb", "scale.x", [[0, 1, 0, 0], [0.2, 1.15, 0, 0], [0.4, 1, 0, 0]]),
        curve("orb", "scale.y", [[0, 1, 0, 0], [0.2, 1.15, 0, 0], [0.4, 1, 0, 0]]),
    ])
    fx("Energy1", [
        node("trail", [ps("Effect/Tex/dot", rate=50, duration=1, looping=True, lifetime=(0.25, 0.4), speed=(0, 0.3),
                          size=(0.25, 0.45), color="#ffc46b", angle=180, size_curve=SHRINK, color_curve=FADE)]),
        node("orb", [sprite("Effect/Tex/flash", FX_LAYER, 1, "#ffe27d", (0.9, 0.9))]),
        node("core", [sprite("Effect/Tex/flash", FX_LAYER, 2, "#ffffff", (0.45, 0.45))]),
        node("sparkle", [ps("Effect/Tex/spark", rate=10, duration=1, looping=True, lifetime=(0.3, 0.5), speed=(0.5, 1.5),
                            size=(0.2, 0.3), color="#fff6e0", shape="Circle", radius=0.2, size_curve=SHRINK, order=3)]),
    ], [animator(pulse)])
    # The player's dug trail, drifting up with the field (ManualTrail, taken from the pool).
    write_json("Effect/Character.json", node("Character", [
        {"type": "LineRenderer", "width": 0.3, "startColor": "#fff6e070", "endColor": "#fff6e000", "useWorldSpace": True,
         "sortingLayer": "Default", "sortingOrder": BEHIND_PLAYER},
        {"type": "ManualTrail", "lifetime": 0.3, "minimumVertexDistance": 0.1, "velocity": [0, -4, 0]},
    ]))


def main():
    rocks()
    mole()
    pickups()
    background()
    power()
    pickups_fx()
    breaks()
    crashes()
    auras()


if __name__ == "__main__":
    main()
