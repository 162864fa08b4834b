"""The colour-blind marks: one badge per kind of run object, told apart by
its outline shape and the symbol inside it, never by colour. Dark ink on a
light face reads the same in greyscale; hazards have a double outline.

Run: python3 tools/art/gen_marks.py
Writes Char/Mark/mark_*.svg.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "../../assets/Resources/Char/Mark")
INK = "#2b1d14"
FACE = "#fff6e0"
W = 64


def poly(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def regular(n, r, rot=-90, cx=32, cy=32):
    return [(cx + r * math.cos(math.radians(rot + 360 * i / n)), cy + r * math.sin(math.radians(rot + 360 * i / n)))
            for i in range(n)]


SHAPES = {
    "circle": lambda r: f'<circle cx="32" cy="32" r="{r}"',
    "square": lambda r: f'<rect x="{32 - r}" y="{32 - r}" width="{2 * r}" height="{2 * r}" rx="4"',
    "diamond": lambda r: f'<polygon points="{poly(regular(4, r + 4))}"',
    "triangle": lambda r: f'<polygon points="{poly(regular(3, r + 8, cy=36))}"',
    "hexagon": lambda r: f'<polygon points="{poly(regular(6, r + 2))}"',
    "shield": lambda r: '<path d="M32,5 L56,13 Q56,44 32,59 Q8,44 8,13 Z"',
}


def badge(shape, symbol, hazard=False):
    r = 24
    body = SHAPES[shape](r)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{W}" viewBox="0 0 {W} {W}">']
    if hazard:
        # the second, outer outline marks what hurts
        out.append(f'{body} fill="{INK}" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>')
        out.append(f'{body} fill="{FACE}" stroke="{FACE}" stroke-width="4" stroke-linejoin="round"/>')
    out.append(f'{body} fill="{FACE}" stroke="{INK}" stroke-width="{3 if hazard else 4}" stroke-linejoin="round"/>')
    out.append(symbol)
    out.append("</svg>")
    return "\n".join(out) + "\n"


def bars(d, width=6):
    return f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>'


def dots(n, y=32):
    xs = [32 + (i - (n - 1) / 2) * 11 for i in range(n)]
    return "".join(f'<circle cx="{x:.1f}" cy="{y}" r="4.5" fill="{INK}"/>' for x in xs)


def star(r=14, cx=32, cy=33):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + 36 * i)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return f'<polygon points="{poly(pts)}" fill="{INK}"/>'


MARKS = {
    # hazards
    "boulder": badge("square", bars("M22,22 L42,42 M42,22 L22,42"), hazard=True),    # stop: cannot be broken
    "crack": badge("diamond", bars("M34,14 L26,28 L37,34 L28,50", 5), hazard=True),  # a crack: breaks
    "mole": badge("triangle", f'<rect x="29" y="22" width="6" height="16" rx="3" fill="{INK}"/>'
                  f'<circle cx="32" cy="45" r="3.5" fill="{INK}"/>', hazard=True),  # warning: costs coins
    # coins
    "coin": badge("circle", f'<circle cx="32" cy="32" r="8" fill="none" stroke="{INK}" stroke-width="5"/>'),
    "coin_stack": badge("circle", bars("M21,24 L43,24 M21,32 L43,32 M21,40 L43,40", 5)),
    # gems: one to three pips on a hexagon
    "gem_1": badge("hexagon", dots(1)),
    "gem_2": badge("hexagon", dots(2)),
    "gem_3": badge("hexagon", dots(3)),
    # gem boxes: one to four pips on a square, in two rows from three
    "box_1": badge("square", dots(1)),
    "box_2": badge("square", dots(2)),
    "box_3": badge("square", dots(2, 26) + dots(1, 39)),
    "box_4": badge("square", dots(2, 26) + dots(2, 39)),
    # power-ups
    "power_up": badge("circle", bars("M21,19 L32,30 L43,19 M21,33 L32,44 L43,33")),  # a dash down
    "shield": badge("shield", bars("M22,31 L30,39 L43,24")),
    "coin_up": badge("circle", bars("M32,20 L32,44 M20,32 L44,32")),  # more coins
    "magnet": badge("circle", bars("M22,20 L22,33 Q22,44 32,44 Q42,44 42,33 L42,20", 7)),
    "random": badge("circle", star()),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, svg in MARKS.items():
        with open(os.path.join(OUT, f"mark_{name}.svg"), "w") as f:
            f.write(svg)


if __name__ == "__main__":
    main()
