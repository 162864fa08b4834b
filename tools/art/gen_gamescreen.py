#!/usr/bin/env python3
"""Writes assets/Resources/UI/Prefab/GameScreen.json: the run's HUD, countdown,
item timers, fever gauge, pause button and the three touch controls, laid out
on the 720x1280 design canvas (width matched, so taller phones gain height
between the HUD at the top and the controls at the bottom).

The run's camera shows 10.6 world units across (68 pixels a unit), so the
lanes and the widest obstacle take the middle 156..564 pixels. Everything
drawn below the character's height stays in the two margins beside them:
the controls, the fever gauge and the item timers never cover a threat on
its way up."""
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


def node(name, components, children=None, position=None, tag=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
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


TIMER_TILE = 76
TIMER_PITCH = 84
# The icon frame's face sits above its drawn base: its centre is 0.043 of
# the tile above the tile's centre, and the icon and ring are centred on it.
TIMER_FACE = [0, 3]


def item_timer(index, effect, icon):
    # A column in the right margin under the counters; the game screen packs
    # the timers that are on into its first slots, top down.
    return node("Item_" + effect,
                [rect([1, 1], [TIMER_TILE, TIMER_TILE]), {"type": "ItemEffectData", "EffectType": effect}],
                [node("Frame", [stretch(), image("UI/Sprites/icon_frame")]),
                 node("Icon", [rect([0.5, 0.5], [42, 42]), image(icon)], position=TIMER_FACE),
                 node("Ring", [rect([0.5, 0.5], [64, 64]),
                               image("UI/Sprites/timer_ring_fill", imageType="Filled", fillMethod="Radial360",
                                     fillAmount=1)], position=TIMER_FACE)],
                position=[-78, -140 - index * TIMER_PITCH])


CONTROL = 144


def control(name, tag, sprite, position, arg):
    return node(name, [rect([0.5, 0], [CONTROL, CONTROL]), image(sprite, raycast=True),
                       {"type": "Button", "transition": "ColorTint",
                        "colors": {"normalColor": "#ffffff", "pressedColor": "#c8c8c8"},
                        "onClick": "OnMoveAction", "arg": arg}],
                position=position, tag=tag)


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
     "goDashTint": "DashTint",
     "controlRoot": "ControlRoot",
     "controlImage": ["ControlRoot/Left", "ControlRoot/Down", "ControlRoot/Right"],
     "controlBGImage": "ControlRoot/Dim",
     "pauseButtonObj": "Top/Pause",
     # Full at the start, a short swell, then out.
     "shakeCurve": [[0, 1, 0, 0], [0.25, 0.8, -0.6, -0.6], [1, 0, -1.2, 0]]},
], [
    # Under everything else: the field glows hot at its edges while a power dash lasts.
    node("DashTint", [stretch(), image("UI/Sprites/dash_tint")], active=False),
    node("Top", [stretch()], [
        node("Pause", [rect([0, 1], [96, 96]), image("UI/Sprites/btn_pause", raycast=True),
                       {"type": "Button", "transition": "SpriteSwap", "pressedSprite": "UI/Sprites/btn_pause_pressed",
                        "onClick": "Pause"}], position=[64, -60]),
        counter("Coin", -50, "Char/Item/coin", 210),
        counter("Box", 200, "Char/Item/box_wood", 170),
        # Distance over score in the left margin, beside the character's head.
        node("Distance", [rect([0, 1], [140, 60], pivot=[0, 0.5])],
             [node("Value", [stretch(), label(56, outline=5, align="MiddleLeft")])], position=[16, -124]),
        node("Score", [rect([0, 1], [140, 36], pivot=[0, 0.5]), label(30, outline=3, align="MiddleLeft")],
             position=[18, -166]),
    ]),
    # Upright in the left margin above the left control, filling upwards.
    node("Fever", [rect([0, 0], [52, 400])], [
        node("Glow", [rect([0.5, 0.5], [84, 432]), image("UI/Sprites/hud_fever_glow_v")]),
        node("Frame", [stretch(), image("UI/Sprites/gauge_frame_v")]),
        node("Fill", [rect([0.5, 0.5], [26, 374]),
                      image("UI/Sprites/gauge_fill_v", imageType="Filled", fillMethod="Vertical", fillAmount=0)]),
        node("Caption", [rect([0.5, 1], [140, 40]),
                         dict(label(28, color="#ffe27d", outline=3, align="MiddleCenter"), text="FEVER")],
             position=[0, 30]),
    ], position=[78, 430]),
    node("Items", [stretch()], [item_timer(i, e, icon) for i, (e, icon) in enumerate(items)]),
    node("Msg", [rect([0.5, 0.5], [640, 200]), label(132, outline=8, minsize=80),
                 {"type": "TweenScale", "from": [0.3, 0.3, 1], "to": [1, 1, 1], "duration": 0.3,
                  "playOnStart": True, "curve": [[0, 0, 0, 4], [0.7, 1.15, 0, 0], [1, 1, 0, 0]]}],
         position=[0, 160]),
    node("ControlRoot", [stretch()], [
        node("Dim", [stretch(), image(color="#0d090699")]),
        # Left and right in the bottom corners, the attack above the right
        # one under the same thumb; all three in the margins.
        control("Left", "control_left", "UI/Sprites/ctrl_left", [-284, 92], 0),
        control("Down", "control_down", "UI/Sprites/ctrl_attack", [284, 252], 1),
        control("Right", "control_right", "UI/Sprites/ctrl_right", [284, 92], 2),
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

# The same glow, gauge frame and fill upright, for the gauge in the margin.
FEVER_GLOW_UPRIGHT = """<svg xmlns="http://www.w3.org/2000/svg" width="84" height="432" viewBox="0 0 84 432">
<rect x="2" y="2" width="80" height="428" rx="40" ry="40" fill="#ff6a1f" opacity="0.35"/>
<rect x="10" y="10" width="64" height="412" rx="32" ry="32" fill="#ffb02e" opacity="0.45"/>
<rect x="18" y="18" width="48" height="396" rx="24" ry="24" fill="#ffe08a" opacity="0.55"/>
<path d="M 24 30 Q 44 22 60 36 Q 48 38 46 46 Q 58 44 68 54 Q 50 58 42 66 Q 28 70 20 60 Z" fill="#ff6a1f" stroke="#2b1d14" stroke-width="3" stroke-linejoin="round"/>
<path d="M 24 402 Q 44 410 60 396 Q 48 394 46 386 Q 58 388 68 378 Q 50 374 42 366 Q 28 362 20 372 Z" fill="#ff6a1f" stroke="#2b1d14" stroke-width="3" stroke-linejoin="round"/>
</svg>
"""

GAUGE_FRAME_UPRIGHT = """<svg xmlns="http://www.w3.org/2000/svg" width="52" height="400" viewBox="0 0 52 400">
<rect x="4" y="2" width="46" height="396" rx="22" ry="22" fill="#000000" opacity="0.3"/>
<rect x="2" y="2" width="46" height="394" rx="22" ry="22" fill="#c9a36b" stroke="#2b1d14" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>
<rect x="12" y="12" width="26" height="374" rx="13" ry="13" fill="#46291a"/>
</svg>
"""

GAUGE_FILL_UPRIGHT = """<svg xmlns="http://www.w3.org/2000/svg" width="26" height="374" viewBox="0 0 26 374">
<defs>
<linearGradient id="fever" x1="0%" y1="100%" x2="0%" y2="0%"><stop offset="0" stop-color="#ff6a1f"/><stop offset="1" stop-color="#ffc83a"/></linearGradient>
</defs>
<rect x="0" y="0" width="26" height="374" rx="13" ry="13" fill="url(#fever)"/>
<rect x="4" y="8" width="7" height="358" rx="3.5" ry="3.5" fill="#ffffff" opacity="0.45"/>
<rect x="19" y="0" width="7" height="374" rx="3.5" ry="3.5" fill="#c4430f" opacity="0.35"/>
</svg>
"""

DASH_TINT = """<svg xmlns="http://www.w3.org/2000/svg" width="180" height="320" viewBox="0 0 180 320">
<defs>
<radialGradient id="heat" cx="50%" cy="45%" r="70%"><stop offset="0.35" stop-color="#ff8a2a" stop-opacity="0.1"/><stop offset="0.8" stop-color="#ff6a1f" stop-opacity="0.38"/><stop offset="1" stop-color="#e5431a" stop-opacity="0.6"/></radialGradient>
</defs>
<rect x="0" y="0" width="180" height="320" fill="url(#heat)"/>
</svg>
"""

for name, text in [("hud_fever_glow", FEVER_GLOW), ("dash_tint", DASH_TINT), ("hud_fever_glow_v", FEVER_GLOW_UPRIGHT),
                   ("gauge_frame_v", GAUGE_FRAME_UPRIGHT), ("gauge_fill_v", GAUGE_FILL_UPRIGHT)]:
    with open(os.path.join(os.path.dirname(OUT), "..", "Sprites", name + ".svg"), "w") as f:
        f.write(text)

with open(OUT, "w") as f:
    json.dump(screen, f, indent=1)
    f.write("\n")
