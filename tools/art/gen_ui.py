"""UI sprites: message box panel, buttons, close, toggle, spinner, icon frame.

Run: python3 tools/art/gen_ui.py  (writes assets/Resources/UI/Sprites/*.svg)
"""
import math
from svgkit import *

OUT = "UI/Sprites/"

PANEL, PANEL_SHADE, PANEL_EDGE = "#f6e7c8", "#e6cfa3", "#c9a36b"
BAND, BAND_LIGHT, BAND_DARK = "#8a5a34", "#a8703f", "#6b4226"
BUTTONS = {
    "green": ("#5cc23c", "#8ee063", "#3a8a25"),
    "red": ("#e5533d", "#ff8063", "#a3302a"),
    "blue": ("#3a9be0", "#74c5f7", "#2166a6"),
    "yellow": ("#ffc83a", "#ffe27d", "#d48f16"),
    "grey": ("#9a8f86", "#bdb3aa", "#6c625a"),
}


def panel(band=True):
    """The message box panel; without `band` for a box that has no title
    (the wooden title band would stand empty)."""
    w = h = 600
    b = []
    # flat drop shadow, kept inside the bottom 9-slice border
    b.append(rect(6, 14, 588, 582, 30, fill="#000000", op=0.28))
    b.append(rect(4, 4, 592, 584, 28, fill=PANEL_EDGE, stroke=INK, sw=4))
    # body with a darker lower bevel
    b.append(rect(16, 16, 568, 560, 20, fill=PANEL_SHADE))
    b.append(rect(16, 16, 568, 546, 20, fill=PANEL))
    if band:
        # title band: light top half, dark lip, ink rule below
        b.append(path(top_round_rect(16, 16, 568, 100, 20), fill=BAND_DARK))
        b.append(path(top_round_rect(16, 16, 568, 92, 20), fill=BAND))
        b.append(path(top_round_rect(16, 16, 568, 44, 20), fill=BAND_LIGHT))
        b.append(line(30, 28, 570, 28, stroke="#c98f58", sw=4, op=0.7))
        b.append(line(16, 117, 584, 117, stroke=INK, sw=3))
    # rivets in the four corners only, so stretching leaves them round
    for x in (38, 562):
        b.append(circle(x, 66, 9, fill="#d9a66a", stroke=INK, sw=3))
        b.append(circle(x - 2, 63, 3, fill="#fff6e0", op=0.8))
        b.append(circle(x, 546, 8, fill=PANEL_EDGE, stroke=INK, sw=3))
        b.append(circle(x - 2, 543, 2.5, fill="#fff6e0", op=0.8))
    return document(w, h, b)


def button(base, light, dark, pressed=False, w=280, h=110, r=26):
    if pressed:
        base, light, dark = darken(base, 0.1), darken(light, 0.1), darken(dark, 0.1)
    drop = 6 if pressed else 0
    lip = 4 if pressed else 10
    b = []
    b.append(rect(2, 2, w - 4, h - 4, r, fill=dark, stroke=INK, sw=4))
    face_h = h - 12 - lip - drop
    fy = 6 + drop
    b.append(rect(6, fy, w - 12, face_h, r - 4, fill=base))
    b.append(path(top_round_rect(6, fy, w - 12, face_h * 0.48, r - 4), fill=light))
    # gloss pill stretches sideways with the middle slice
    b.append(rect(24, fy + 8, w - 48, 10, 5, fill="#ffffff", op=0.45))
    # soft inner line where face meets lip
    b.append(line(20, fy + face_h, w - 20, fy + face_h, stroke=INK, sw=2, op=0.35))
    return document(w, h, b)


def close_button(pressed=False):
    base, light, dark = BUTTONS["red"]
    if pressed:
        base, light, dark = darken(base, 0.1), darken(light, 0.1), darken(dark, 0.1)
    s = 88
    drop = 5 if pressed else 0
    b = []
    b.append(circle(44, 44, 41, fill=dark, stroke=INK, sw=4))
    cy = 40 + drop
    b.append(circle(44, cy, 35, fill=base))
    b.append(path(f"M13,{cy} A31,31 0 0 1 75,{cy} Q44,{cy - 10} 13,{cy} Z", fill=light))
    b.append(ellipse(31, cy - 20, 9, 5, fill="#ffffff", op=0.5))
    # X glyph: ink under-stroke, then white
    k = 13
    for col, sw in ((INK, 15), ("#ffffff", 8)):
        b.append(line(44 - k, cy - k, 44 + k, cy + k, stroke=col, sw=sw))
        b.append(line(44 + k, cy - k, 44 - k, cy + k, stroke=col, sw=sw))
    return document(s, s, b)


def toggle(on):
    w, h = 150, 72
    base, light, dark = BUTTONS["green" if on else "grey"]
    b = []
    b.append(rect(2, 2, w - 4, h - 4, 34, fill=dark, stroke=INK, sw=4))
    b.append(rect(8, 10, w - 16, h - 16, 28, fill=base))
    b.append(rect(8, 6, w - 16, 12, 6, fill=darken(dark, 0.2), op=0.5))  # inner top shadow of the groove
    kx = w - 38 if on else 38
    b.append(ellipse(kx, 42, 28, 25, fill="#000000", op=0.22))
    b.append(circle(kx, 36, 28, fill="#fbf4e6", stroke=INK, sw=4))
    b.append(path(f"M{kx - 24},{40} A24,24 0 0 0 {kx + 24},{40} Q{kx},{52} {kx - 24},{40} Z", fill="#dccdb3"))
    b.append(ellipse(kx - 9, 26, 8, 5, fill="#ffffff", op=0.9))
    # on: a small tick on the free side; off: a small ring
    if on:
        b.append(polyline([(28, 36), (38, 46), (56, 26)], stroke="#ffffff", sw=7))
    else:
        b.append(circle(w - 40, 36, 11, stroke="#ffffff", sw=6, op=0.85))
    return document(w, h, b)


def toggle_knob():
    s = 64
    b = [ellipse(32, 38, 28, 24, fill="#000000", op=0.22),
         circle(32, 31, 28, fill="#fbf4e6", stroke=INK, sw=4),
         path("M8,35 A24,24 0 0 0 56,35 Q32,47 8,35 Z", fill="#dccdb3"),
         ellipse(23, 21, 8, 5, fill="#ffffff", op=0.9)]
    return document(s, s, b)


def spinner():
    s = 128
    c = s / 2
    b = []
    n = 10
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        t = (i + 1) / n
        r = 7 + 6 * t
        x, y = c + math.cos(a) * 44, c + math.sin(a) * 44
        col = mix("#d48f16", "#ffe27d", t)
        b.append(circle(x, y, r, fill=col, stroke=INK, sw=3, op=0.3 + 0.7 * t))
    # a small gem in the centre marks the game's world
    g = [(c, c - 18), (c + 16, c - 4), (c, c + 18), (c - 16, c - 4)]
    b.append(poly(g, fill="#ff4d6a", stroke=INK, sw=3))
    b.append(poly([(c, c - 18), (c + 16, c - 4), (c, c - 2), (c - 16, c - 4)], fill="#ffa3b3"))
    b.append(poly(g, stroke=INK, sw=3))
    return document(s, s, b)


def icon_frame(selected=False):
    s = 140
    rim = "#ffc83a" if selected else PANEL_EDGE
    rim_dark = "#d48f16" if selected else "#a8824f"
    b = []
    b.append(rect(4, 10, 132, 128, 24, fill="#000000", op=0.25))
    b.append(rect(4, 4, 132, 128, 22, fill=rim_dark, stroke=INK, sw=4))
    b.append(rect(4, 4, 132, 120, 22, fill=rim, stroke=INK, sw=4))
    b.append(rect(16, 16, 108, 96, 14, fill="#5e3a1f"))
    b.append(rect(16, 20, 108, 92, 14, fill=PANEL_SHADE))
    b.append(rect(22, 26, 96, 36, 10, fill="#ffffff", op=0.25))
    return document(s, s, b)


def round_button(tones, glyph, s=88, drop=0):
    base, light, dark = tones
    c = s / 2
    r = c - 3
    b = [circle(c, c, r, fill=dark, stroke=INK, sw=4),
         circle(c, c - 4 + drop, r - 6, fill=base),
         path(f"M{c - r + 8},{c - 4 + drop} A{r - 8},{r - 8} 0 0 1 {c + r - 8},{c - 4 + drop} Q{c},{c - 14 + drop} {c - r + 8},{c - 4 + drop} Z", fill=light),
         ellipse(c - r * 0.35, c - r * 0.55 + drop, r * 0.22, r * 0.12, fill="#ffffff", op=0.5)]
    b += glyph(c, c - 4 + drop)
    return document(s, s, b)


def glyph_pause(cx, cy):
    out = []
    for x in (cx - 10, cx + 10):
        out.append(rect(x - 6, cy - 16, 12, 32, 4, fill="#ffffff", stroke=INK, sw=3))
    return out


def control(kind):
    """Touch control: a big soft disc with an arrow (lane change) or the drill (attack)."""
    s = 200
    c = s / 2
    b = [circle(c, c + 6, 88, fill="#000000", op=0.25),
         circle(c, c, 88, fill="#fff6e0", op=0.8, stroke=INK, sw=4),
         circle(c, c, 76, stroke="#ffffff", sw=4, op=0.8)]
    if kind == "attack":
        y0 = c - 44
        b.append(rect(c - 26, y0, 52, 34, 10, fill="#ffc83a", stroke=INK, sw=4))
        b.append(rect(c - 20, y0 + 5, 22, 8, 4, fill="#ffe27d"))
        cone = [(c - 24, y0 + 34), (c + 24, y0 + 34), (c + 2, y0 + 100), (c - 2, y0 + 100)]
        b.append(poly(cone, fill="#b7c3cc", stroke=INK, sw=4))
        from geom import clip
        for k in range(4):
            y = y0 + 40 + k * 15
            b.append(poly(clip([(c - 40, y), (c + 40, y + 10), (c + 40, y + 15), (c - 40, y + 5)], cone), fill="#7b8b97"))
        b.append(poly(cone, stroke=INK, sw=4))
    else:
        d = -1 if kind == "left" else 1
        pts = [(c + d * 46, c), (c + d * 2, c - 44), (c + d * 2, c - 20), (c - d * 44, c - 20),
               (c - d * 44, c + 20), (c + d * 2, c + 20), (c + d * 2, c + 44)]
        b.append(poly([(x, y + 5) for x, y in pts], fill="#2166a6"))
        b.append(poly(pts, fill="#3a9be0", stroke=INK, sw=4))
        b.append(polyline([(c - d * 38, c - 12), (c + d * 6, c - 12)], stroke="#74c5f7", sw=6))
    return document(s, s, b)


def hud_pill():
    """Counter background for coins, boxes, score and distance (9-slice L40 R28 T24 B24)."""
    w, h = 220, 64
    b = [rect(2, 2, w - 4, h - 4, 30, fill="#2b1d14", op=0.6),
         rect(2, 2, w - 4, h - 4, 30, stroke=INK, sw=4),
         rect(12, 8, w - 24, 8, 4, fill="#ffffff", op=0.12)]
    return document(w, h, b)


def gauge_frame():
    w, h = 420, 52
    b = [rect(2, 4, w - 4, h - 6, 22, fill="#000000", op=0.3),
         rect(2, 2, w - 4, h - 6, 22, fill="#c9a36b", stroke=INK, sw=4),
         rect(12, 12, w - 24, h - 26, 13, fill="#46291a")]
    return document(w, h, b)


def gauge_fill():
    """Fever fill, drawn inside the frame at (12, 12); 9-slice L14 R14."""
    w, h = 396, 26
    defs = ['<linearGradient id="fever" x1="0%" y1="0%" x2="100%" y2="0%">'
            '<stop offset="0" stop-color="#ff6a1f"/><stop offset="1" stop-color="#ffc83a"/></linearGradient>']
    b = [rect(0, 0, w, h, 13, fill="url(#fever)"),
         rect(8, 4, w - 16, 7, 3.5, fill="#ffffff", op=0.45),
         rect(0, h - 7, w, 7, 3.5, fill="#c4430f", op=0.35)]
    return document(w, h, b, defs=defs)


def timer_ring(fill):
    """Item-effect timer: a ring behind the item icon; the fill ring is drawn
    with a radial fill amount by the UI."""
    s = 96
    c = s / 2
    if fill:
        return document(s, s, [circle(c, c, 40, stroke="#ffe27d", sw=10)])
    return document(s, s, [circle(c, c, 45, fill="#2b1d14", op=0.55), circle(c, c, 40, stroke="#6b4226", sw=10),
                           circle(c, c, 46, stroke=INK, sw=3), circle(c, c, 34, stroke=INK, sw=3)])


def main():
    write(OUT + "msgbox_panel.svg", panel())
    write(OUT + "msgbox_panel_plain.svg", panel(band=False))
    for name, (base, light, dark) in BUTTONS.items():
        write(OUT + f"btn_{name}.svg", button(base, light, dark))
        write(OUT + f"btn_{name}_pressed.svg", button(base, light, dark, pressed=True))
    write(OUT + "btn_close.svg", close_button())
    write(OUT + "btn_close_pressed.svg", close_button(True))
    write(OUT + "toggle_on.svg", toggle(True))
    write(OUT + "toggle_off.svg", toggle(False))
    write(OUT + "toggle_knob.svg", toggle_knob())
    write(OUT + "loading_spinner.svg", spinner())
    write(OUT + "icon_frame.svg", icon_frame())
    write(OUT + "icon_frame_selected.svg", icon_frame(True))
    write(OUT + "btn_pause.svg", round_button(BUTTONS["blue"], glyph_pause))
    write(OUT + "btn_pause_pressed.svg", round_button(tuple(darken(c, 0.1) for c in BUTTONS["blue"]), glyph_pause, drop=4))
    for kind in ("left", "attack", "right"):
        write(OUT + f"ctrl_{kind}.svg", control(kind))
    write(OUT + "hud_pill.svg", hud_pill())
    write(OUT + "gauge_frame.svg", gauge_frame())
    write(OUT + "gauge_fill.svg", gauge_fill())
    write(OUT + "timer_ring.svg", timer_ring(False))
    write(OUT + "timer_ring_fill.svg", timer_ring(True))


if __name__ == "__main__":
    main()
