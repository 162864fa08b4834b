#!/usr/bin/env python3
"""Writes assets/Resources/UI/Prefab/GameScreen.json: the run's HUD, countdown,
item timers, fever gauge, pause button and the three touch controls, laid out
on the 720x1280 design canvas (width matched, so taller phones gain height
between the HUD at the top and the controls at the bottom)."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "UI", "Prefab", "GameScreen.json")
INK = "#2b1d14"


def rect(anchor, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "size": size}
    if pivot:
        r["pivot"] = pivot
    return r


def stretch(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": list(inset)}


def image(sprite=None, color=None, raycast=False, **kw):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c["raycastTarget"] = raycast
    c.update(kw)
    return c


def label(size, color="#ffffff", align="MiddleCenter", bold=True, outline=3, minsize=None):
    return {"type": "Label", "fontSize": size, "color": color, "alignment": align, "bold": bold, "bestFit": True,
            "minFontSize": minsize or int(size * 0.6), "outlineColor": INK, "outlineWidth": outline}


def node(name, components, children=None, position=None, tag=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if position is not None:
        n["position"] = position
    n["components"] = components
    if children:
        n["children"] = children
    return n


def counter(name, x, icon, width):
    # A dark pill with an icon at its left end and a number; the coin and box
    # counters sit where collected coins and boxes fly to.
    return node(name, [rect([0.5, 1], [width, 64]), image("UI/Sprites/hud_pill", border=[30, 30, 30, 30],
                                                            imageType="Sliced")],
                [node("Icon", [rect([0, 0.5], [72, 72]), image(icon)], position=[30, 2]),
                 node("Value", [stretch([-84, -8]), label(38, align="MiddleRight")], position=[26, 0])],
                position=[x, -56])


def item_timer(index, effect, icon):
    # A row at the right of the second band, power-up nearest the edge, packed
    # into the corner: with all four on, the last ring stays clear of the
    # character's ears in the middle lane.
    return node("Item_" + effect,
                [rect([1, 1], [64, 64]), {"type": "ItemEffectData", "EffectType": effect}],
                [node("Frame", [stretch(), image("UI/Sprites/icon_frame")]),
                 node("Icon", [rect([0.5, 0.5], [46, 46]), image(icon)]),
                 node("Ring", [rect([0.5, 0.5], [72, 72]),
                               image("UI/Sprites/timer_ring_fill", imageType="Filled", fillMethod="Radial360",
                                     fillAmount=1)])],
                position=[-42 - index * 74, -128])


def control(name, tag, sprite, x, arg):
    return node(name, [rect([0.5, 0], [216, 216]), image(sprite, raycast=True),
                       {"type": "Button", "transition": "ColorTint",
                        "colors": {"normalColor": "#ffffff", "pressedColor": "#c8c8c8"},
                        "onClick": "OnMoveAction", "arg": arg}],
                position=[x, 176], tag=tag)


items = [("power_up", "Char/Item/item_power_dash"), ("shield", "Char/Item/item_shield"),
         ("gold_up", "Char/Item/coin_double"), ("magnet", "Char/Item/item_magnet")]

screen = node("GameScreen", [
    stretch(),
    {"type": "Canvas", "sortingLayer": "UI", "sortingOrder": 0},
    {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0},
    {"type": "CanvasResizer"},
    {"type": "GameScreen",
     "labelGold": "Top/Coin/Value", "labelBox": "Top/Box/Value",
     "labelScore": "Top/Score", "labelDistance": "Top/Distance/Value",
     "labelMsg": "Msg",
     "itemEffectData": ["Items/Item_" + e for e, _ in items],
     "itemEffectFill": ["Items/Item_" + e + "/Ring" for e, _ in items],
     "goFeverGauge": "Fever", "feverSlider": "Fever/Fill", "feverEffect": "Fever/Glow",
     "controlRoot": "ControlRoot",
     "controlImage": ["ControlRoot/Left", "ControlRoot/Down", "ControlRoot/Right"],
     "controlBGImage": "ControlRoot/Dim",
     "pauseButtonObj": "Top/Pause",
     # Full at the start, a short swell, then out.
     "shakeCurve": [[0, 1, 0, 0], [0.25, 0.8, -0.6, -0.6], [1, 0, -1.2, 0]]},
], [
    node("Top", [stretch()], [
        node("Pause", [rect([0, 1], [96, 96]), image("UI/Sprites/btn_pause", raycast=True),
                       {"type": "Button", "transition": "SpriteSwap", "pressedSprite": "UI/Sprites/btn_pause_pressed",
                        "onClick": "Pause"}], position=[64, -60]),
        counter("Coin", -50, "Char/Item/coin", 210),
        counter("Box", 200, "Char/Item/box_wood", 170),
        # Distance over score at the left of the second row, clear of the
        # character's lanes as far as the top band allows.
        node("Distance", [rect([0, 1], [260, 64], pivot=[0, 0.5])],
             [node("Value", [stretch(), label(56, outline=5, align="MiddleLeft")])], position=[26, -124]),
        node("Score", [rect([0, 1], [300, 40], pivot=[0, 0.5]), label(30, outline=3, align="MiddleLeft")],
             position=[28, -172]),
    ]),
    # Above the controls, where the thumbs look.
    node("Fever", [rect([0.5, 0], [420, 52])], [
        node("Glow", [rect([0.5, 0.5], [452, 84]), image("UI/Sprites/hud_fever_glow")]),
        node("Frame", [stretch(), image("UI/Sprites/gauge_frame")]),
        node("Fill", [rect([0.5, 0.5], [396, 26]),
                      image("UI/Sprites/gauge_fill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
        node("Caption", [rect([0, 0.5], [140, 40], pivot=[0, 0.5]),
                         dict(label(28, color="#ffe27d", outline=3, align="MiddleLeft"), text="FEVER")],
             position=[18, 34]),
    ], position=[0, 330]),
    node("Items", [stretch()], [item_timer(i, e, icon) for i, (e, icon) in enumerate(items)]),
    node("Msg", [rect([0.5, 0.5], [640, 200]), label(132, outline=8, minsize=80),
                 {"type": "TweenScale", "from": [0.3, 0.3, 1], "to": [1, 1, 1], "duration": 0.3,
                  "playOnStart": True, "curve": [[0, 0, 0, 4], [0.7, 1.15, 0, 0], [1, 1, 0, 0]]}],
         position=[0, 160]),
    node("ControlRoot", [stretch()], [
        node("Dim", [stretch(), image(color="#0d090699")]),
        control("Left", "control_left", "UI/Sprites/ctrl_left", -236, 0),
        control("Down", "control_down", "UI/Sprites/ctrl_attack", 0, 1),
        control("Right", "control_right", "UI/Sprites/ctrl_right", 236, 2),
    ]),
])

# The glow behind the fever gauge while a fever dash runs (lava tones, two flames).
FEVER_GLOW = """<svg xmlns="http://www.w3.org/2000/svg" width="452" height="84" viewBox="0 0 452 84">
<rect x="2" y="2" width="448" height="80" rx="40" ry="40" fill="#ff6a1f" opacity="0.35"/>
<rect x="10" y="10" width="432" height="64" rx="32" ry="32" fill="#ffb02e" opacity="0.45"/>
<rect x="18" y="18" width="416" height="48" rx="24" ry="24" fill="#ffe08a" opacity="0.55"/>
<path d="M 30 60 Q 22 40 36 24 Q 38 36 46 38 Q 44 26 54 16 Q 58 34 66 42 Q 70 56 60 64 Z" fill="#ff6a1f" stroke="#2b1d14" stroke-width="3" stroke-linejoin="round"/>
<path d="M 422 60 Q 430 40 416 24 Q 414 36 406 38 Q 408 26 398 16 Q 394 34 386 42 Q 382 56 392 64 Z" fill="#ff6a1f" stroke="#2b1d14" stroke-width="3" stroke-linejoin="round"/>
</svg>
"""

with open(os.path.join(os.path.dirname(OUT), "..", "Sprites", "hud_fever_glow.svg"), "w") as f:
    f.write(FEVER_GLOW)

with open(OUT, "w") as f:
    json.dump(screen, f, indent=1)
    f.write("\n")
