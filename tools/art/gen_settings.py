"""Templates of the lobby's settings, language and gift popups and the
sibling-app button (their icons are hand-made SVG under UI/Sprites/icon_*).

Run: python3 tools/art/gen_settings.py
Writes UI/Prefab/Popup_Setting, Popup_Language, Popup_Controls, Popup_AdsBox and OtherGameButton.
"""
from gen_prefabs import (BOTTOM, CENTER, CREAM, DIM, INK_SOFT, SPR, STRETCH, TOP, WHITE, button, button_label,
                         close_button, image, label, node, text_node, write)

LEFT = ((0, 0.5), (0, 0.5))
RIGHT = ((1, 0.5), (1, 0.5))
PANEL_BORDER = [48, 48, 132, 56]


def root(name, behaviour, panel):
    return {"name": name,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                           behaviour],
            "children": [node("Dim", STRETCH, comps=[image(color=DIM)]), panel]}


def localized(name, key, anchor=CENTER, box=(100, 40), pos=None, **kw):
    return node(name, anchor, box, pos, comps=[label(**kw), {"type": "UILocalizeText", "key": key}])


def title(key=None, icon=None):
    kids = []
    if icon:
        kids.append(node("Icon", TOP, (72, 72), (-200, -62), pivot=(0.5, 0.5), comps=[image(icon, raycast=False)]))
    box = dict(size=42, color=CREAM, outline=3, minsize=26, bold=True)
    if key:
        kids.append(localized("Title", key, TOP, (360, 92), (20, -62), **box))
    else:
        kids.append(text_node("Title", TOP, (400, 92), (0, -62), **box))
    return kids


def icon_button(name, color, handler, key, icon, size, pos, arg=None):
    """A button with an icon at its left and a localised caption."""
    w, h = size
    return button(name, color, handler, size, pos, anchor=TOP, arg=arg, children=[
        node("Icon", LEFT, (56, 56), (52, 5), comps=[image(icon, raycast=False)]),
        node("Label", STRETCH, (-124, -14), (38, 5),
             comps=[label(34, WHITE, outline=3, minsize=18), {"type": "UILocalizeText", "key": key}]),
    ])


def half_icon_button(name, color, handler, key, icon, pos, height=96):
    """A half-width button of a pair: a smaller icon at its left and a localised caption."""
    return button(name, color, handler, (222, height), pos, anchor=TOP, children=[
        node("Icon", LEFT, (44, 44), (40, 5), comps=[image(icon, raycast=False)]),
        node("Label", STRETCH, (-80, -14), (26, 5),
             comps=[label(30, WHITE, outline=3, minsize=15), {"type": "UILocalizeText", "key": key}]),
    ])


def switch_row(name, key, icon, handler, y, panel="Panel", height=104, switch_size=(150, 72)):
    """A row with its icon (if any), caption and an on/off switch (looks On, Off)."""
    switch = node("Switch", RIGHT, switch_size, (-switch_size[0] / 2 - 11, 2),
                  comps=[{"type": "Button", "transition": "None", "onClick": handler},
                         image(color="#00000000"),
                         {"type": "StateToggle", "entity": [f"{panel}/{name}/Switch/On", f"{panel}/{name}/Switch/Off"]}],
                  children=[node("On", STRETCH, comps=[image("toggle_on", raycast=False)]),
                            node("Off", STRETCH, comps=[image("toggle_off", raycast=False)], active=False)])
    kids = [node("Icon", LEFT, (60, 60), (62, 4), comps=[image(icon, raycast=False)])] if icon else []
    # without an icon the caption starts near the row's left edge
    if icon:
        inset, shift = (-300, -20), (-20, 4)
    else:
        width = 520 - switch_size[0] - 54
        inset, shift = (width - 520, -16), (24 + width / 2 - 260, 4)  # from 24 px in, as the volume rows
    kids += [localized("Label", key, STRETCH, inset, shift, size=34, color=INK_SOFT, align="MiddleLeft", minsize=20),
             switch]
    return node(name, TOP, (520, height), (0, y), comps=[image("mission_row", sliced=[40, 40, 40, 40], raycast=False)],
                children=kids)


def stepper_row(name, key, handler, y, height=86):
    """A row with its caption, then "-", the value and "+" (the handler gets -1 or 1)."""
    def step(bname, arg, text, x):
        return button(bname, "blue", handler, (64, 64), (x, 3), anchor=RIGHT, arg=arg,
                      children=[button_label(44, text, inset=(-8, -8), pos=(0, 3))])
    return node(name, TOP, (520, height), (0, y), comps=[image("mission_row", sliced=[40, 40, 40, 40], raycast=False)],
                children=[localized("Label", key, STRETCH, (-290, -16), (-121, 4), size=32, color=INK_SOFT,
                                    align="MiddleLeft", minsize=18),
                          step("Down", -1, "-", -226),
                          text_node("Value", RIGHT, (92, 56), (-140, 4), size=30, color=INK_SOFT, bold=True,
                                    minsize=18),
                          step("Up", 1, "+", -54)])


def access_panel():
    """The second page: volumes, game speed, reduced motion, colour-blind marks, larger text."""
    rows = [stepper_row("Music", "text_access_music", "OnMusicVolume", -180),
            stepper_row("Effects", "text_access_effect", "OnEffectVolume", -274),
            stepper_row("Voice", "text_access_voice", "OnVoiceVolume", -368),
            stepper_row("Speed", "text_access_speed", "OnGameSpeed", -462)]
    for i, (name, key, handler) in enumerate([("Motion", "text_access_motion", "OnReducedMotion"),
                                              ("Colour", "text_access_colour", "OnColourBlind"),
                                              ("Text", "text_access_text", "OnLargeText")]):
        rows.append(switch_row(name, key, None, handler, -556 - 94 * i, panel="AccessPanel", height=86,
                               switch_size=(130, 62)))
    back = button("BtnBack", "blue", "OnAccessBack", (300, 80), (0, -848), anchor=TOP,
                  children=[node("Label", STRETCH, (-24, -14), (0, 5),
                                 comps=[label(32, WHITE, outline=3, minsize=18),
                                        {"type": "UILocalizeText", "key": "text_access_back"}])])
    return node("AccessPanel", CENTER, (600, 940), (0, 0), active=False,
                comps=[image("msgbox_panel", sliced=PANEL_BORDER)],
                children=title("text_setting_access", "icon_access") + rows + [
                    back, close_button("BtnClose", "OnClose", (-12, -12))])


def popup_setting():
    panel = node("Panel", CENTER, (600, 940), (0, 0), comps=[image("msgbox_panel", sliced=PANEL_BORDER)],
                 children=title("text_setting_title", "icon_gear") + [
        switch_row("Music", "text_setting_music", "icon_music", "OnSelectedBGM", -192),
        switch_row("Effects", "text_setting_effect", "icon_sound", "OnSelectedSE", -304),
        half_icon_button("BtnLanguage", "blue", "OnLanguage", "text_setting_language", "icon_globe", (-119, -414)),
        half_icon_button("BtnControls", "blue", "OnControls", "text_setting_controls", "icon_keys", (119, -414)),
        icon_button("BtnAccess", "yellow", "OnAccessibility", "text_setting_access", "icon_access", (460, 96),
                    (0, -518)),
        icon_button("BtnSignIn", "green", "OnSelectedGoogle", "text_setting_signin", "icon_gamepad", (460, 96),
                    (0, -622)),
        button("BtnPrivacy", "grey", "OnPrivacy", (222, 84), (-119, -724), anchor=TOP,
               children=[node("Label", STRETCH, (-24, -14), (0, 5),
                              comps=[label(26, WHITE, outline=3, minsize=16),
                                     {"type": "UILocalizeText", "key": "text_setting_privacy"}])]),
        button("BtnTerms", "grey", "OnTerms", (222, 84), (119, -724), anchor=TOP,
               children=[node("Label", STRETCH, (-24, -14), (0, 5),
                              comps=[label(26, WHITE, outline=3, minsize=16),
                                     {"type": "UILocalizeText", "key": "text_setting_terms"}])]),
        icon_button("BtnQuit", "red", "OnGameExit", "text_setting_quit", "icon_door", (460, 96), (0, -830)),
        # the developer button: the popup keeps it hidden
        button("BtnCheat", "yellow", "OnSelectedCheat", (96, 88), (-230, -868), anchor=TOP, active=False,
               children=[button_label(26, "DEV")]),
        close_button("BtnClose", "OnClose", (-12, -12)),
    ])
    tree = root("Popup_Setting",
                {"type": "Popup_Setting", "bgmToggle": "Panel/Music/Switch",
                 "seToggle": "Panel/Effects/Switch", "goCheat": "Panel/BtnCheat",
                 "mainPanel": "Panel", "accessPanel": "AccessPanel",
                 "musicValue": "AccessPanel/Music/Value", "effectValue": "AccessPanel/Effects/Value",
                 "voiceValue": "AccessPanel/Voice/Value", "speedValue": "AccessPanel/Speed/Value",
                 "motionToggle": "AccessPanel/Motion/Switch", "colourToggle": "AccessPanel/Colour/Switch",
                 "textToggle": "AccessPanel/Text/Switch"}, panel)
    tree["children"].append(access_panel())
    write("Popup_Setting", tree)


def popup_language():
    kids = []
    for i in range(12):
        col, row = i % 2, i // 2
        kids.append(button(f"L{i}", "blue", "OnSelectedLanguage", (256, 100), (-136 + 272 * col, -200 - 118 * row),
                           anchor=TOP, arg=i, children=[
                               node("Label", STRETCH, (-40, -14), (-8, 5), comps=[label(34, WHITE, outline=3,
                                                                                      minsize=20)]),
                               node("Check", RIGHT, (44, 44), (-30, 6), active=False,
                                    comps=[image("lang_selected", raycast=False)]),
                           ]))
    panel = node("Panel", CENTER, (620, 920), (0, 0), comps=[image("msgbox_panel", sliced=PANEL_BORDER)],
                 children=title("text_language_title", "icon_globe") + kids + [
                     close_button("BtnClose", "OnClose", (-12, -12))])
    write("Popup_Language", root("Popup_Language",
                                 {"type": "Popup_Language",
                                  "labelLanaguage": [f"Panel/L{i}/Label" for i in range(12)],
                                  "goChecks": [f"Panel/L{i}/Check" for i in range(12)]}, panel))


CONTROL_KEYS = ["text_controls_left", "text_controls_right", "text_controls_attack", "text_controls_back"]


def control_row(i, key):
    """A control's caption, then its key and its controller button as buttons that ask for a new one."""
    cell = lambda name, color, handler, x: button(name, color, handler, (150, 84), (x, 2), anchor=RIGHT, arg=i,
                                                   children=[node("Label", STRETCH, (-20, -12), (0, 5), comps=[
                                                       label(30, WHITE, outline=3, minsize=14, wrap=False)])])
    return node(f"Row{i}", TOP, (520, 112), (0, -226 - 124 * i),
                comps=[image("mission_row", sliced=[40, 40, 40, 40], raycast=False)],
                children=[localized("Label", key, LEFT, (170, 84), (102, 4), size=32, color=INK_SOFT,
                                    align="MiddleLeft", minsize=18),
                          cell("Key", "blue", "OnSelectKey", -250),
                          cell("Pad", "green", "OnSelectButton", -90)])


def popup_controls():
    # the column heads stand over the cells (the key cell's centre is 10 right of the rows' middle, the pad's 170)
    heads = [node("KeyHead", TOP, (52, 52), (10, -150), comps=[image("icon_keys", raycast=False)]),
             node("PadHead", TOP, (52, 52), (170, -150), comps=[image("icon_gamepad", raycast=False)])]
    rows = [control_row(i, k) for i, k in enumerate(CONTROL_KEYS)]
    panel = node("Panel", CENTER, (600, 940), (0, 0), comps=[image("msgbox_panel", sliced=PANEL_BORDER)],
                 children=title("text_controls_title", "icon_keys") + heads + rows + [
        text_node("Message", TOP, (520, 72), (0, -706), size=28, color=INK_SOFT, minsize=16),
        button("BtnReset", "yellow", "OnReset", (460, 104), (0, -820), anchor=TOP,
               children=[node("Label", STRETCH, (-40, -14), (0, 5),
                              comps=[label(34, WHITE, outline=3, minsize=18),
                                     {"type": "UILocalizeText", "key": "text_controls_reset"}])]),
        close_button("BtnClose", "OnClose", (-12, -12)),
    ])
    # Over everything while a press is awaited; a tap anywhere on it cancels.
    box = node("Box", CENTER, (540, 400), (0, 0), comps=[image("msgbox_panel", sliced=PANEL_BORDER)], children=[
        text_node("Title", TOP, (440, 92), (0, -62), size=42, color=CREAM, outline=3, minsize=24, bold=True),
        text_node("Prompt", CENTER, (460, 110), (0, -20), size=40, color=INK_SOFT, minsize=22, bold=True),
        localized("Hint", "text_controls_cancel_hint", BOTTOM, (460, 60), (0, 56), size=26, color=INK_SOFT,
                  minsize=16),
    ])
    waiting = node("Waiting", STRETCH, active=False,
                   comps=[image(color=DIM), {"type": "Button", "transition": "None", "onClick": "OnCancelCapture"}],
                   children=[box])
    tree = root("Popup_Controls",
                {"type": "Popup_Controls", "labelKeys": [f"Panel/Row{i}/Key/Label" for i in range(4)],
                 "labelButtons": [f"Panel/Row{i}/Pad/Label" for i in range(4)], "labelMessage": "Panel/Message",
                 "goWaiting": "Waiting", "labelWaitingTitle": "Waiting/Box/Title",
                 "labelWaitingPrompt": "Waiting/Box/Prompt"}, panel)
    tree["children"].append(waiting)
    write("Popup_Controls", tree)


def popup_adsbox():
    # Label order: gem_1 ... gem_6, then coin; shown coin first, as the lobby's balances.
    icons = [f"Char/Item/gem_{k}" for k in range(1, 7)] + ["Char/Item/coin"]
    order = [6, 0, 1, 2, 3, 4, 5]
    slots = []
    for place, i in enumerate(order):
        row, col = divmod(place, 4)
        per_row = 4 if row == 0 else 3
        x = (col - (per_row - 1) / 2) * 138
        slots.append(node(f"Slot{i}", TOP, (124, 124), (x, -352 - 172 * row),
                          comps=[image("mission_reward_well", sliced=[36, 36, 36, 36], raycast=False)], children=[
                              node("Icon", CENTER, (84, 84), (0, 10), comps=[image(icons[i], raycast=False)]),
                              text_node("Count", BOTTOM, (124, 38), (0, -12), pivot=(0.5, 0.5), size=26, color=WHITE,
                                        outline=4, bold=True, minsize=14),
                          ]))
    panel = node("Panel", CENTER, (600, 940), (0, 0), comps=[image("msgbox_panel", sliced=PANEL_BORDER)],
                 children=title() + [
        text_node("Desc", TOP, (500, 104), (0, -196), size=32, color=INK_SOFT, minsize=20),
        *slots,
        button("BtnWatch", "green", "OnWatchAds", (440, 116), (0, 170), anchor=BOTTOM, children=[
            node("Icon", LEFT, (64, 64), (70, 6), comps=[image("icon_video", raycast=False)]),
            node("Label", STRETCH, (-150, -10), (36, 6), comps=[label(40, WHITE, outline=3, minsize=24)])]),
        button("BtnClose", "grey", "OnClose", (300, 92), (0, 50), anchor=BOTTOM,
               children=[button_label(32)]),
    ])
    # the button rows sit above the panel's bottom edge, centred on their anchor
    for b in panel["children"]:
        if b["name"] in ("BtnWatch", "BtnClose"):
            b["components"][0]["pivot"] = [0.5, 0]
    write("Popup_AdsBox", root("Popup_AdsBox",
                               {"type": "Popup_AdsBox", "labelTitle": "Panel/Title", "labelDesc": "Panel/Desc",
                                "labelWatchButton": "Panel/BtnWatch/Label",
                                "labelCloseButton": "Panel/BtnClose/Label",
                                "labelItemText": [f"Panel/Slot{i}/Count" for i in range(7)]}, panel))


def other_game_button():
    tree = {"name": "OtherGameButton",
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                            "size": [132, 150]},
                           {"type": "UIOtherGame"}],
            "children": [
                node("Icon", TOP, (112, 112), (0, -56), pivot=(0.5, 0.5),
                     comps=[image("icon_other_game"), {"type": "Button", "transition": "ColorTint",
                                                        "onClick": "OnClick"}]),
                localized("Label", "text_other_game", BOTTOM, (150, 40), (0, 20), size=26, color=WHITE, outline=3,
                          minsize=16),
            ]}
    write("OtherGameButton", tree)


def main():
    popup_setting()
    popup_language()
    popup_controls()
    popup_adsbox()
    other_game_button()


if __name__ == "__main__":
    main()
