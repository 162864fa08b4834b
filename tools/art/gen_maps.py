"""Underground map layers, finish line and clear-event vortex.

Run: python3 tools/art/gen_maps.py
Every map layer is 720 x 1280 and tiles vertically: anything that crosses the
top or bottom edge is drawn again one tile height away, so the wrap is exact.
"""
import math
import random
from svgkit import *

W, H = 720, 1280
# The map's layers are drawn at 67 px a unit, so one 720-wide tile spans the
# run's whole view (10.6 units); the tunnels keep their world places and width.
PX_PER_UNIT = 67
LANES = tuple(360 + x * PX_PER_UNIT for x in (-2.2, 0, 2.2))  # world x -2.2, 0, 2.2
LANE_W = 1.5 * PX_PER_UNIT

THEMES = {
    "BattleMap01": dict(
        base="#7d4f2a", light="#a0683a", dark="#5e3a1f", deep="#46291a",
        speck=("#8f5c31", "#6a4223", "#a87344"), seed=11),
    "BattleMap02": dict(
        base="#56637a", light="#75849c", dark="#3e4758", deep="#2a303c",
        speck=("#5c6a7e", "#444e5e", "#7a889c"), seed=22),
    "BattleMap03": dict(
        base="#5c2e20", light="#7e4430", dark="#40201a", deep="#2a130d",
        speck=("#6c3626", "#48241a", "#8e5038"), seed=33),
}


def wrap(items_at, y, reach):
    """items_at(dy) -> svg; repeats the item one tile up/down near the edges."""
    out = [items_at(0)]
    if y - reach < 0:
        out.append(items_at(H))
    if y + reach > H:
        out.append(items_at(-H))
    return out


def shifted(svg, dy):
    return svg if dy == 0 else group(svg, transform=f"translate(0,{dy})")


def wavy_band(y0, thick, rng, amp=10, step=60):
    xs = list(range(-20, W + 41, step))
    top = [(x, y0 + rng.uniform(-amp, amp)) for x in xs]
    bot = [(x, y0 + thick + rng.uniform(-amp, amp)) for x in reversed(xs)]
    return smooth_closed(top + bot)


def side_vignette(t):
    defs = [f'<linearGradient id="vig" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0" stop-color="{t["deep"]}" stop-opacity="0.55"/>'
            f'<stop offset="0.12" stop-color="{t["deep"]}" stop-opacity="0"/>'
            f'<stop offset="0.88" stop-color="{t["deep"]}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{t["deep"]}" stop-opacity="0.55"/>'
            f'</linearGradient>']
    return defs, f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#vig)"/>'


def far_layer(name, t):
    rng = random.Random(t["seed"])
    b = [rect(0, 0, W, H, fill=t["base"])]
    # strata: soft horizontal bands in the two neighbouring tones
    y = 0
    while y < H:
        thick = rng.randint(50, 130)
        tone = rng.choice((t["dark"], t["light"]))
        op = rng.uniform(0.45, 0.7)
        d = wavy_band(y, thick, rng)
        b += wrap(lambda dy, d=d, tone=tone, op=op: shifted(path(d, fill=tone, op=op), dy), y, thick + 20)
        y += thick + rng.randint(60, 160)
    # embedded rocks: big and low-contrast, so they read as texture
    for _ in range(22):
        x, yy = rng.uniform(-20, W + 20), rng.uniform(0, H)
        r = rng.uniform(18, 40)
        d1 = blob(x, yy + 3, r + 3, n=9, rng=rng, squash=0.7)
        d2 = blob(x, yy, r, n=9, rng=rng, squash=0.7)
        d3 = blob(x - r * 0.25, yy - r * 0.22, r * 0.55, n=7, rng=rng, squash=0.55)
        s_ = "\n".join([path(d1, fill=t["deep"], op=0.5), path(d2, fill=rng.choice(t["speck"])),
                        path(d3, fill=t["light"], op=0.55)])
        b += wrap(lambda dy, s_=s_: shifted(s_, dy), yy, r + 6)
    # pebbles and specks: a dark rim under a base tone and a light top
    for _ in range(170):
        x, yy = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.choice((2.5, 3, 4, 5, 6, 8, 10))
        d1 = blob(x, yy + 1.5, r + 1.5, n=7, rng=rng, squash=0.75)
        d2 = blob(x, yy, r, n=7, rng=rng, squash=0.75)
        col = rng.choice(t["speck"])
        items = [path(d1, fill=t["deep"], op=0.6), path(d2, fill=col)]
        if r >= 5:
            items.append(ellipse(x - r * 0.3, yy - r * 0.3, r * 0.45, r * 0.25, fill=t["light"], op=0.9))
        s_ = "\n".join(items)
        b += wrap(lambda dy, s_=s_: shifted(s_, dy), yy, r + 4)
    # soil clod marks: short light arcs
    for _ in range(60):
        x, yy = rng.uniform(0, W), rng.uniform(0, H)
        w_ = rng.uniform(10, 22)
        s_ = path(f"M{x - w_:.1f},{yy:.1f} Q{x:.1f},{yy - w_ * 0.6:.1f} {x + w_:.1f},{yy:.1f}", stroke=t["light"], sw=3, op=0.45)
        b += wrap(lambda dy, s_=s_: shifted(s_, dy), yy, 20)
    # hairline cracks
    for _ in range(26):
        x, yy = rng.uniform(0, W), rng.uniform(0, H)
        pts = [(x, yy)]
        for _ in range(rng.randint(3, 5)):
            x += rng.uniform(-28, 28)
            yy += rng.uniform(8, 26)
            pts.append((x, yy))
        s = polyline(pts, stroke=t["deep"], sw=3, op=0.6)
        b += wrap(lambda dy, s=s: shifted(s, dy), pts[0][1], 140)
    defs, vig = side_vignette(t)
    if name == "BattleMap03":
        b += lava_seams(rng)
    b.append(vig)
    return document(W, H, b, defs=defs)


def lava_seams(rng):
    out = []
    for i in range(7):
        y = i * H / 7 + rng.uniform(0, 90)
        left = rng.random() < 0.5
        x = rng.uniform(-20, 60) if left else rng.uniform(660, 740)
        pts = [(x, y)]
        for _ in range(rng.randint(4, 7)):
            x += rng.uniform(30, 70) * (1 if left else -1)
            y += rng.uniform(-30, 40)
            pts.append((x, y))
        s = "\n".join([polyline(pts, stroke="#ff6a1f", sw=26, op=0.16),
                       polyline(pts, stroke="#ffb02e", sw=14, op=0.22),
                       polyline(pts, stroke="#22100b", sw=10),
                       polyline(pts, stroke="#ff6a1f", sw=6),
                       polyline(pts, stroke="#ffe08a", sw=2.5)])
        out += wrap(lambda dy, s=s: shifted(s, dy), pts[0][1], 200)
    return out


# ---------------------------------------------------------------- mid props

def stone(x, y, r, col, light, dark, rng):
    d = blob(x, y, r, n=8, jitter=0.16, rng=rng, squash=0.8)
    hl = blob(x - r * 0.2, y - r * 0.25, r * 0.55, n=7, jitter=0.12, rng=rng, squash=0.6)
    sh = blob(x + r * 0.15, y + r * 0.3, r * 0.6, n=7, jitter=0.12, rng=rng, squash=0.45)
    return "\n".join([path(d, fill=col, stroke=INK, sw=3), path(sh, fill=dark, op=0.8),
                      path(hl, fill=light, op=0.9), path(d, stroke=INK, sw=3)])


def root(x0, y0, direction, length, rng):
    """A tapering root growing in from a side edge and bending down."""
    pts = [(x0, y0)]
    x, y, ang = x0, y0, (0.35 if direction > 0 else math.pi - 0.35)
    for _ in range(8):
        ang += rng.uniform(-0.25, 0.45) * direction
        ang = max(0.2, min(math.pi - 0.2, ang))
        x += math.cos(ang) * length / 8
        y += math.sin(ang) * length / 8
        pts.append((x, y))
    widths = [30 - 3.0 * i for i in range(len(pts) - 1)]
    ink, fill, hl = [], [], []
    for i, w in enumerate(widths):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        ink.append(line(ax, ay, bx, by, stroke=INK, sw=w + 6))
        fill.append(line(ax, ay, bx, by, stroke="#b07a4c", sw=w))
        hl.append(line(ax, ay - w * 0.22, bx, by - w * 0.22, stroke="#dca873", sw=max(2, w * 0.28)))
        hl.append(line(ax, ay + w * 0.25, bx, by + w * 0.25, stroke="#7d5230", sw=max(2, w * 0.22)))
    # side rootlets
    for i in (2, 4, 6):
        ax, ay = pts[i]
        bx, by = ax + rng.uniform(10, 30) * direction, ay + rng.uniform(18, 40)
        cx, cy = bx + 8 * direction, by + 18
        ink.append(polyline([(ax, ay), (bx, by), (cx, cy)], stroke=INK, sw=12))
        fill.append(polyline([(ax, ay), (bx, by), (cx, cy)], stroke="#b07a4c", sw=6))
    return "\n".join(ink + fill + hl), y - y0


def bone(x, y, ang, size):
    s = size
    parts = [circle(-s, -s * 0.28, s * 0.3), circle(-s, s * 0.28, s * 0.3),
             circle(s, -s * 0.28, s * 0.3), circle(s, s * 0.28, s * 0.3)]
    shaft = rect(-s, -s * 0.2, 2 * s, s * 0.4)
    body = []
    for p in parts + [shaft]:
        body.append(p.replace('fill="none"', f'fill="#e9dcc0" stroke="{INK}" stroke-width="6"'))
    for p in parts + [shaft]:
        body.append(p.replace('fill="none"', 'fill="#e9dcc0"'))
    body.append(line(-s * 0.85, s * 0.12, s * 0.85, s * 0.12, stroke="#bfae8c", sw=s * 0.14))
    return group(body, transform=f"translate({x:.1f},{y:.1f}) rotate({ang:.0f})")


def ammonite(x, y, r):
    spiral = []
    a, rr = 0.0, r * 0.9
    while rr > 2:
        spiral.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        a += 0.35
        rr *= 0.955
    ribs = [line(x + math.cos(k) * r * 0.55, y + math.sin(k) * r * 0.55,
                 x + math.cos(k) * r * 0.95, y + math.sin(k) * r * 0.95, stroke="#bfae8c", sw=2)
            for k in [i * 0.6 for i in range(11)]]
    return "\n".join([circle(x, y, r, fill="#e9dcc0", stroke=INK, sw=3),
                      path(f"M{x - r * 0.7:.1f},{y + r * 0.2:.1f} A{r * 0.8:.1f},{r * 0.8:.1f} 0 0 0 {x + r * 0.6:.1f},{y + r * 0.55:.1f} "
                           f"A{r:.1f},{r:.1f} 0 0 1 {x - r * 0.7:.1f},{y + r * 0.2:.1f} Z", fill="#bfae8c", op=0.7)]
                     + ribs + [polyline(spiral, stroke=INK, sw=2.5)])


def crystal_cluster(x, y, side, size, cols, rng, glow_id, rock=("#39414f", "#505c6e", "#272d38")):
    """Prisms fanning out from a base point on the wall."""
    base, light, dark = cols
    out = [circle(x + side * size * 0.4, y, size * 1.5, fill=f"url(#{glow_id})")]
    angs = sorted(rng.uniform(-0.9, 0.9) for _ in range(rng.randint(3, 5)))
    prisms = []
    for a in angs:
        ln = size * rng.uniform(0.7, 1.3)
        wd = size * rng.uniform(0.22, 0.32)
        ang = (0 if side > 0 else math.pi) + a
        dx, dy = math.cos(ang), math.sin(ang)
        nx, ny = -dy, dx
        p0 = (x + nx * wd, y + ny * wd)
        p1 = (x - nx * wd, y - ny * wd)
        p2 = (x - nx * wd + dx * ln, y - ny * wd + dy * ln)
        tip = (x + dx * (ln + wd * 1.6), y + dy * (ln + wd * 1.6))
        p3 = (x + nx * wd + dx * ln, y + ny * wd + dy * ln)
        mid0 = (x + dx * ln * 0.05, y + dy * ln * 0.05)
        midt = (x + dx * (ln + wd * 1.6), y + dy * (ln + wd * 1.6))
        prisms.append((ln, [poly([p0, p1, p2, tip, p3], fill=base, stroke=INK, sw=3),
                            poly([mid0, p1, p2, midt], fill=dark, op=0.75),
                            poly([p0, mid0, midt, p3], fill=light, op=0.85),
                            poly([p0, p1, p2, tip, p3], stroke=INK, sw=3),
                            line(mid0[0], mid0[1], midt[0], midt[1], stroke="#ffffff", sw=2, op=0.5)]))
    for _, items in sorted(prisms, key=lambda p: p[0]):
        out += items
    out.append(stone(x, y, size * 0.35, rock[0], rock[1], rock[2], rng))
    return "\n".join(out)


def glow_def(gid, col):
    return (f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="{col}" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="{col}" stop-opacity="0"/></radialGradient>')


def edge_points(rng, count, spacing_min=90):
    """Y positions spread over the tile, alternating sides."""
    ys = []
    y = rng.uniform(0, 80)
    for i in range(count):
        ys.append((y % H, -1 if i % 2 else 1))
        y += H / count + rng.uniform(-30, 30)
    return ys


def side_x(side, rng, inset=(0, 40)):
    return rng.uniform(*inset) if side > 0 else W - rng.uniform(*inset)


def ridge(side, y0, length, col, light, rng):
    """Jagged rock ledge along a side edge (cave walls)."""
    xe = 0 if side > 0 else W
    pts = [(xe - side * 10, y0)]
    y = y0
    while y < y0 + length:
        y += rng.uniform(20, 45)
        pts.append((xe + side * rng.uniform(18, 62), min(y, y0 + length)))
    pts.append((xe - side * 10, y0 + length))
    hl = [(xe - side * 10, y0)] + [(xe + (px - xe) * 0.55, py) for px, py in pts[1:-1]] + [(xe - side * 10, y0 + length)]
    return "\n".join([poly(pts, fill=col, stroke=INK, sw=3), poly(hl, fill=light, op=0.6), poly(pts, stroke=INK, sw=3)])


def mid_layer(name, t):
    rng = random.Random(t["seed"] + 1)
    defs, b = [], []
    items = []   # (y, reach, svg)
    if name == "BattleMap01":
        for y, side in edge_points(rng, 8):
            svg, drop = root(-6 if side > 0 else W + 6, y, side, rng.uniform(150, 230), rng)
            items.append((y + drop / 2, 260, svg))
        for _ in range(10):
            side = rng.choice((-1, 1))
            y = rng.uniform(0, H)
            items.append((y, 50, stone(side_x(side, rng, (8, 50)), y, rng.uniform(20, 36),
                                       "#8f5c31", "#a87344", "#5e3a1f", rng)))
        for y in (200, 840):
            items.append((y, 60, bone(rng.uniform(30, 50), y, rng.uniform(-40, 40), 30)))
        for y in (520, 1130):
            items.append((y, 50, ammonite(W - rng.uniform(30, 40), y, 30)))
        # a few pebbles in the gaps between lanes
        for gx in (250, 470):
            for _ in range(3):
                y = rng.uniform(0, H)
                items.append((y, 20, stone(gx + rng.uniform(-12, 12), y, rng.uniform(6, 10),
                                           "#8f5c31", "#a87344", "#5e3a1f", rng)))
    elif name == "BattleMap02":
        defs.append(glow_def("glow", "#4fc3f7"))
        for y, side in edge_points(rng, 6):
            items.append((y, 120, ridge(side, y - 60, rng.uniform(120, 200), "#39414f", "#505c6e", rng)))
        for y, side in edge_points(rng, 7):
            y = (y + 90) % H
            items.append((y, 120, crystal_cluster(side_x(side, rng, (0, 14)), y, side, rng.uniform(38, 60),
                                                  ("#4fc3f7", "#b3ecff", "#1e7fc0"), rng, "glow")))
        for _ in range(8):
            side = rng.choice((-1, 1))
            y = rng.uniform(0, H)
            items.append((y, 40, stone(side_x(side, rng, (10, 50)), y, rng.uniform(12, 22),
                                       "#6f7d92", "#8e9bb0", "#444e5e", rng)))
        for gx in (250, 470):
            for _ in range(2):
                y = rng.uniform(0, H)
                items.append((y, 20, stone(gx + rng.uniform(-12, 12), y, rng.uniform(6, 10),
                                           "#6f7d92", "#8e9bb0", "#444e5e", rng)))
        items.append((640, 40, bone(30, 640, 30, 20)))
    else:
        defs.append(glow_def("glow", "#ffa424"))
        defs.append(glow_def("lavaglow", "#ff6a1f"))
        for y, side in edge_points(rng, 6):
            items.append((y, 130, basalt_columns(side, y, rng)))
        for y, side in edge_points(rng, 6):
            y = (y + 110) % H
            items.append((y, 120, crystal_cluster(side_x(side, rng, (0, 14)), y, side, rng.uniform(36, 56),
                                                  ("#ffa424", "#ffe08a", "#c26a10"), rng, "glow",
                                                  ("#6a3626", "#8e5038", "#40201a"))))
        for y, side in edge_points(rng, 4):
            y = (y + 300) % H
            items.append((y, 90, lava_pool(side, y, rng)))
        for gx in (250, 470):
            for _ in range(4):
                y = rng.uniform(0, H)
                items.append((y, 12, "\n".join([circle(gx + rng.uniform(-20, 20), y, 9, fill="url(#lavaglow)"),
                                                circle(gx + rng.uniform(-2, 2), y, 2.5, fill="#ffe08a")])))
        items.append((980, 50, bone(W - 40, 980, -20, 20)))
    for y, reach, svg in items:
        b += wrap(lambda dy, s=svg: shifted(s, dy), y, reach)
    return document(W, H, b, defs=defs)


def basalt_columns(side, y, rng):
    out = []
    xe = 0 if side > 0 else W
    for i in range(3):
        w = rng.uniform(30, 42)
        x = xe + side * (i * 28 - 6)
        top = y + i * 26 + rng.uniform(-10, 10)
        ln = rng.uniform(90, 150) - i * 20
        x0, x1 = sorted((x, x + side * w))
        out.append(rect(x0, top, x1 - x0, ln, 6, fill="#5a2c1e", stroke=INK, sw=3))
        out.append(rect(x0 + 5, top + 10, (x1 - x0) * 0.35, ln - 18, 4, fill="#8e5038", op=0.8))
        out.append(rect(x1 - 9, top + 10, 5, ln - 18, 2, fill="#331710", op=0.6))
        out.append(ellipse((x0 + x1) / 2, top + 6, (x1 - x0) / 2 - 2, 8, fill="#a0603f", stroke=INK, sw=3))
    return "\n".join(out)


def lava_pool(side, y, rng):
    x = 30 if side > 0 else W - 30
    d = blob(x, y, 34, n=9, jitter=0.12, rng=rng, squash=0.55)
    d2 = blob(x, y - 3, 24, n=9, jitter=0.14, rng=rng, squash=0.45)
    return "\n".join([circle(x, y, 70, fill="url(#lavaglow)"),
                      path(d, fill="#ff6a1f", stroke=INK, sw=3),
                      path(d2, fill="#ffb02e"),
                      ellipse(x - 8, y - 6, 9, 3, fill="#ffe08a"),
                      circle(x + 12, y + 2, 3, fill="#ffe08a")])


def lane_wall(lx, off, phase, y0=-40, y1=H + 40, step=40):
    """Points of one wavy tunnel wall, top to bottom (period 320 divides the tile)."""
    period = 320
    ys = list(range(int(y0), int(y1) + 1, step))
    if ys[-1] != y1:
        ys.append(y1)
    return [(lx + off + 5 * math.sin(2 * math.pi * y / period + phase), y) for y in ys]


def lane_strip(lx, inset_l, inset_r, y0, y1, ph):
    """Closed outline between the two walls of a lane from y0 to y1."""
    half = LANE_W / 2
    left = lane_wall(lx, -half + inset_l, ph, y0, y1, 10)
    right = list(reversed(lane_wall(lx, half - inset_r, ph + 1.7, y0, y1, 10)))
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in left + right) + " Z"


def lanes_layer(name, t):
    """The dug tunnels: an opaque floor of their own (the far wall does not
    show through them, so nothing big here is translucent), soft only at the
    walls."""
    rng = random.Random(t["seed"] + 2)
    b = []
    floor = mix(t["base"], t["deep"], 0.42)
    floor_mid = mix(t["base"], t["deep"], 0.62)
    for lx in LANES:
        ph = lx * 0.01
        half = LANE_W / 2
        # dug floor, darker towards the middle (opaque bands, soft steps)
        left = lane_wall(lx, -half, ph)
        right = list(reversed(lane_wall(lx, half, ph + 1.7)))
        b.append(path(smooth_closed(left + right), fill=floor))
        for inset, tone in ((14, mix(floor, floor_mid, 0.45)), (34, floor_mid)):
            left = lane_wall(lx, -half + inset, ph)
            right = list(reversed(lane_wall(lx, half - inset, ph + 1.7)))
            b.append(path(smooth_closed(left + right), fill=tone, op=0.85))
        # packed-earth strata across the floor, following the walls
        y = rng.uniform(0, 120)
        while y < H:
            thick = rng.uniform(26, 60)
            tone = rng.choice((t["dark"], t["light"], t["deep"]))
            band = lane_strip(lx, 2, 2, y, y + thick, ph)
            b += wrap(lambda dy, band=band, tone=tone: shifted(path(band, fill=tone, op=0.16), dy), y, thick + 2)
            y += thick + rng.uniform(70, 170)
        # hairline cracks in the packed floor
        for _ in range(4):
            x, yy = lx + rng.uniform(-half + 30, half - 30), rng.uniform(0, H)
            pts = [(x, yy)]
            for _ in range(rng.randint(2, 4)):
                x = min(lx + half - 20, max(lx - half + 20, x + rng.uniform(-16, 16)))
                yy += rng.uniform(10, 24)
                pts.append((x, yy))
            s_ = polyline(pts, stroke=t["deep"], sw=2.5, op=0.7)
            b += wrap(lambda dy, s_=s_: shifted(s_, dy), pts[0][1], 110)
        # pebbles pressed into the floor
        for _ in range(15):
            x, yy = lx + rng.uniform(-half + 22, half - 22), rng.uniform(0, H)
            r = rng.choice((2.5, 3, 4, 5, 6))
            d1 = blob(x, yy + 1.2, r + 1.2, n=7, rng=rng, squash=0.7)
            d2 = blob(x, yy, r, n=7, rng=rng, squash=0.7)
            s_ = "\n".join([path(d1, fill=t["deep"]), path(d2, fill=mix(floor, t["light"], 0.35))])
            b += wrap(lambda dy, s_=s_: shifted(s_, dy), yy, r + 3)
        # shade under the left wall, soil lip along both walls
        left = lane_wall(lx, -half, ph)
        inner = list(reversed(lane_wall(lx, -half + 12, ph)))
        b.append(path(smooth_closed(left + inner), fill="#000000", op=0.22))
        b.append(polyline(lane_wall(lx, -half - 3, ph), stroke=t["light"], sw=6, op=0.5))
        b.append(polyline(lane_wall(lx, half + 3, ph + 1.7), stroke=t["light"], sw=6, op=0.5))
        # drill rings: faint light bands across the floor
        for k in range(6):
            y = k * H / 6 + rng.uniform(0, 60)
            s_ = path(f"M{lx - half + 16},{y:.0f} Q{lx},{y + 18:.0f} {lx + half - 16},{y:.0f}", stroke=t["light"], sw=5, op=0.22)
            b += wrap(lambda dy, s_=s_: shifted(s_, dy), y, 24)
        # loose crumbs along the walls
        for _ in range(16):
            side = rng.choice((-1, 1))
            y = rng.uniform(0, H)
            x = lx + side * rng.uniform(half - 4, half + 8)
            r = rng.uniform(3, 6)
            c = "\n".join([circle(x, y + 1, r + 1.5, fill=t["deep"], op=0.6), circle(x, y, r, fill=t["light"], op=0.9)])
            b += wrap(lambda dy, c=c: shifted(c, dy), y, 8)
    return document(W, H, b)


# ---------------------------------------------------------------- finish line

def finish_line():
    """Chequered banner across all three lanes, on two posts."""
    w, h = 720, 200
    b = []
    b.append(ellipse(360, 186, 340, 10, fill="#000000", op=0.25))
    # posts
    for x in (18, 702):
        b.append(rect(x - 12, 30, 24, 160, 8, fill="#a8703f", stroke=INK, sw=4))
        b.append(rect(x - 6, 36, 6, 148, 3, fill="#d9a66a"))
        b.append(circle(x, 26, 14, fill="#ffc83a", stroke=INK, sw=4))
        b.append(circle(x - 4, 22, 4, fill="#fff09a"))
    # banner: sagging ribbon made of chequers that follow the sag
    rows, cols = 3, 24
    top0, sag, band_h = 44, 26, 90
    x0, x1 = 30, 690

    def yat(x, row_frac):
        u = (x - x0) / (x1 - x0)
        return top0 + sag * math.sin(math.pi * u) + row_frac * band_h

    ribbon = [(x0 + (x1 - x0) * i / 48, yat(x0 + (x1 - x0) * i / 48, 0)) for i in range(49)]
    ribbon += [(x0 + (x1 - x0) * i / 48, yat(x0 + (x1 - x0) * i / 48, 1)) for i in range(48, -1, -1)]
    b.append(poly([(x, y + 8) for x, y in ribbon], fill="#000000", op=0.25))
    b.append(poly(ribbon, fill="#ffffff"))
    for c in range(cols):
        xa, xb = x0 + (x1 - x0) * c / cols, x0 + (x1 - x0) * (c + 1) / cols
        for r in range(rows):
            if (r + c) % 2 == 0:
                b.append(poly([(xa, yat(xa, r / rows)), (xb, yat(xb, r / rows)),
                               (xb, yat(xb, (r + 1) / rows)), (xa, yat(xa, (r + 1) / rows))], fill=INK))
    # red trims top and bottom
    for frac, sgn in ((0, -1), (1, 1)):
        trim = [(x, y) for x, y in [(x0 + (x1 - x0) * i / 48, yat(x0 + (x1 - x0) * i / 48, frac)) for i in range(49)]]
        outer = [(x, y + sgn * 12) for x, y in reversed(trim)]
        b.append(poly(trim + outer, fill="#e5533d", stroke=INK, sw=4))
        b.append(polyline([(x, y + sgn * 4) for x, y in trim], stroke="#ff8063", sw=3))
    b.append(poly(ribbon, stroke=INK, sw=4))
    # pennants hanging below
    for i in range(11):
        x = x0 + 30 + i * 60
        y = yat(x, 1) + 12
        col = ("#ffc83a", "#3a9be0", "#5cc23c", "#ff4d6a")[i % 4]
        b.append(poly([(x - 16, y), (x + 16, y), (x, y + 30)], fill=col, stroke=INK, sw=3))
    return document(w, h, b)


def finish_flag():
    """Small chequered flag, usable as a progress-bar end marker."""
    w, h = 96, 120
    b = [ellipse(24, 114, 18, 5, fill="#000000", op=0.25),
         rect(16, 10, 12, 104, 6, fill="#a8703f", stroke=INK, sw=4),
         circle(22, 10, 9, fill="#ffc83a", stroke=INK, sw=4)]
    cell = 14
    def fy(x):
        return 20 + 6 * math.sin((x - 28) / 58 * math.pi * 2)
    b.append(poly([(28, fy(28)), (88, fy(88)), (88, fy(88) + 56), (28, fy(28) + 56)], fill="#ffffff"))
    for c in range(4):
        xa, xb = 28 + c * 15, 28 + (c + 1) * 15
        for r in range(4):
            if (r + c) % 2 == 0:
                b.append(poly([(xa, fy(xa) + r * cell), (xb, fy(xb) + r * cell),
                               (xb, fy(xb) + (r + 1) * cell), (xa, fy(xa) + (r + 1) * cell)], fill=INK))
    b.append(poly([(28, fy(28)), (88, fy(88)), (88, fy(88) + 56), (28, fy(28) + 56)], stroke=INK, sw=4))
    return document(w, h, b)


# ---------------------------------------------------------------- vacuum

def vacuum_vortex():
    """Suction vortex drawn at the stage clear: swirling arms into a bright core."""
    s = 512
    c = s / 2
    defs = [f'<radialGradient id="core" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="#fff6e0" stop-opacity="1"/>'
            f'<stop offset="0.35" stop-color="#ffe27d" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="#ffc83a" stop-opacity="0"/></radialGradient>',
            f'<radialGradient id="hole" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0" stop-color="#22100b" stop-opacity="0.85"/>'
            f'<stop offset="0.7" stop-color="#46291a" stop-opacity="0.5"/>'
            f'<stop offset="1" stop-color="#46291a" stop-opacity="0"/></radialGradient>']
    b = [circle(c, c, 250, fill="url(#hole)")]
    arms = 6
    cols = ("#f6e7c8", "#ffe27d", "#c9a36b")
    for k in range(arms):
        a0 = 2 * math.pi * k / arms
        outer, inner = [], []
        for i in range(40):
            u = i / 39
            r = 192 * (1 - u) + 16 * u
            a = a0 + u * 2.6
            wdt = 52 * (1 - u) + 4
            outer.append((c + math.cos(a) * (r + wdt), c + math.sin(a) * (r + wdt)))
            inner.append((c + math.cos(a + 0.3 * (1 - u)) * (r - wdt * 0.3), c + math.sin(a + 0.3 * (1 - u)) * (r - wdt * 0.3)))
        pts = outer + list(reversed(inner))
        b.append(poly(pts, fill=cols[k % 3], stroke=INK, sw=3, op=0.9))
    # dust and pebbles being sucked in
    rng = random.Random(5)
    for _ in range(24):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(60, 230)
        x, y = c + math.cos(a) * r, c + math.sin(a) * r
        rr = rng.uniform(4, 10) * (r / 230 + 0.3)
        b.append(path(blob(x, y, rr, n=6, rng=rng), fill=rng.choice(("#a0683a", "#7d4f2a", "#e9dcc0")), stroke=INK, sw=2))
    b.append(circle(c, c, 90, fill="url(#core)"))
    b.append(circle(c, c, 20, fill="#ffffff"))
    return document(s, s, b, defs=defs)


def vacuum_path():
    """A straight dug-out channel, 240 wide, tiling vertically, for the clear-path trail."""
    w, h = 240, 640
    rng = random.Random(9)
    defs = ['<linearGradient id="ch" x1="0%" y1="0%" x2="100%" y2="0%">'
            '<stop offset="0" stop-color="#fff6e0" stop-opacity="0"/>'
            '<stop offset="0.25" stop-color="#fff6e0" stop-opacity="0.35"/>'
            '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.6"/>'
            '<stop offset="0.75" stop-color="#fff6e0" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#fff6e0" stop-opacity="0"/></linearGradient>']
    b = [rect(0, 0, w, h, fill="url(#ch)")]
    for k in range(10):
        y = k * h / 10
        b.append(path(f"M50,{y:.0f} Q120,{y + 30:.0f} 190,{y:.0f}", stroke="#ffffff", sw=5, op=0.5))
    for _ in range(30):
        x, y = rng.uniform(30, 210), rng.uniform(0, h)
        c = circle(x, y, rng.uniform(2, 4.5), fill="#ffffff", op=0.7)
        b.append(c)
        if y < 6:
            b.append(shifted(c, h))
        if y > h - 6:
            b.append(shifted(c, -h))
    return document(w, h, b, defs=defs)


def main():
    for name, t in THEMES.items():
        write(f"Map/{name}/far.svg", far_layer(name, t))
        write(f"Map/{name}/mid.svg", mid_layer(name, t))
        write(f"Map/{name}/lanes.svg", lanes_layer(name, t))
    write("Char/Etc/FinishLine/finish_banner.svg", finish_line())
    write("Char/Etc/FinishLine/finish_flag.svg", finish_flag())
    write("Char/Etc/vacuum/vacuum_vortex.svg", vacuum_vortex())
    write("Char/Etc/vacuum/vacuum_path.svg", vacuum_path())


if __name__ == "__main__":
    main()
