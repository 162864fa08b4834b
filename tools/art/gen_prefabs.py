"""Object templates of the run's popups and the house advertisement overlay.

Run: python3 tools/art/gen_prefabs.py  (writes assets/Resources/UI/Prefab/*.json)

Layout is for the 720 x 1280 design; the popup layers match the screen's
width, so on taller phones (9:19.5 gives 720 x 1560) everything anchored to
the centre stays centred and what is anchored to an edge follows that edge.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFAB = os.path.join(ROOT, "assets", "Resources", "UI", "Prefab")

INK = "#2b1d14"
INK_SOFT = "#4a3222"
CREAM = "#fff6e0"
WHITE = "#ffffff"
DIM = "#0d090699"
SPR = "UI/Sprites/"
BTN_BORDER = [40, 40, 36, 46]

CENTER = ((0.5, 0.5), (0.5, 0.5))
STRETCH = ((0, 0), (1, 1))
TOP = ((0.5, 1), (0.5, 1))
BOTTOM = ((0.5, 0), (0.5, 0))


def rt(anchor=CENTER, size=(0, 0), pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor[0]), "anchorMax": list(anchor[1]), "size": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def node(name, anchor=CENTER, size=(0, 0), pos=None, pivot=None, comps=(), children=(), active=True, tag=None,
         scale=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if pos:
        n["position"] = list(pos)
    if scale:
        n["scale"] = list(scale)
    n["components"] = [rt(anchor, size, pivot)] + list(comps)
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, sliced=None, raycast=None, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = SPR + sprite if "/" not in sprite else sprite
    if color:
        c["color"] = color
    if sliced:
        c["border"] = list(sliced)
        c["imageType"] = "Sliced"
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def label(size=32, color=INK_SOFT, align="MiddleCenter", outline=None, text=None, best=True, minsize=None,
          bold=False, wrap=True):
    c = {"type": "Label", "fontSize": size, "color": color, "alignment": align, "wrap": wrap}
    if best:
        c["bestFit"] = True
        c["minFontSize"] = minsize or max(14, int(size * 0.6))
    if bold:
        c["bold"] = True
    if outline:
        c["outlineColor"] = INK
        c["outlineWidth"] = outline
    if text is not None:
        c["text"] = text
    return c


def text_node(name, anchor=CENTER, box=(100, 40), pos=None, pivot=None, **kw):
    return node(name, anchor, box, pos, pivot=pivot, comps=[label(**kw)])


def button(name, color, handler, size=(280, 110), pos=None, anchor=CENTER, children=(), arg=None, active=True):
    b = {"type": "Button", "transition": "SpriteSwap", "pressedSprite": SPR + f"btn_{color}_pressed",
         "onClick": handler}
    if arg is not None:
        b["arg"] = arg
    return node(name, anchor, size, pos, comps=[image(f"btn_{color}", sliced=BTN_BORDER), b], children=children,
                active=active)


def close_button(name, handler, pos, anchor=((1, 1), (1, 1))):
    return node(name, anchor, (88, 88), pos, pivot=(0.5, 0.5),
                comps=[image("btn_close"),
                       {"type": "Button", "transition": "SpriteSwap", "pressedSprite": SPR + "btn_close_pressed",
                        "onClick": handler}])


def button_label(size=38, text=None, pos=(0, 5), inset=(-24, -10)):
    return node("Label", STRETCH, inset, pos, comps=[label(size, WHITE, outline=3, text=text)])


def write(name, tree):
    with open(os.path.join(PREFAB, name + ".json"), "w") as f:
        json.dump(tree, f, indent=2, ensure_ascii=False)
        f.write("\n")


# --- house advertisement -------------------------------------------------

def house_ad():
    gems = [("Gem1", "Char/Item/gem_1", (-210, -60)), ("Gem2", "Char/Item/gem_2", (215, -10)),
            ("Gem3", "Char/Item/gem_3", (-190, 150)), ("Coin", "Char/Item/coin", (200, 170))]
    card = node("Card", CENTER, (600, 860), (0, 10), children=[
        node("Title", TOP, (560, 120), (0, -80), pivot=(0.5, 0.5), children=[
            text_node("Label", STRETCH, (0, 0), size=92, color="#ffc83a", outline=7, text="Dig Dash", bold=True),
        ]),
        text_node("Tagline", TOP, (540, 60), (0, -178), size=30, color=WHITE, outline=4, minsize=22),
        node("Hero", CENTER, (300, 300), (0, -40), comps=[image("UI/Sprites/Costume/costume_default", raycast=False,
                                                                  preserveAspect=True)]),
    ] + [node(n, CENTER, (84, 84), p, comps=[image(s, raycast=False)]) for n, s, p in gems] + [
        node("Bar", BOTTOM, (420, 52), (0, 44), pivot=(0.5, 0), comps=[image("gauge_frame", raycast=False)],
             children=[node("Fill", STRETCH, (-24, -26), comps=[
                 image("gauge_fill", raycast=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
    ], comps=[image("housead_card")])
    tree = {
        "name": "HouseAd",
        "components": [rt(STRETCH), {
            "type": "HouseAdOverlay",
            "labelCount": "Count",
            "labelBadge": "Badge/Label",
            "labelTitle": "Card/Title/Label",
            "labelTagline": "Card/Tagline",
            "progressFill": "Card/Bar/Fill",
            "goHero": "Card/Hero",
            "goTitle": "Card/Title",
            "goGems": ["Card/Gem1", "Card/Gem2", "Card/Gem3", "Card/Coin"],
        }],
        "children": [
            node("Dim", STRETCH, comps=[image(color="#0d0906f0")]),
            card,
            node("Badge", ((0, 1), (0, 1)), (120, 56), (90, -70), pivot=(0.5, 0.5), comps=[image("ad_badge", raycast=False)],
                 children=[text_node("Label", STRETCH, (-16, -10), (0, 3), size=28, color=INK, best=True, bold=True)]),
            text_node("Count", TOP, (420, 60), (0, -70), size=32, color=CREAM, outline=3, minsize=20),
            close_button("BtnClose", "OnCloseAd", (-70, -70)),
        ],
    }
    write("HouseAd", tree)


# --- run result -------------------------------------------------------------

def punch():
    """A number that pops when it lands: played by the result popup."""
    return [{"type": "TweenScale", "from": [1.45, 1.45], "to": [1, 1], "duration": 0.25},
            {"type": "ReactiveTweener"}]


def result_row(name, y, caption_field_children):
    return node(name, TOP, (560, 84), (0, y), pivot=(0.5, 0.5),
                comps=[image("result_row", sliced=[40, 40, 30, 30], raycast=False)],
                children=caption_field_children)


def gem_slot(i, x, y, path):
    gems = [node(f"G{k + 1}", CENTER, (76, 76), (0, 8), comps=[image(f"Char/Item/gem_{k + 1}", raycast=False)],
                 active=(k == 0)) for k in range(6)]
    return node(f"Slot{i}", CENTER, (112, 112), (x, y), active=False,
                comps=[image("icon_frame", sliced=[40, 40, 40, 40], raycast=False),
                       {"type": "StateToggle", "entity": [f"{path}/Gems/G{k + 1}" for k in range(6)]}],
                children=[node("Gems", STRETCH, comps=[], children=gems),
                          node("Count", BOTTOM, (140, 44), (0, -4), pivot=(0.5, 0.5),
                               comps=[label(34, WHITE, outline=4, text="0", bold=True)] + punch())])


def battle_result():
    slot_paths = [f"Panel/BoxRoot/GemRoot/Row1/Slot{i}" for i in range(4)] + \
                 [f"Panel/BoxRoot/GemRoot/Row2/Slot{4 + i}" for i in range(2)]
    row1 = [gem_slot(i, -186 + 124 * i, 0, slot_paths[i]) for i in range(4)]
    row2 = [gem_slot(4 + i, -62 + 124 * i, 0, slot_paths[4 + i]) for i in range(2)]
    value = dict(size=44, color=INK, align="MiddleRight", bold=True, minsize=28)
    caption = dict(size=32, color=INK_SOFT, align="MiddleLeft", minsize=20)
    panel = node("Panel", CENTER, (640, 1080), (0, 0),
                 comps=[image("msgbox_panel", sliced=[48, 48, 132, 56])], children=[
        node("RibbonClear", TOP, (560, 140), (0, -58), pivot=(0.5, 0.5), comps=[image("result_ribbon_clear", raycast=False)]),
        node("RibbonFail", TOP, (560, 140), (0, -58), pivot=(0.5, 0.5), comps=[image("result_ribbon_fail", raycast=False)],
             active=False),
        text_node("Title", TOP, (380, 70), (0, -55), size=46, color=CREAM, outline=4, minsize=26, bold=True),
        result_row("ScoreRow", -190, [
            text_node("Caption", STRETCH, (-60, 0), **caption),
            node("ScoreScale", ((0.5, 0.5), (0.5, 0.5)), (110, 44), (-40, 0),
                 comps=[image("best_chip", sliced=[20, 20, 20, 20], raycast=False)],
                 children=[text_node("Label", STRETCH, (-12, -6), (0, 2), size=28, color=WHITE, outline=3)]),
            node("Value", STRETCH, (-60, 0), comps=[label(**value)] + punch()),
        ]),
        result_row("DistanceRow", -285, [
            text_node("Caption", STRETCH, (-60, 0), **caption),
            node("Value", STRETCH, (-60, 0), comps=[label(**value)] + punch()),
        ]),
        result_row("CoinRow", -380, [
            node("Icon", ((0, 0.5), (0, 0.5)), (60, 60), (56, 0), comps=[image("Char/Item/coin", raycast=False)]),
            # caption, "+bonus" and the value side by side: none runs under another
            text_node("Caption", ((0, 0.5), (0, 0.5)), (170, 60), (205, 0), **caption),
            node("Value", STRETCH, (-60, 0), comps=[label(**value)] + punch()),
            text_node("Bonus", ((1, 0.5), (1, 0.5)), (110, 44), (-215, 0), size=30, color="#4caf2e", outline=3,
                      align="MiddleRight", bold=True),
        ]),
        node("BoxRoot", TOP, (560, 460), (0, -440), pivot=(0.5, 1), children=[
            node("ResultBox", TOP, (170, 162), (0, -90), pivot=(0.5, 0.5),
                 comps=[image("Char/Item/box_wood", raycast=False, preserveAspect=True)]),
            node("BoxCount", TOP, (140, 60), (140, -110), pivot=(0.5, 0.5),
                 comps=[label(44, WHITE, outline=4, bold=True, align="MiddleLeft")] + punch()),
            node("EmptyBox", TOP, (520, 200), (0, -120), pivot=(0.5, 0.5), active=False, children=[
                node("Icon", CENTER, (110, 104), (0, 30), comps=[image("Char/Item/box_wood", raycast=False,
                                                                         color="#ffffff80")]),
                text_node("Label", CENTER, (500, 60), (0, -60), size=30, color=INK_SOFT, minsize=20),
            ]),
            node("GemRoot", TOP, (560, 300), (0, -180), pivot=(0.5, 1), children=[
                node("Row1", TOP, (560, 120), (0, -60), pivot=(0.5, 0.5), children=row1),
                node("Row2", TOP, (560, 120), (0, -185), pivot=(0.5, 0.5), children=row2, active=False),
            ]),
        ]),
        node("Buttons", STRETCH, children=[
            node("AdsButton", BOTTOM, (580, 170), (0, 36), pivot=(0.5, 0), children=[
                text_node("Hint", TOP, (560, 44), (0, -22), size=28, color=INK_SOFT, minsize=18),
                button("Btn", "yellow", "OnDoubleReward", (280, 110), (-150, 0), anchor=BOTTOM, children=[
                    node("Icon", ((0, 0.5), (0, 0.5)), (64, 64), (58, 5), comps=[image("icon_video", raycast=False)]),
                    node("Label", STRETCH, (-110, -10), (40, 5), comps=[label(44, WHITE, outline=4, text="x2",
                                                                               bold=True)]),
                ]),
            ]),
            node("Doubled", BOTTOM, (280, 110), (-150, 36), pivot=(0.5, 0), active=False,
                 comps=[image("best_chip", sliced=[20, 20, 20, 20], raycast=False)],
                 children=[text_node("Label", STRETCH, (-20, -10), (0, 3), size=38, color=WHITE, outline=3,
                                     bold=True)]),
            button("BtnOK", "green", "OnClose", (280, 110), (150, 36), anchor=BOTTOM, children=[button_label()]),
        ]),
    ])
    # the buttons sit on the panel's bottom edge: pivots at their bottom
    buttons = panel["children"][-1]["children"]
    for c in buttons + [buttons[0]["children"][1]]:
        c["components"][0]["pivot"] = [0.5, 0]
    tree = {
        "name": "Popup_BattleResult",
        "components": [rt(STRETCH), {
            "type": "Popup_BattleResult",
            "labelTitle": "Panel/Title",
            "goRibbonClear": "Panel/RibbonClear",
            "goRibbonFail": "Panel/RibbonFail",
            "labelScoreCaption": "Panel/ScoreRow/Caption",
            "labelDistanceCaption": "Panel/DistanceRow/Caption",
            "labelCoinCaption": "Panel/CoinRow/Caption",
            "labelScore": "Panel/ScoreRow/Value",
            "labelDistance": "Panel/DistanceRow/Value",
            "labelCoin": "Panel/CoinRow/Value",
            "labelBonusCoin": "Panel/CoinRow/Bonus",
            "labelScoreScale": "Panel/ScoreRow/ScoreScale/Label",
            "labelBoxCount": "Panel/BoxRoot/BoxCount",
            "labelDoubleReward": "Panel/Buttons/AdsButton/Hint",
            "labelDoubled": "Panel/Buttons/Doubled/Label",
            "labelEmptyBox": "Panel/BoxRoot/EmptyBox/Label",
            "labelOK": "Panel/Buttons/BtnOK/Label",
            "labelBox": [p + "/Count" for p in slot_paths],
            "goGemRoot": "Panel/BoxRoot/GemRoot",
            "goGemRow2": "Panel/BoxRoot/GemRoot/Row2",
            "goBoxRoot": "Panel/BoxRoot/ResultBox",
            "buttonRoot": "Panel/Buttons",
            "adsButtonObj": "Panel/Buttons/AdsButton",
            "doubleObj": "Panel/Buttons/Doubled",
            "emptyResultBox": "Panel/BoxRoot/EmptyBox",
            "resultBox": "Panel/BoxRoot/ResultBox",
            "resultBoxImage": "Panel/BoxRoot/ResultBox",
            "gemSlot": slot_paths,
            "gemSlotToggle": slot_paths,
        }],
        "children": [node("Dim", STRETCH, comps=[image(color=DIM)]), panel],
    }
    write("Popup_BattleResult", tree)


def result_gem():
    gems = [node(f"G{k + 1}", STRETCH, comps=[image(f"Char/Item/gem_{k + 1}", raycast=False)], active=(k == 0))
            for k in range(6)]
    write("ResultGem", {"name": "ResultGem",
                        "components": [rt(CENTER, (84, 84)),
                                       {"type": "StateToggle", "entity": [f"G{k + 1}" for k in range(6)]}],
                        "children": gems})


def open_item_effect():
    path = os.path.join(ROOT, "assets", "Resources", "Effect")
    os.makedirs(path, exist_ok=True)
    tree = {"name": "Open_item",
            "components": [rt(CENTER, (360, 360)), image("result_burst", raycast=False),
                           {"type": "TweenScale", "from": [0.2, 0.2], "to": [1.5, 1.5], "duration": 0.6,
                            "playOnStart": True},
                           {"type": "ReactiveTweener", "Replay": True},
                           {"type": "EffectManagerManaged", "ForcedLength": 0.7}]}
    with open(os.path.join(path, "Open_item.json"), "w") as f:
        json.dump(tree, f, indent=2)
        f.write("\n")


# --- revive offer ---------------------------------------------------------

def replay_battle():
    panel = node("Panel", CENTER, (600, 860), (0, 0), comps=[image("msgbox_panel", sliced=[48, 48, 132, 56])],
                 children=[
        text_node("Title", TOP, (480, 92), (0, -62), size=42, color=CREAM, outline=3, minsize=26),
        node("Clock", CENTER, (240, 240), (0, 135), comps=[image("clock_face", raycast=False)], children=[
            node("Fill", CENTER, (196, 196), comps=[image("timer_ring_fill", raycast=False, imageType="Filled",
                                                          fillMethod="Radial360", fillAmount=1)]),
            text_node("Count", CENTER, (180, 130), (0, 0), size=112, color=WHITE, outline=6, bold=True),
        ]),
        text_node("Desc", CENTER, (500, 96), (0, -60), size=32, color=INK_SOFT, minsize=20),
        button("BtnPlay", "green", "OnPlay", (440, 120), (0, 150), anchor=BOTTOM, children=[
            node("Icon", ((0, 0.5), (0, 0.5)), (64, 64), (70, 6), comps=[image("icon_video", raycast=False)]),
            node("Label", STRETCH, (-150, -10), (36, 6), comps=[label(42, WHITE, outline=3)]),
        ]),
        button("BtnSkip", "grey", "OnClose", (300, 96), (0, 40), anchor=BOTTOM, children=[button_label(32)]),
        close_button("BtnClose", "OnClose", (-12, -12)),
    ])
    for c in panel["children"]:
        if c["name"] in ("BtnPlay", "BtnSkip"):
            c["components"][0]["pivot"] = [0.5, 0]
    tree = {"name": "Popup_ReplayBattle",
            "components": [rt(STRETCH), {"type": "Popup_ReplayBattle", "labelCount": "Panel/Clock/Count",
                                         "labelTitle": "Panel/Title", "labelDesc": "Panel/Desc",
                                         "labelPlay": "Panel/BtnPlay/Label", "labelSkip": "Panel/BtnSkip/Label",
                                         "countFill": "Panel/Clock/Fill"}],
            "children": [node("Dim", STRETCH, comps=[image(color=DIM)]), panel]}
    write("Popup_ReplayBattle", tree)


# --- tutorial talk box ------------------------------------------------------

def talk_box():
    box = node("TalkBox", BOTTOM, (600, 200), (0, 600), children=[
        node("Bubble", STRETCH, comps=[image("talk_bubble", sliced=[60, 60, 60, 60])]),
        node("Portrait", ((0, 0.5), (0, 0.5)), (170, 170), (70, 30), comps=[
            image("UI/Sprites/Costume/costume_tobbin", raycast=False, preserveAspect=True)]),
        text_node("Label", STRETCH, (-200, -40), (70, 0), size=34, color=INK_SOFT, minsize=20, align="MiddleLeft"),
        node("Breakable", TOP, (560, 80), (0, 70), pivot=(0.5, 0.5), active=False,
             comps=[image("hint_chip", sliced=[30, 30, 30, 30], raycast=False)],
             children=[text_node("Label", STRETCH, (-40, -16), (0, 3), size=28, color=WHITE, outline=3,
                                 minsize=18)]),
    ])
    arrow = node("Arrow", CENTER, (110, 130), (0, -300), active=False, comps=[image("talk_arrow", raycast=False)])
    tree = {"name": "Popup_InGameTalkBox",
            "components": [rt(STRETCH), {"type": "Popup_InGameTalkBox", "goTalkBox": "TalkBox",
                                         "labelTalk": "TalkBox/Label", "goArrow": "Arrow",
                                         "goBreakable": "TalkBox/Breakable",
                                         "labelBreakable": "TalkBox/Breakable/Label"}],
            "children": [box, arrow]}
    write("Popup_InGameTalkBox", tree)


def main():
    house_ad()
    battle_result()
    result_gem()
    open_item_effect()
    replay_battle()
    talk_box()


if __name__ == "__main__":
    main()
