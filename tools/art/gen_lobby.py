"""Art and templates of the lobby screen and its stage rows.

Run: python3 tools/art/gen_lobby.py
Writes UI/Sprites/Lobby/*.svg and the templates UI/Prefab/LobbyScreen and
UI/Prefab/StageItem.
"""
import math

from svgkit import *
from gen_prefabs import (BOTTOM, CENTER, CREAM, DIM, INK_SOFT, STRETCH, TOP, WHITE, button, close_button, image,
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

def background():
    """The lobby's backdrop (720 x 1560, taller than the design so 9:19.5
    screens show more sky and soil, never a bar): sky, hills, the meadow
    the characters stand on, and the soil below with buried stones."""
    w, h = 720, 1560
    b = [rect(0, 0, w, h, fill="#8fd3f4"),
         rect(0, 0, w, 260, fill="#6ec1ec"),
         rect(0, 260, w, 220, fill="#7ccaf0", op=0.6),
         circle(590, 190, 70, fill="#fff1a8", stroke=INK, sw=4),
         circle(590, 190, 50, fill="#ffe36b")]
    for cx, cy, s in ((150, 250, 1.0), (460, 380, 0.75)):
        b.append(group([ellipse(0, 0, 90, 34, fill="#ffffff", stroke=INK, sw=4),
                        ellipse(-40, -22, 46, 36, fill="#ffffff", stroke=INK, sw=4),
                        ellipse(28, -30, 54, 42, fill="#ffffff", stroke=INK, sw=4),
                        ellipse(0, 4, 86, 28, fill="#ffffff")], f"translate({cx} {cy}) scale({s})"))
    b += [path("M0 760 Q180 600 360 700 Q540 600 720 720 L720 900 L0 900 Z", fill="#74c05a", stroke=INK, sw=5),
          path("M0 820 Q240 720 480 800 Q620 760 720 790 L720 940 L0 940 Z", fill="#5eae47", stroke=INK, sw=5),
          rect(-10, 900, w + 20, 180, fill="#7fcf5e", stroke=INK, sw=5),
          rect(0, 906, w, 22, fill="#a3e27f", op=0.7),
          rect(-10, 1060, w + 20, h - 1050, fill="#a0673c", stroke=INK, sw=5),
          rect(0, 1066, w, 30, fill="#b97c4b")]
    for x in range(20, w, 70):
        b.append(path(f"M{x} 1062 l14 -22 l14 22 Z", fill="#7fcf5e", stroke=INK, sw=3))
    for cx, cy, r in ((90, 1200, 26), (300, 1290, 18), (560, 1180, 30), (640, 1380, 22), (180, 1440, 28),
                      (430, 1470, 20)):
        b += [ellipse(cx, cy, r * 1.3, r, fill="#7a4a2a", stroke=INK, sw=3),
              ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.45, r * 0.22, fill="#ffffff", op=0.25)]
    for x, y in ((120, 980), (600, 1000), (380, 960)):
        b += [line(x, y, x, y - 30, stroke="#3a8a25", sw=5),
              circle(x, y - 36, 12, fill="#ffd24a", stroke=INK, sw=3), circle(x, y - 36, 5, fill="#e0900f")]
    return document(w, h, b)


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


def sprites():
    write(LOBBY + "round_button.svg", round_button())
    write(LOBBY + "badge_dot.svg", badge_dot())
    write(LOBBY + "lobby_bg.svg", background())
    write(LOBBY + "lobby_shadow.svg", shadow())
    write(LOBBY + "top_pill.svg", top_pill())
    write(LOBBY + "icon_best.svg", star())
    write(LOBBY + "stage_lock.svg", lock())
    write(LOBBY + "tab_on.svg", tab(True))
    write(LOBBY + "tab_off.svg", tab(False))
    for i, tone in enumerate(DIFF_TONES):
        write(LOBBY + f"stage_strip_{i}.svg", stage_strip(tone))


# --- templates ---------------------------------------------------------------

def stage_item():
    strips = [node(f"BG{i}", ((0, 0), (0, 1)), (40, -16), (28, 0), comps=[
        image(LOBBY + f"stage_strip_{i}", sliced=[16, 16, 16, 16], raycast=False)], active=i == 1) for i in range(3)]
    # one clear mark per difficulty, tinted as the row's strip
    clears = [node(f"Clear{i}", RIGHT, (84, 84), (-70, 20), active=False,
                   comps=[image("mission_done", color=mix("#ffffff", DIFF_TONES[i][0], 0.25), raycast=False)])
              for i in range(3)]
    tree = {"name": "StageItem",
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                            "size": [580, 160], "pivot": [0.5, 1]},
                           image("mission_row", sliced=[40, 40, 40, 40]),
                           {"type": "Button", "transition": "ColorTint", "onClick": "OnClick"},
                           {"type": "StageItem", "labelText": "Name", "labelGoalText": "Goal/Label",
                            "goGoalRoot": "Goal", "labelScoreText": "Score/Label", "goScoreRoot": "Score",
                            "lockObj": "Lock", "labelLock": "Lock/Label",
                            "goBG": [f"BG{i}" for i in range(3)],
                            "goClearTextObj": [f"Clear{i}" for i in range(3)], "goInfinityFlag": "Infinity"}],
            "children": strips + [
                text_node("Name", TOP_LEFT, (330, 56), (240, -44), size=36, color=INK_SOFT, align="MiddleLeft",
                          bold=True, minsize=20),
                node("Goal", TOP_LEFT, (330, 48), (240, -100), children=[
                    text_node("Label", STRETCH, (0, 0), size=30, color=WHITE, outline=3, align="MiddleLeft",
                              bold=True, minsize=18)]),
                node("Score", TOP_LEFT, (330, 48), (240, -100), active=False, children=[
                    node("Icon", LEFT, (40, 40), (20, 0), comps=[image(LOBBY + "icon_best", raycast=False)]),
                    text_node("Label", STRETCH, (-48, 0), (24, 0), size=30, color=WHITE, outline=3,
                              align="MiddleLeft", bold=True, minsize=18)]),
                {**localized("Infinity", "text_diff_infinity", RIGHT, (170, 44), (-100, -36), size=24,
                             color=DIFF_TONES[2][1], bold=True, minsize=12), "active": False},
                *clears,
                node("Lock", STRETCH, (-8, -8), (0, 0), active=False, comps=[image(color="#2b1d14b0")], children=[
                    node("Icon", LEFT, (56, 64), (70, 0), comps=[image(LOBBY + "stage_lock", raycast=False)]),
                    text_node("Label", STRETCH, (-150, -20), (50, 0), size=28, color=CREAM, outline=3,
                              minsize=16)]),
            ]}
    write_prefab("StageItem", tree)


def top_bar():
    def pill(name, x, icon, text_w=150):
        return node(name, TOP_LEFT, (220, 72), (x, -60), comps=[image(LOBBY + "top_pill", sliced=[34, 34, 34, 34],
                                                                      raycast=False)], children=[
            node("Icon", LEFT, (60, 60), (16, 2), comps=[image(icon, raycast=False)]),
            text_node("Label", STRETCH, (-70, -8), (30, 3), size=32, color=WHITE, outline=3, bold=True,
                      minsize=16)])
    return node("TopBar", ((0, 1), (1, 1)), (0, 140), (0, 0), pivot=(0.5, 1), children=[
        pill("Best", 126, LOBBY + "icon_best"),
        node("Scale", TOP_LEFT, (110, 72), (306, -60), comps=[image(LOBBY + "top_pill", sliced=[34, 34, 34, 34],
                                                                    raycast=False)], children=[
            text_node("Label", STRETCH, (-16, -8), (0, 3), size=32, color="#ffdf00", outline=3, bold=True,
                      minsize=16)]),
        pill("Coin", 484, "Char/Item/coin"),
        icon_button("BtnSetting", "icon_gear", "OnSetting", (-58, -60)),
        icon_button("BtnMission", "mission_icon", "OnMissionSelected", (-58, -160), children=[
            node("Badge", TOP_RIGHT, (34, 34), (-8, -8), pivot=(0.5, 0.5), active=False,
                 comps=[image(LOBBY + "badge_dot", raycast=False)])]),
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


def lobby_screen():
    tree = {"name": "LobbyScreen",
            "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                {"type": "Canvas", "sortingLayer": "UI", "sortingOrder": 0},
                {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0},
                {"type": "CanvasResizer"},
                {"type": "LobbyScreen", "labelScore": "TopBar/Best/Label", "labelScoreScale": "TopBar/Scale/Label",
                 "labelCoin": "TopBar/Coin/Label", "mainMenuRoot": "MainMenu", "goStageRoot": "StageRoot",
                 "bgShadow": "Shadow", "goMissionBadge": "TopBar/BtnMission/Badge", "stageContent": "StageRoot/Panel/List/Content",
                 "tabToggles": [f"StageRoot/Panel/Tab{i}" for i in range(3)],
                 "tabLabels": [f"StageRoot/Panel/Tab{i}/Label" for i in range(3)]}],
            "children": [
                # Centred and taller than the design: a longer screen shows more of it, never an edge.
                node("Background", CENTER, (720, 1560), (0, 0), comps=[image(LOBBY + "lobby_bg", raycast=False)]),
                node("Shadow", CENTER, (300, 70), (0, -220), comps=[image(LOBBY + "lobby_shadow", raycast=False)]),
                top_bar(),
                node("MainMenu", ((0, 0), (1, 0)), (0, 300), (0, 0), pivot=(0.5, 0), children=[
                    button("Play", "yellow", "GameStart", (380, 130), (0, -10), children=[
                        localized("Label", "text_game_start", STRETCH, (-40, -16), (0, 5), size=50, color=WHITE,
                                  outline=4, bold=True, minsize=24)])]),
                stage_panel(),
            ]}
    write_prefab("LobbyScreen", tree)


def main():
    sprites()
    stage_item()
    lobby_screen()


if __name__ == "__main__":
    main()
