"""Art and templates of the lobby's missions and lucky boxes.

Run: python3 tools/art/gen_missions.py
Writes UI/Sprites/mission_*.svg, Char/Etc/lucky_*.svg and the templates
UI/Prefab/Popup_Mission, UI/Prefab/MissionItem, UI/Prefab/LuckboxLabel and
Char/Etc/Popup_Item, Popup_Item_sp, Goltang, Popup_Item_costume_sp.
"""
import json
import os

from svgkit import *
from gen_prefabs import (BOTTOM, CENTER, CREAM, DIM, INK_SOFT, STRETCH, TOP, WHITE, close_button, image, label,
                         node, text_node, write as write_prefab)

PANEL, PANEL_SHADE, PANEL_EDGE = "#f6e7c8", "#e6cfa3", "#c9a36b"
GOLD = ("#ffc62b", "#fff09a", "#e0900f")
RED = ("#e5533d", "#ff8063", "#a3302a")
BLUE = ("#3a9be0", "#74c5f7", "#2166a6")
GREEN = ("#5cc23c", "#8ee063", "#3a8a25")
PURPLE = ("#8e5bd6", "#b894f0", "#5e3598")
TEAL = ("#2fb8a8", "#7fe0d2", "#1c7d72")

# Token icons in the order of the token index (0 coin, 1 ... 6 gem_1 ... gem_6).
TOKEN_ICONS = ["Char/Item/coin"] + [f"Char/Item/gem_{k}" for k in range(1, 7)]


# --- sprites -----------------------------------------------------------------

def mission_row():
    """One mission row (580 x 156), 9-slice 40 on every side: a raised card
    with a darker well on the left for the reward."""
    w, h = 580, 156
    b = [rect(4, 10, w - 8, h - 12, 26, fill="#000000", op=0.22),
         rect(4, 4, w - 8, h - 12, 26, fill=PANEL_EDGE, stroke=INK, sw=4),
         rect(12, 12, w - 24, h - 28, 18, fill=PANEL),
         rect(12, 12, w - 24, 16, 8, fill="#ffffff", op=0.35),
         rect(12, h - 34, w - 24, 10, 5, fill=PANEL_SHADE)]
    return document(w, h, b)


def reward_well():
    """The inset under the reward icon (124 x 124), 9-slice 36."""
    s = 124
    b = [rect(4, 4, s - 8, s - 8, 22, fill="#a8824f", stroke=INK, sw=3),
         rect(10, 12, s - 20, s - 22, 16, fill="#5e3a1f"),
         rect(10, 16, s - 20, s - 26, 16, fill=PANEL_SHADE),
         rect(18, 22, s - 36, 26, 10, fill="#ffffff", op=0.3)]
    return document(s, s, b)


def bar_frame():
    """Progress bar frame (300 x 40); the fill sits at (8, 8), 284 x 24."""
    w, h = 300, 40
    b = [rect(2, 4, w - 4, h - 6, 17, fill="#000000", op=0.3),
         rect(2, 2, w - 4, h - 6, 17, fill=PANEL_EDGE, stroke=INK, sw=4),
         rect(9, 9, w - 18, h - 20, 10, fill="#46291a")]
    return document(w, h, b)


def bar_fill():
    w, h = 284, 24
    defs = ['<linearGradient id="prog" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0" stop-color="{GREEN[2]}"/><stop offset="1" stop-color="{GREEN[1]}"/></linearGradient>']
    b = [rect(0, 0, w, h, 12, fill="url(#prog)"),
         rect(8, 4, w - 16, 6, 3, fill="#ffffff", op=0.5),
         rect(0, h - 6, w, 6, 3, fill=GREEN[2], op=0.45)]
    return document(w, h, b, defs=defs)


def check_glyph(cx, cy, s, colour=WHITE, sw=12):
    pts = [(cx - 0.45 * s, cy), (cx - 0.12 * s, cy + 0.32 * s), (cx + 0.48 * s, cy - 0.35 * s)]
    return [polyline(pts, stroke=INK, sw=sw + 8), polyline(pts, stroke=colour, sw=sw)]


def done_stamp():
    """The finished mark (132 x 132): a green seal with a tick, tilted a little."""
    s = 132
    c = s / 2
    b = [circle(c + 2, c + 6, 58, fill="#000000", op=0.25)]
    teeth = []
    for k in range(24):
        a = 2 * math.pi * k / 24
        r = 60 if k % 2 == 0 else 52
        teeth.append((c + r * math.cos(a), c + r * math.sin(a)))
    b.append(poly(teeth, fill=GREEN[2], stroke=INK, sw=4))
    b.append(circle(c, c, 46, fill=GREEN[0], stroke=INK, sw=3))
    b.append(path(f"M{c - 38},{c - 10} A40,40 0 0 1 {c + 6},{c - 40}", stroke=GREEN[1], sw=7))
    b.append(circle(c, c, 38, stroke="#ffffff", sw=3, op=0.55))
    b += check_glyph(c, c + 2, 56)
    return document(s, s, [group(b, transform=f"rotate(-12 {c} {c})")])


def mission_icon():
    """Clipboard with ticks (96 x 96): the mission popup's title mark."""
    s = 96
    b = [rect(16, 16, 64, 76, 10, fill="#000000", op=0.25),
         rect(14, 12, 64, 76, 10, fill="#a0683a", stroke=INK, sw=4),
         rect(22, 22, 48, 60, 6, fill=PANEL),
         rect(32, 6, 28, 14, 5, fill="#b7c3cc", stroke=INK, sw=3)]
    for i, y in enumerate((36, 52, 68)):
        b.append(rect(28, y - 5, 10, 10, 2, fill=GREEN[0] if i < 2 else "#ffffff", stroke=INK, sw=2))
        b.append(line(44, y, 62, y, stroke=INK_SOFT, sw=4))
    return document(s, s, b)


def video_badge(cx, cy, r=20):
    """Small "watch a video" seal on advertisement boxes."""
    return [circle(cx, cy + 2, r, fill="#000000", op=0.25),
            circle(cx, cy, r, fill=RED[0], stroke=INK, sw=3),
            circle(cx - 3, cy - 4, r * 0.55, fill=RED[1], op=0.5),
            poly([(cx - r * 0.3, cy - r * 0.45), (cx + r * 0.5, cy), (cx - r * 0.3, cy + r * 0.45)], fill="#ffffff",
                 stroke=INK, sw=2)]


def gift(x, y, w, h, body, ribbon, lid_h=None):
    """A wrapped present: box, lid, a ribbon cross and a bow; two-tone shading."""
    lid_h = lid_h or h * 0.28
    b = []
    # box
    b.append(rect(x + 6, y + lid_h - 4, w - 12, h - lid_h + 4, 10, fill=body[2], stroke=INK, sw=4))
    b.append(rect(x + 10, y + lid_h, w - 20, h - lid_h - 10, 6, fill=body[0]))
    b.append(rect(x + 10, y + lid_h, (w - 20) * 0.35, h - lid_h - 10, 6, fill=body[1], op=0.45))
    # lid
    b.append(rect(x, y, w, lid_h, 10, fill=body[0], stroke=INK, sw=4))
    b.append(rect(x + 6, y + 4, w - 12, lid_h * 0.4, 6, fill=body[1]))
    # ribbon
    cx = x + w / 2
    b.append(rect(cx - 9, y, 18, h - 6, 3, fill=ribbon[0], stroke=INK, sw=3))
    b.append(rect(cx - 5, y + 2, 5, h - 12, 2, fill=ribbon[1]))
    # bow
    for side in (-1, 1):
        pts = [(cx, y - 2), (cx + side * 30, y - 22), (cx + side * 34, y - 4), (cx + side * 12, y + 6)]
        b.append(poly(pts, fill=ribbon[0], stroke=INK, sw=3))
        b.append(poly([(cx + side * 4, y - 4), (cx + side * 26, y - 18), (cx + side * 24, y - 10)], fill=ribbon[1]))
    b.append(circle(cx, y - 2, 9, fill=ribbon[2], stroke=INK, sw=3))
    b.append(circle(cx - 2, y - 4, 3, fill=ribbon[1]))
    return b


def sparkle(cx, cy, r, colour="#fff6e0"):
    return poly([(cx, cy - r), (cx + r * 0.28, cy - r * 0.28), (cx + r, cy), (cx + r * 0.28, cy + r * 0.28),
                 (cx, cy + r), (cx - r * 0.28, cy + r * 0.28), (cx - r, cy), (cx - r * 0.28, cy - r * 0.28)],
                fill=colour, stroke=INK, sw=2)


def lucky_box():
    """The touch box (128 x 128): a red present with a gold ribbon (its shadow
    is a separate object, shown once the box has landed)."""
    s = 128
    b = gift(18, 40, 92, 76, RED, GOLD)
    b.append(sparkle(108, 30, 9))
    return document(s, s, b)


def lucky_box_sp():
    """The advertisement touch box (140 x 140): a purple present, sparkles, a video seal."""
    s = 140
    defs = ['<radialGradient id="aura" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0.35" stop-color="{PURPLE[1]}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{PURPLE[1]}" stop-opacity="0"/></radialGradient>']
    b = [circle(70, 76, 66, fill="url(#aura)")]
    b += gift(24, 48, 92, 78, PURPLE, GOLD)
    b += [sparkle(18, 40, 8), sparkle(124, 92, 7)]
    b += video_badge(112, 42)
    return document(s, s, b, defs=defs)


def wing(cx, cy, side):
    """A feathered white wing beside a flying box; `side` -1 left, 1 right."""
    pts = [(cx, cy), (cx + side * 52, cy - 30), (cx + side * 62, cy - 10), (cx + side * 50, cy + 4),
           (cx + side * 56, cy + 14), (cx + side * 38, cy + 22), (cx + side * 40, cy + 30), (cx, cy + 24)]
    b = [poly(pts, fill="#ffffff", stroke=INK, sw=4)]
    for k, (dx, dy) in enumerate(((40, -8), (34, 8), (22, 20))):
        b.append(line(cx + side * 8, cy + 6 + k * 5, cx + side * dx, cy + dy, stroke="#bdb3aa", sw=3))
    return b


def goltang():
    """The house advertisement box (220 x 150): a gold present on white wings."""
    w, h = 220, 150
    defs = ['<radialGradient id="aura" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0.3" stop-color="{GOLD[1]}" stop-opacity="0.6"/>'
            f'<stop offset="1" stop-color="{GOLD[1]}" stop-opacity="0"/></radialGradient>']
    b = [ellipse(110, 84, 104, 66, fill="url(#aura)")]
    b += wing(66, 78, -1) + wing(154, 78, 1)
    b += gift(66, 52, 88, 76, GOLD, RED)
    b += [sparkle(30, 30, 9), sparkle(196, 118, 8), sparkle(176, 24, 6)]
    b += video_badge(150, 48)
    return document(w, h, b, defs=defs)


def shirt(cx, cy, s, colour):
    pts = [(cx - s * 0.2, cy - s * 0.5), (cx - s * 0.5, cy - s * 0.3), (cx - s * 0.38, cy - s * 0.05),
           (cx - s * 0.28, cy - s * 0.12), (cx - s * 0.28, cy + s * 0.5), (cx + s * 0.28, cy + s * 0.5),
           (cx + s * 0.28, cy - s * 0.12), (cx + s * 0.38, cy - s * 0.05), (cx + s * 0.5, cy - s * 0.3),
           (cx + s * 0.2, cy - s * 0.5), (cx, cy - s * 0.36)]
    return [poly(pts, fill=colour, stroke=INK, sw=3)]


def lucky_box_costume():
    """The costume advertisement box (140 x 140): a teal present with a shirt tag and a video seal."""
    s = 140
    defs = ['<radialGradient id="aura" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0.35" stop-color="{TEAL[1]}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{TEAL[1]}" stop-opacity="0"/></radialGradient>']
    b = [circle(70, 76, 66, fill="url(#aura)"), ellipse(70, 128, 48, 8, fill="#000000", op=0.28)]
    b += gift(24, 48, 92, 78, TEAL, GOLD)
    # a round tag on the box front with a little shirt
    b += [circle(48, 98, 17, fill=PANEL, stroke=INK, sw=3)] + shirt(48, 98, 22, BLUE[0])
    b += [sparkle(18, 44, 8)]
    b += video_badge(112, 42)
    return document(s, s, b, defs=defs)


# --- templates ---------------------------------------------------------------

def token_icons(prefix, size):
    """Children Icons/T0 ... T6 (coin, gem_1 ... gem_6) and their StateToggle paths."""
    kids = [node(f"T{k}", CENTER, (size, size), comps=[image(TOKEN_ICONS[k], raycast=False)], active=(k == 0))
            for k in range(7)]
    return kids, [f"{prefix}T{k}" for k in range(7)]


def mission_item():
    icons, paths = token_icons("Reward/Icons/", 80)
    tree = {
        "name": "MissionItem",
        "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [580, 150],
                        "pivot": [0.5, 1]},
                       image("mission_row", sliced=[40, 40, 40, 40], raycast=False),
                       {"type": "MissionItem", "labelDesc": "Desc", "labelProgress": "Bar/Progress",
                        "progressSlider": "Bar/Fill", "getButton": "BtnGet", "clearRoot": "Clear",
                        "rewardToggle": "Reward/Icons", "labelItemCount": "Reward/Count"}],
        "children": [
            node("Reward", ((0, 0.5), (0, 0.5)), (124, 124), (80, 4),
                 comps=[image("mission_reward_well", sliced=[36, 36, 36, 36], raycast=False)], children=[
                     node("Icons", CENTER, (80, 80), (0, 8),
                          comps=[{"type": "StateToggle", "entity": paths}],
                          children=icons),
                     node("Count", BOTTOM, (130, 40), (0, 4), pivot=(0.5, 0.5),
                          comps=[label(30, WHITE, outline=4, bold=True, text="x0")]),
                 ]),
            text_node("Desc", ((0, 1), (0, 1)), (270, 74), (297, -50), size=28, color=INK_SOFT, align="MiddleLeft",
                      minsize=18),
            node("Bar", ((0, 0), (0, 0)), (270, 40), (297, 42), comps=[image("mission_bar", sliced=[18, 18, 18, 18],
                                                                            raycast=False)], children=[
                node("Fill", STRETCH, (-16, -16), comps=[image("mission_bar_fill", raycast=False, imageType="Filled",
                                                               fillMethod="Horizontal", fillAmount=0)]),
                text_node("Progress", STRETCH, (0, 6), (0, 1), size=24, color=WHITE, outline=3, bold=True,
                          minsize=16),
            ]),
            node("BtnGet", ((1, 0.5), (1, 0.5)), (132, 96), (-82, 4),
                 comps=[image("btn_yellow", sliced=[40, 40, 36, 46]),
                        {"type": "Button", "transition": "SpriteSwap", "pressedSprite": "UI/Sprites/btn_yellow_pressed",
                         "onClick": "OnGetReward"}],
                 children=[node("Label", STRETCH, (-20, -10), (0, 5),
                                comps=[label(32, WHITE, outline=3, minsize=18),
                                       {"type": "UILocalizeText", "key": "text_mission_get"}])]),
            # over the button: a finished chain's button is covered and cannot be pressed
            node("Clear", ((1, 0.5), (1, 0.5)), (132, 132), (-82, 4), active=False,
                 comps=[image("mission_done")]),
        ],
    }
    write_prefab("MissionItem", tree)


def popup_mission():
    panel = node("Panel", CENTER, (640, 1160), (0, 0), comps=[image("msgbox_panel", sliced=[48, 48, 132, 56])],
                 children=[
        node("Icon", TOP, (84, 84), (-170, -64), pivot=(0.5, 0.5), comps=[image("mission_icon", raycast=False)]),
        text_node("Title", TOP, (300, 92), (20, -62), size=42, color=CREAM, outline=3, minsize=26, bold=True),
        node("List", STRETCH, (-40, -190), (0, -57),
             comps=[image(color="#e6cfa380"), {"type": "RectMask"},
                    {"type": "ScrollList", "content": "Panel/List/Content"}],
             children=[node("Content", ((0, 1), (1, 1)), (0, 1000), (0, 0), pivot=(0.5, 1))]),
        close_button("BtnClose", "OnClose", (-12, -12)),
    ])
    tree = {"name": "Popup_Mission",
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                           {"type": "Popup_Mission", "content": "Panel/List/Content", "labelTitle": "Panel/Title"}],
            "children": [node("Dim", STRETCH, comps=[image(color=DIM)]), panel]}
    write_prefab("Popup_Mission", tree)


def luckbox_label():
    icons, paths = token_icons("Icons/", 64)
    tree = {"name": "LuckboxLabel",
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                            "size": [260, 84]},
                           {"type": "CanvasGroup", "blocksRaycasts": False},
                           {"type": "LuckboxLabel", "labelCount": "Count", "toggle": "Icons", "group": ".",
                            "lifetime": 1.2, "rise": 90}],
            "children": [
                node("Back", CENTER, (240, 76), comps=[image("hud_pill", sliced=[40, 28, 24, 24], raycast=False)]),
                node("Icons", ((0, 0.5), (0, 0.5)), (64, 64), (44, 0),
                     comps=[{"type": "StateToggle", "entity": paths}], children=icons),
                text_node("Count", STRETCH, (-90, 0), (36, 2), size=44, color=WHITE, outline=4, bold=True,
                          align="MiddleCenter", minsize=24),
            ]}
    write_prefab("LuckboxLabel", tree)


def world_box(name, sprite, order=30, extra=(), scale=0.9):
    return {"name": name,
            "components": [{"type": "Animator", "controller": "Char/Item/box_bob.controller"}] + list(extra),
            "children": [{"name": "sprite", "position": [0, 0.04], "scale": [scale, scale],
                          "components": [{"type": "SpriteRenderer", "sprite": "Char/Etc/" + sprite,
                                          "sortingLayer": "Default", "sortingOrder": order}]}]}


def step(src, p1, p2, dest, duration, curve=None):
    s = {"srcPosition": list(src), "pos1": list(p1), "pos2": list(p2), "destPosition": list(dest),
         "duration": duration}
    if curve:
        s["curved"] = curve
    return s


EASE = [[0, 0, 0, 1.6], [1, 1, 0.4, 0]]


def write_world(name, tree):
    path = os.path.join(RES, "Char", "Etc", name + ".json")
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def touch_box(name, sprite):
    """A box dropped by touching the lobby's character: it hops up from the
    character and falls to the ground (PopupItem sets where), then shows its
    shadow."""
    fall = {"type": "MovementGenerator", "isDestoryWhenEnd": False, "pathList": [
        step((0, 0), (0, 2.4), (0, 1.6), (0, -2), 0.8, [[0, 0, 0, 0.6], [1, 1, 1.8, 0]]),
    ]}
    tree = world_box(name, sprite, extra=[fall, {"type": "PopupItem", "shadowObj": "shadow"}])
    tree["children"].insert(0, {"name": "shadow", "active": False, "position": [0, -0.52], "scale": [0.8, 0.8],
                                "components": [{"type": "SpriteRenderer", "sprite": "Char/Etc/shadow",
                                                "sortingLayer": "Default", "sortingOrder": 29}]})
    return tree


def world_templates():
    write_world("Popup_Item", touch_box("Popup_Item", "lucky_box"))
    write_world("Popup_Item_sp", touch_box("Popup_Item_sp", "lucky_box_sp"))
    # The house box crosses the screen in a slow wave, right to left, then
    # goes back to the pool at the end of its flight.
    flight = {"type": "MovementGenerator", "isDestoryWhenEnd": True, "pathList": [
        step((4.6, 2.2), (2.6, 3.2), (0.8, 1.2), (-1.0, 2.2), 3.0),
        step((-1.0, 2.2), (-2.8, 3.2), (-3.8, 1.2), (-4.8, 2.4), 3.0),
    ]}
    write_world("Goltang", world_box("Goltang", "goltang", order=32, extra=[flight, {"type": "AdsBox"}], scale=0.8))
    # The costume box hops up from where it starts and waits there to be
    # tapped (a step of no duration never ends).
    hop = {"type": "MovementGenerator", "isDestoryWhenEnd": False, "pathList": [
        step((0, -0.6), (0.6, 1.4), (1.4, 1.8), (1.8, 1.2), 0.7, EASE),
        {"duration": 0},
    ]}
    write_world("Popup_Item_costume_sp",
                world_box("Popup_Item_costume_sp", "lucky_box_costume", order=32, extra=[hop, {"type": "AdsBox"}]))


def main():
    write("UI/Sprites/mission_row.svg", mission_row())
    write("UI/Sprites/mission_reward_well.svg", reward_well())
    write("UI/Sprites/mission_bar.svg", bar_frame())
    write("UI/Sprites/mission_bar_fill.svg", bar_fill())
    write("UI/Sprites/mission_done.svg", done_stamp())
    write("UI/Sprites/mission_icon.svg", mission_icon())
    write("Char/Etc/lucky_box.svg", lucky_box())
    write("Char/Etc/lucky_box_sp.svg", lucky_box_sp())
    write("Char/Etc/goltang.svg", goltang())
    write("Char/Etc/lucky_box_costume.svg", lucky_box_costume())
    mission_item()
    popup_mission()
    luckbox_label()
    world_templates()


if __name__ == "__main__":
    main()
