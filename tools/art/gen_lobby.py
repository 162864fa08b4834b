"""Art and templates of the lobby screen, its backdrop, stage and housing rows.

Run: python3 tools/art/gen_lobby.py
Writes UI/Sprites/Lobby/*.svg and the templates UI/Prefab/LobbyScreen,
UI/Prefab/LobbyBG and UI/Prefab/HousingItem. (UI/Prefab/StageItem and
UI/Prefab/ItemIcon are edited as templates directly.)

The lobby's world part (backdrop, house, characters) is drawn by the world
camera; the screen's canvas draws over it, so the canvas has no backdrop of
its own and leaves the middle of the screen to the house and the characters.
"""
import math

from svgkit import *
from gen_prefabs import (BOTTOM, BTN_BORDER, CENTER, CREAM, DIM, INK_SOFT, STRETCH, TOP, WHITE, button, close_button, image, label,
                         label, node, text_node, write as write_prefab)
from gen_settings import localized

LOBBY = "UI/Sprites/Lobby/"
LEFT = ((0, 0.5), (0, 0.5))
RIGHT = ((1, 0.5), (1, 0.5))
TOP_LEFT = ((0, 1), (0, 1))
TOP_RIGHT = ((1, 1), (1, 1))
# Row strip colours by difficulty: HARD, NORMAL, endless.
DIFF_TONES = [("#e5533d", "#a3302a"), ("#5cc23c", "#3a8a25"), ("#8e5bd6", "#5e3598")]


# --- sprites -----------------------------------------------------------------

def shadow():
    return document(300, 70, [ellipse(150, 35, 146, 32, fill="#000000", op=0.25)])


def top_pill():
    """Top-bar balance pill (240 x 72), 9-slice 34."""
    w, h = 240, 72
    return document(w, h, [rect(2, 6, w - 4, h - 8, 32, fill="#000000", op=0.25),
                           rect(2, 2, w - 4, h - 8, 32, fill="#46291a", stroke=INK, sw=4),
                           rect(10, 10, w - 20, 14, 7, fill="#ffffff", op=0.15)])


def star():
    pts = []
    for i in range(10):
        r = 30 if i % 2 == 0 else 13
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((32 + r * math.cos(a), 34 + r * math.sin(a)))
    return document(64, 64, [poly(pts, fill="#ffd24a", stroke=INK, sw=4)])


def stage_strip(tone):
    """The coloured band at a stage row's left (40 x 140), 9-slice 16."""
    base, dark = tone
    return document(40, 140, [rect(2, 2, 36, 136, 16, fill=base, stroke=INK, sw=3),
                              rect(8, 8, 10, 124, 5, fill="#ffffff", op=0.3),
                              rect(24, 8, 8, 124, 4, fill=dark, op=0.6)])


def lock():
    return document(64, 72, [path("M18 34 V22 a14 14 0 0 1 28 0 V34", fill="none", stroke=INK, sw=8),
                             path("M18 34 V22 a14 14 0 0 1 28 0 V34", fill="none", stroke="#c9c9c9", sw=4),
                             rect(8, 32, 48, 36, 8, fill="#ffc62b", stroke=INK, sw=4),
                             circle(32, 48, 6, fill=INK), rect(30, 48, 4, 12, 2, fill=INK)])


def tab(on):
    """A difficulty tab (200 x 88), 9-slice 30: raised and bright when on."""
    w, h = 200, 88
    face, edge = ("#ffc62b", "#e0900f") if on else ("#d8c9ad", "#a8926d")
    return document(w, h, [rect(2, 2, w - 4, h - 4, 28, fill=edge, stroke=INK, sw=4),
                           rect(8, 6, w - 16, h - 20, 22, fill=face),
                           rect(16, 10, w - 32, 14, 7, fill="#ffffff", op=0.35)])


def round_button():
    return document(84, 84, [circle(42, 45, 39, fill="#000000", op=0.25),
                             circle(42, 42, 38, fill="#46291a", stroke=INK, sw=4),
                             ellipse(42, 24, 24, 10, fill="#ffffff", op=0.15)])


def badge_dot():
    return document(34, 34, [circle(17, 17, 14, fill="#e5533d", stroke=INK, sw=3),
                             rect(15, 8, 4, 11, 2, fill=WHITE), circle(17, 24, 2.4, fill=WHITE)])


def backdrop_main():
    """The main backdrop (720 x 1600, world, behind the house picture): the
    house's yard covers the middle 1280; taller screens see this sky above
    it and this soil below it, in the yard's own colours."""
    w, h = 720, 1600
    b = [rect(0, 0, w, 180, fill="#6ab9ee"), rect(0, 150, w, 60, fill="#74c5f7"),
         rect(0, 200, w, 1200, fill="#8ee063"),
         rect(0, 1380, w, 220, fill="#7d4f2a")]
    for cx, cy, r in ((80, 1470, 16), (300, 1540, 12), (520, 1450, 18), (660, 1560, 14)):
        b.append(ellipse(cx, cy, r * 1.3, r, fill="#5e3a1f"))
    return document(w, h, b)


def backdrop_fitting():
    """The costume menu's backdrop (720 x 1600, world): a dressing room with
    striped wallpaper, curtains, a spotlight and the round stage the
    character stands on (its top at design y 660 of this picture, where
    the costume menu puts the feet)."""
    w, h = 720, 1600
    b = [rect(0, 0, w, h, fill="#7a4fa0")]
    for x in range(0, w, 80):
        b.append(rect(x, 0, 40, 1000, fill="#8a5db3"))
    b += [rect(0, 990, w, 610, fill="#a8703f"), rect(0, 990, w, 18, fill="#6b4226")]
    for y in range(1040, h, 70):
        b.append(line(0, y, w, y, stroke="#8a5a34", sw=4))
    # spotlight cone and the stage
    b += [path("M300 0 L420 0 L600 700 L120 700 Z", fill="#fff1a8", op=0.22),
          ellipse(360, 700, 230, 52, fill="#000000", op=0.25),
          ellipse(360, 690, 220, 50, fill="#d48f16", stroke=INK, sw=5),
          rect(140, 650, 440, 40, fill="#ffc83a"),
          ellipse(360, 650, 220, 50, fill="#ffe27d", stroke=INK, sw=5),
          ellipse(360, 650, 170, 34, fill="#fff1a8", op=0.6)]
    for x0, sign in ((0, 1), (w, -1)):
        b += [path(f"M{x0} 0 L{x0 + sign * 170} 0 Q{x0 + sign * 120} 400 {x0 + sign * 150} 980 L{x0} 980 Z",
                   fill="#e5533d", stroke=INK, sw=5),
              path(f"M{x0 + sign * 60} 0 Q{x0 + sign * 40} 500 {x0 + sign * 70} 980", fill="none",
                   stroke="#a3302a", sw=6),
              path(f"M{x0 + sign * 115} 0 Q{x0 + sign * 85} 500 {x0 + sign * 115} 980", fill="none",
                   stroke="#ff8063", sw=5)]
    b += [rect(0, 0, w, 70, fill="#a3302a", stroke=INK, sw=5)]
    for x in range(20, w, 60):
        b.append(path(f"M{x} 66 q20 36 40 0", fill="#e5533d", stroke=INK, sw=3))
    return document(w, h, b)


def cloud():
    return document(240, 110, [ellipse(120, 70, 110, 34, fill="#ffffff", stroke=INK, sw=4),
                               ellipse(72, 52, 50, 40, fill="#ffffff", stroke=INK, sw=4),
                               ellipse(146, 42, 62, 44, fill="#ffffff", stroke=INK, sw=4),
                               ellipse(120, 74, 106, 30, fill="#ffffff"),
                               ellipse(130, 30, 30, 12, fill="#ffffff", op=0.9),
                               ellipse(120, 92, 90, 10, fill="#d8f1ff")])


def menu_button(face, edge):
    """A round main-menu button (136 x 136)."""
    return document(136, 136, [circle(68, 72, 62, fill="#000000", op=0.25),
                               circle(68, 66, 62, fill=edge, stroke=INK, sw=5),
                               circle(68, 60, 54, fill=face),
                               ellipse(58, 34, 30, 12, fill="#ffffff", op=0.35)])


def icon_house():
    return document(96, 96, [path("M14 46 L48 16 L82 46 Z", fill="#e5533d", stroke=INK, sw=5),
                             rect(22, 44, 52, 38, fill="#fff6e0", stroke=INK, sw=5),
                             rect(40, 56, 16, 26, 3, fill="#a8703f", stroke=INK, sw=4),
                             rect(62, 20, 10, 18, fill="#9a8f86", stroke=INK, sw=4),
                             circle(52, 70, 2, fill=INK)])


def icon_costume():
    return document(96, 96, [path("M34 16 Q48 28 62 16 L86 30 L78 48 L68 44 L68 84 L28 84 L28 44 L18 48 L10 30 Z",
                                  fill="#3a9be0", stroke=INK, sw=5),
                             path("M28 58 L68 58", fill="none", stroke="#ffffff", sw=6),
                             circle(48, 72, 5, fill="#ffc62b", stroke=INK, sw=3)])


def part_icon(kind):
    """Housing row pictures (120 x 120), one per part type."""
    b = [circle(60, 60, 56, fill="#e6cfa3", stroke="#c9a36b", sw=4)]
    if kind == 0:
        b += [path("M18 58 L60 22 L102 58 Z", fill="#e5533d", stroke=INK, sw=5),
              rect(28, 56, 64, 42, fill="#c98f58", stroke=INK, sw=5),
              rect(50, 68, 20, 30, 3, fill="#6b4226", stroke=INK, sw=4),
              rect(34, 64, 12, 12, fill="#74c5f7", stroke=INK, sw=3), rect(74, 64, 12, 12, fill="#74c5f7", stroke=INK, sw=3)]
    elif kind == 1:
        b += [ellipse(60, 92, 42, 12, fill="#3a8a25", stroke=INK, sw=4)]
        for cx, cy, col in ((40, 62, "#ff7f98"), (60, 48, "#ffc62b"), (80, 62, "#b57be8")):
            b += [line(cx, cy + 10, cx, 90, stroke="#3a8a25", sw=5)]
            b += [circle(cx + dx, cy + dy, 9, fill=col, stroke=INK, sw=3) for dx, dy in ((0, -9), (9, 0), (0, 9), (-9, 0))]
            b.append(circle(cx, cy, 6, fill="#fff6e0", stroke=INK, sw=2))
    elif kind == 2:
        for x in (24, 46, 68, 90):
            b.append(path(f"M{x - 9} 96 L{x - 9} 40 L{x} 28 L{x + 9} 40 L{x + 9} 96 Z", fill="#c98f58", stroke=INK, sw=4))
        b += [rect(12, 52, 96, 10, fill="#a8703f", stroke=INK, sw=3), rect(12, 76, 96, 10, fill="#a8703f", stroke=INK, sw=3)]
    elif kind == 3:
        b += [path("M26 26 L60 12 L94 26 Z", fill="#e5533d", stroke=INK, sw=4),
              line(34, 26, 34, 64, stroke=INK, sw=6), line(86, 26, 86, 64, stroke=INK, sw=6),
              rect(24, 62, 72, 38, 8, fill="#9a8f86", stroke=INK, sw=5), ellipse(60, 62, 36, 10, fill="#3a9be0", stroke=INK, sw=4),
              rect(52, 34, 16, 16, 3, fill="#a8703f", stroke=INK, sw=3)]
    else:
        b += [line(60, 104, 60, 34, stroke=INK, sw=7), line(60, 104, 60, 34, stroke="#bdb3aa", sw=3),
              path("M60 30 L96 40 L60 50 Z", fill="#ffc62b", stroke=INK, sw=4),
              path("M60 50 L28 44 L36 40 L28 36 L60 32", fill="#e5533d", stroke=INK, sw=4),
              circle(60, 30, 7, fill="#ffc62b", stroke=INK, sw=3)]
    return document(120, 120, b)


def pip(on):
    return document(28, 28, [circle(14, 14, 11, fill="#ffc62b" if on else "#c9b48f", stroke=INK, sw=3)] +
                    ([ellipse(11, 10, 5, 3, fill="#ffffff", op=0.6)] if on else []))


def scale_glow():
    """Behind the multiplier while it celebrates (150 x 100)."""
    return document(150, 100, [ellipse(75, 50, 72, 46, fill="#ffe27d", op=0.45),
                               ellipse(75, 50, 54, 34, fill="#fff1a8", op=0.6)])


def sprites():
    write(LOBBY + "lobby_bg_main.svg", backdrop_main())
    write(LOBBY + "lobby_bg_fitting.svg", backdrop_fitting())
    write(LOBBY + "cloud.svg", cloud())
    write(LOBBY + "menu_button_wood.svg", menu_button("#c98f58", "#6b4226"))
    write(LOBBY + "menu_button_blue.svg", menu_button("#74c5f7", "#2166a6"))
    write(LOBBY + "icon_house.svg", icon_house())
    write(LOBBY + "icon_costume.svg", icon_costume())
    for k in range(5):
        write(LOBBY + f"housing_part_{k}.svg", part_icon(k))
    write(LOBBY + "pip_on.svg", pip(True))
    write(LOBBY + "pip_off.svg", pip(False))
    write(LOBBY + "scale_glow.svg", scale_glow())
    write(LOBBY + "round_button.svg", round_button())
    write(LOBBY + "badge_dot.svg", badge_dot())
    write(LOBBY + "lobby_shadow.svg", shadow())
    write(LOBBY + "top_pill.svg", top_pill())
    write(LOBBY + "icon_best.svg", star())
    write(LOBBY + "stage_lock.svg", lock())
    write(LOBBY + "tab_on.svg", tab(True))
    write(LOBBY + "tab_off.svg", tab(False))
    for i, tone in enumerate(DIFF_TONES):
        write(LOBBY + f"stage_strip_{i}.svg", stage_strip(tone))


# --- templates ---------------------------------------------------------------

def gem_bar(name, tokens, pos, anchor=TOP):
    """A row of small balance pills, one per token."""
    pills = []
    for i, token in enumerate(tokens):
        pills.append(node(f"Gem{i}", LEFT, (118, 56), (12 + 124 * i, 0), pivot=(0, 0.5), comps=[
            image(LOBBY + "top_pill", sliced=[26, 26, 26, 26], raycast=False)], children=[
            node("Icon", LEFT, (44, 44), (8, 2), pivot=(0, 0.5), comps=[image(f"Char/Item/{token}", raycast=False,
                                                                             preserveAspect=True)]),
            text_node("Label", STRETCH, (-58, -6), (24, 3), size=28, color=WHITE, outline=3, bold=True,
                      minsize=14, align="MiddleLeft")]))
    return node(name, anchor, (630, 60), pos, children=pills)


def top_bar():
    def pill(name, x, icon, text_w=150):
        return node(name, TOP_LEFT, (220, 72), (x, -60), comps=[image(LOBBY + "top_pill", sliced=[34, 34, 34, 34],
                                                                      raycast=False)], children=[
            node("Icon", LEFT, (60, 60), (16, 2), comps=[image(icon, raycast=False)]),
            text_node("Label", STRETCH, (-70, -8), (30, 3), size=32, color=WHITE, outline=3, bold=True,
                      minsize=16)])
    scale = node("Scale", TOP_LEFT, (110, 72), (306, -60), comps=[image(LOBBY + "top_pill", sliced=[34, 34, 34, 34],
                                                                        raycast=False)], children=[
        text_node("Label", STRETCH, (-16, -8), (0, 3), size=32, color="#ffdf00", outline=3, bold=True, minsize=16),
        # The glow and the big label in one object, so one switch shows both.
        node("LabelEvent", STRETCH, (40, 28), (0, 3), active=False, comps=[
            image(LOBBY + "scale_glow", raycast=False),
            label(size=46, color="#fff6e0", outline=4, bold=True, minsize=20)])])
    # Both halves stretch over the bar so the pills keep their places.
    return node("TopBar", ((0, 1), (1, 1)), (0, 140), (0, 0), pivot=(0.5, 1), children=[
        node("Score", STRETCH, children=[pill("Best", 126, LOBBY + "icon_best"), scale]),
        node("Pause", STRETCH, children=[
            pill("Coin", 484, "Char/Item/coin"),
            icon_button("BtnSetting", "icon_gear", "OnSetting", (-58, -60)),
            icon_button("BtnMission", "mission_icon", "OnMissionSelected", (-58, -160), children=[
                node("Badge", TOP_RIGHT, (34, 34), (-8, -8), pivot=(0.5, 0.5), active=False,
                     comps=[image(LOBBY + "badge_dot", raycast=False)])])]),
    ])


def icon_button(name, icon, handler, pos, children=()):
    """A round top-bar button (84 x 84) around an icon."""
    return node(name, TOP_RIGHT, (84, 84), pos, pivot=(0.5, 0.5), comps=[
        image(LOBBY + "round_button"), {"type": "Button", "transition": "ColorTint", "onClick": handler}],
        children=[node("Icon", CENTER, (60, 60), (0, 2), comps=[image(icon, raycast=False)]), *children])


def stage_panel():
    tabs = []
    for i, key in enumerate(("text_diff_hard", "text_diff_normal", "text_diff_infinity")):
        path = f"StageRoot/Panel/Tab{i}"
        tabs.append(node(f"Tab{i}", TOP, (186, 84), (-196 + 196 * i, -150), comps=[
            image(color="#00000000"), {"type": "Button", "transition": "None", "onClick": "OnSelectTab", "arg": i},
            {"type": "StateToggle", "entity": [f"{path}/On", f"{path}/Off"]}], children=[
            node("On", STRETCH, comps=[image(LOBBY + "tab_on", sliced=[30, 30, 30, 30], raycast=False)]),
            node("Off", STRETCH, comps=[image(LOBBY + "tab_off", sliced=[30, 30, 30, 30], raycast=False)],
                 active=False),
            text_node("Label", STRETCH, (-20, -20), (0, 3), size=28, color=WHITE, outline=3, bold=True,
                      minsize=12)]))
    panel = node("Panel", CENTER, (640, 1100), (0, -20), comps=[image("msgbox_panel", sliced=[48, 48, 132, 56])],
                 children=[
        node("Icon", TOP, (80, 80), (-150, -62), pivot=(0.5, 0.5), comps=[image(LOBBY + "icon_best",
                                                                             raycast=False)]),
        localized("Title", "text_game_start", TOP, (260, 92), (20, -62), size=42, color=CREAM, outline=3,
                  bold=True, minsize=24),
        *tabs,
        node("List", STRETCH, (-40, -290), (0, -107),
             comps=[image(color="#e6cfa380"), {"type": "RectMask"},
                    {"type": "ScrollList", "content": "StageRoot/Panel/List/Content"}],
             children=[node("Content", ((0, 1), (1, 1)), (0, 1000), (0, -12), pivot=(0.5, 1))]),
        close_button("BtnClose", "OnCloseStage", (-12, -12)),
    ])
    return node("StageRoot", STRETCH, active=False, children=[node("Dim", STRETCH, comps=[image(color=DIM)]),
                                                               panel])


def menu_group(name, icon, sprite, handler, arg, x, key, tag):
    """A round main-menu button with its caption, on the left or right."""
    anchor = ((0, 0), (0, 0)) if x > 0 else ((1, 0), (1, 0))
    return node(name, STRETCH, children=[
        node("Button", anchor, (136, 136), (x, 100), pivot=(0.5, 0.5), tag=tag, comps=[
            image(LOBBY + sprite), {"type": "Button", "transition": "ColorTint", "onClick": handler, "arg": arg}],
            children=[node("Icon", CENTER, (84, 84), (0, 12), comps=[image(LOBBY + icon, raycast=False)]),
                      localized("Label", key, BOTTOM, (150, 40), (0, 4), size=26, color=WHITE, outline=3, bold=True,
                                minsize=12)])])


def touch_area(name, handler, pos, size, arg=None):
    """An invisible touch target over a character of the world."""
    b = {"type": "Button", "transition": "None", "onClick": handler}
    if arg is not None:
        b["arg"] = arg
    return node(name, CENTER, size, pos, comps=[image(color="#00000000"), b])


def housing_panel():
    panel = node("Panel", BOTTOM, (680, 640), (0, 0), pivot=(0.5, 0),
                 comps=[image("msgbox_panel", sliced=[48, 48, 132, 56])], children=[
        node("Icon", TOP, (76, 76), (-170, -62), pivot=(0.5, 0.5), comps=[image(LOBBY + "icon_house",
                                                                             raycast=False)]),
        localized("Title", "text_housing_title", TOP, (280, 92), (20, -62), size=42, color=CREAM, outline=3,
                  bold=True, minsize=22),
        gem_bar("Gems", ["gem_1", "gem_2", "gem_3", "gem_4", "gem_5"], (0, -152)),
        node("List", STRETCH, (-40, -230), (0, -95),
             comps=[image(color="#e6cfa380"), {"type": "RectMask"},
                    {"type": "ScrollList", "content": "HousingRoot/Panel/List/Content"}],
             children=[node("Content", ((0, 1), (1, 1)), (0, 750), (0, -8), pivot=(0.5, 1))]),
        close_button("BtnClose", "OnCloseHousing", (-12, -12)),
    ])
    return node("HousingRoot", STRETCH, active=False, children=[panel])


def costume_panel():
    """The costume menu's frame: gems 1-4 and 6, the horizontal costume list
    (LobbyScreen fills List/Content with ItemIcon rows) and its page buttons."""
    def page(name, anchor, x, arg, text):
        return node(name, anchor, (56, 110), (x, -40), comps=[
            image("btn_blue", sliced=[30, 30, 30, 36]),
            {"type": "Button", "transition": "SpriteSwap", "pressedSprite": "UI/Sprites/btn_blue_pressed",
             "onClick": "OnCostumePage", "arg": arg}], children=[
            node("Label", STRETCH, (0, -10), (0, 4), comps=[label(44, WHITE, outline=3, text=text, wrap=False)])])
    panel = node("Panel", BOTTOM, (680, 590), (0, 0), pivot=(0.5, 0),
                 comps=[image("msgbox_panel", sliced=[48, 48, 132, 56])], children=[
        node("Icon", TOP, (76, 76), (-170, -62), pivot=(0.5, 0.5), comps=[image(LOBBY + "icon_costume",
                                                                             raycast=False)]),
        localized("Title", "text_costume_title", TOP, (280, 92), (20, -62), size=42, color=CREAM, outline=3,
                  bold=True, minsize=22),
        gem_bar("Gems", ["gem_1", "gem_2", "gem_3", "gem_4", "gem_6"], (0, -152)),
        node("List", STRETCH, (-160, -240), (0, -100),
             comps=[image(color="#e6cfa380"), {"type": "RectMask"},
                    {"type": "ScrollList", "content": "CostumeRoot/Panel/List/Content", "horizontal": True}],
             children=[node("Content", ((0, 0), (0, 1)), (1000, 0), (0, 0), pivot=(0, 0.5))]),
        page("Next", RIGHT, -44, 1, ">"),
        page("Prev", LEFT, 44, -1, "<"),
    ])
    return node("CostumeRoot", STRETCH, active=False, children=[panel])


def lobby_screen():
    gems = [f"HousingRoot/Panel/Gems/Gem{i}/Label" for i in range(5)]
    costume_gems = [f"CostumeRoot/Panel/Gems/Gem{i}/Label" for i in range(5)]
    costume = {"scrollContent": "CostumeRoot/Panel/List/Content", "scrollView": "CostumeRoot/Panel/List",
               "costumePageButton": ["CostumeRoot/Panel/Next", "CostumeRoot/Panel/Prev"],
               "stageScrollView": "StageRoot/Panel/List"}
    tree = {"name": "LobbyScreen",
            "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                {"type": "Canvas", "sortingLayer": "UI", "sortingOrder": 0},
                {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0},
                {"type": "CanvasResizer"},
                {"type": "LobbyScreen", "labelScore": "TopBar/Score/Best/Label",
                 "labelScoreScale": "TopBar/Score/Scale/Label",
                 "labelScoreScaleEvent": "TopBar/Score/Scale/LabelEvent",
                 "labelCoin": "TopBar/Pause/Coin/Label", "mainMenuRoot": "MainMenu", "goStageRoot": "StageRoot",
                 "scoreUIRoot": "TopBar/Score", "pauseUIRoot": "TopBar/Pause",
                 "goContents": ["MainRoot", "HousingRoot", "CostumeRoot"],
                 "mainMenuObj": ["MainMenu/GroupHousing", "MainMenu/GroupStart", "MainMenu/GroupCostume"],
                 "goCostumeBack": "BtnBack", "tutorialBG": "TutorialDim",
                 "goMissionBadge": "TopBar/Pause/BtnMission/Badge",
                 "stageContent": "StageRoot/Panel/List/Content",
                 "housingContent": "HousingRoot/Panel/List/Content", "housingScrollView": "HousingRoot/Panel/List",
                 "labelGemValue": gems, "labelCostumeGemValue": costume_gems,
                 "tabToggles": [f"StageRoot/Panel/Tab{i}" for i in range(3)],
                 "tabLabels": [f"StageRoot/Panel/Tab{i}/Label" for i in range(3)], **costume}],
            "children": [
                # The world (backdrop, house, characters) shows through: no backdrop here.
                node("MainRoot", STRETCH, children=[
                    touch_area("TouchPlayer", "OnTouchPlayer", (0, -150), (200, 230)),
                    touch_area("TouchTobbin", "OnTouchCompanion", (203, -380), (170, 170), arg=0),
                    touch_area("TouchTavi", "OnTouchCompanion", (-238, -380), (170, 170), arg=1)]),
                top_bar(),
                # Under the main menu and the menus' panels (which cover the main menu), over the rest.
                node("TutorialDim", STRETCH, active=False, comps=[image(color=DIM)]),
                node("MainMenu", ((0, 0), (1, 0)), (0, 220), (0, 0), pivot=(0.5, 0), children=[
                    menu_group("GroupHousing", "icon_house", "menu_button_wood",
                               "OnValueChanged", 1, 92, "text_menu_house", "menu_housing"),
                    node("GroupStart", STRETCH, children=[
                        {**button("Play", "yellow", "GameStart", (330, 124), (0, 92), anchor=BOTTOM, children=[
                            localized("Label", "text_game_start", STRETCH, (-40, -16), (0, 5), size=50,
                                      color=WHITE, outline=4, bold=True, minsize=24)]), "tag": "menu_start"}]),
                    menu_group("GroupCostume", "icon_costume", "menu_button_blue", "OnValueChanged", 2, -92,
                               "text_menu_costume", None)]),
                housing_panel(),
                costume_panel(),
                {**button("BtnBack", "blue", "OnCloseCharacter", (110, 96), (80, -70), anchor=TOP_LEFT, children=[
                    node("Icon", CENTER, (56, 56), (0, 4), comps=[image("icon_door", raycast=False)])]),
                 "active": False},
                stage_panel(),
            ]}
    write_prefab("LobbyScreen", tree)


def lobby_bg():
    """World template: backdrop variants on the BG sorting layer (design
    pixels / 100 = world units), drifting clouds over the yard's sky, the
    shadow under the characters."""
    def sprite(name, path_, layer, order, pos=(0, 0), scale=None, active=None):
        n = {"name": name}
        if active is not None:
            n["active"] = active
        n["position"] = list(pos)
        if scale:
            n["scale"] = [scale, scale]
        n["components"] = [{"type": "SpriteRenderer", "sprite": path_, "sortingLayer": layer, "sortingOrder": order}]
        return n
    clouds = []
    for i, (x, y, s) in enumerate(((180, 380, 1.0), (-260, 300, 0.75))):
        clouds.append({"name": f"Cloud{i}", "position": [x, y], "children": [
            sprite("sprite", LOBBY + "cloud", "Default", -95, scale=100 * s)]})
    tree = {"name": "LobbyBG", "components": [
        {"type": "LobbyBG", "bgRoot": ["main", "character"], "bgShadow": "shadow"}], "children": [
        {"name": "main", "children": [
            sprite("backdrop", LOBBY + "lobby_bg_main", "BG", 0),
            {"name": "Clouds", "scale": [0.01, 0.01],
             "components": [{"type": "LobbyCloudMovement", "cloudObj": ["main/Clouds/Cloud0", "main/Clouds/Cloud1"],
                             "duration": [25, 20]}],
             "children": clouds}]},
        {"name": "character", "active": False, "children": [sprite("backdrop", LOBBY + "lobby_bg_fitting", "BG", 0)]},
        sprite("shadow", LOBBY + "lobby_shadow", "Default", 5, pos=(0, -2.42), scale=0.9),
    ]}
    write_prefab("LobbyBG", tree)


def housing_item():
    """One row of the housing list (620 x 140): the part's picture and name,
    its level pips, the next level's prices and the level-up button."""
    levels = {0: 10, 1: 8, 2: 8, 3: 6, 4: 5}
    parts = []
    for k, n in levels.items():
        pips = []
        for lv in range(1, n + 1):
            pips.append(node(f"Pip{lv}", LEFT, (24, 24), (150 + 26 * (lv - 1), -30), pivot=(0, 0.5), comps=[
                image(LOBBY + "pip_off", raycast=False)], children=[
                node("On", STRETCH, active=False, comps=[image(LOBBY + "pip_on", raycast=False)])]))
        base = f"Part{k}"
        parts.append({**node(base, STRETCH, active=k == 0, children=[
            node("Picture", LEFT, (112, 112), (74, 0), pivot=(0.5, 0.5), comps=[image(LOBBY + f"housing_part_{k}",
                                                                                   raycast=False)]),
            localized("Name", f"text_housing_part_{k + 1}", TOP_LEFT, (250, 48), (275, -40), size=32,
                      color=INK_SOFT, bold=True, align="MiddleLeft", minsize=16),
            *pips]),
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                           {"type": "HousingPartRoot",
                            "stepFront": [f"{base}/Picture"] + [f"{base}/Pip{lv}/On" for lv in range(1, n + 1)]}]})
    tokens = ["Char/Item/coin"] + [f"Char/Item/gem_{i}" for i in range(1, 6)]

    def price(i, y):
        icons = [node(f"Icon{t}", LEFT, (38, 38), (4, 0), pivot=(0, 0.5), active=False,
                      comps=[image(path_, raycast=False, preserveAspect=True)]) for t, path_ in enumerate(tokens)]
        return node(f"Price{i}", TOP, (150, 40), (0, y), active=False, children=icons + [
            text_node("Label", STRETCH, (-46, 0), (22, 2), size=28, color=WHITE, outline=3, bold=True, minsize=14,
                      align="MiddleLeft")])
    button_ = node("LevelUp", RIGHT, (170, 112), (-94, 0), pivot=(0.5, 0.5), tag="housing_lv_up", comps=[
        image("btn_green", sliced=BTN_BORDER),
        {"type": "Button", "transition": "SpriteSwap", "pressedSprite": "UI/Sprites/btn_green_pressed",
         "onClick": "AddLevel"}], children=[price(0, -30), price(1, -70)])
    tree = {"name": "HousingItem",
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                            "size": [620, 140], "pivot": [0.5, 1]},
                           image("mission_row", sliced=[40, 40, 40, 40]),
                           {"type": "HousingItem", "housingRoot": [f"Part{k}" for k in levels],
                            "needsRoot": ["LevelUp/Price0", "LevelUp/Price1"],
                            "needsTypeObj1": [f"LevelUp/Price0/Icon{t}" for t in range(6)],
                            "needsTypeObj2": [f"LevelUp/Price1/Icon{t}" for t in range(6)],
                            "needsPrice": ["LevelUp/Price0/Label", "LevelUp/Price1/Label"],
                            "labelMax": "Max"}],
            "children": parts + [button_, node("Max", RIGHT, (170, 112), (-94, 0), pivot=(0.5, 0.5), active=False,
                                               comps=[image("btn_grey", sliced=BTN_BORDER, raycast=False)],
                                               children=[localized("Label", "text_housing_max", STRETCH, (-20, -20),
                                                                   (0, 4), size=40, color=WHITE, outline=3,
                                                                   bold=True, minsize=18)])]}
    write_prefab("HousingItem", tree)


def main():
    sprites()
    lobby_screen()
    lobby_bg()
    housing_item()


if __name__ == "__main__":
    main()
