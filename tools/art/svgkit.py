"""Small helpers for writing SVG art that SDL2_image's nanosvg renders.

Only the subset nanosvg understands is produced: shapes, paths, hex colours,
opacity, gradients in <defs>, transforms. No text, filters, masks or clips.
"""
import math
import os
import random

INK = "#2b1d14"
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")


def _n(v):
    """Numbers without trailing zeros keep the files small and diffable."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{_n(v)}"')
    return " ".join(out)


def paint(fill=None, stroke=None, sw=4, op=None, fop=None, join="round", extra=""):
    a = [f'fill="{fill}"' if fill else 'fill="none"']
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{_n(sw)}" stroke-linejoin="{join}" stroke-linecap="round"')
    if op is not None:
        a.append(f'opacity="{_n(op)}"')
    if fop is not None:
        a.append(f'fill-opacity="{_n(fop)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def rect(x, y, w, h, r=0, **p):
    rr = f' rx="{_n(r)}" ry="{_n(r)}"' if r else ""
    return f'<rect x="{_n(x)}" y="{_n(y)}" width="{_n(w)}" height="{_n(h)}"{rr} {paint(**p)}/>'


def circle(cx, cy, r, **p):
    return f'<circle cx="{_n(cx)}" cy="{_n(cy)}" r="{_n(r)}" {paint(**p)}/>'


def ellipse(cx, cy, rx, ry, **p):
    return f'<ellipse cx="{_n(cx)}" cy="{_n(cy)}" rx="{_n(rx)}" ry="{_n(ry)}" {paint(**p)}/>'


def path(d, **p):
    return f'<path d="{d}" {paint(**p)}/>'


def poly(points, **p):
    pts = " ".join(f"{_n(x)},{_n(y)}" for x, y in points)
    return f'<polygon points="{pts}" {paint(**p)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=3, op=None):
    o = f' opacity="{_n(op)}"' if op is not None else ""
    return (f'<line x1="{_n(x1)}" y1="{_n(y1)}" x2="{_n(x2)}" y2="{_n(y2)}" stroke="{stroke}" '
            f'stroke-width="{_n(sw)}" stroke-linecap="round"{o}/>')


def polyline(points, stroke=INK, sw=3, op=None):
    pts = " ".join(f"{_n(x)},{_n(y)}" for x, y in points)
    o = f' opacity="{_n(op)}"' if op is not None else ""
    return (f'<polyline points="{pts}" fill="none" stroke="{stroke}" stroke-width="{_n(sw)}" '
            f'stroke-linejoin="round" stroke-linecap="round"{o}/>')


def group(body, transform=None, op=None):
    a = ""
    if transform:
        a += f' transform="{transform}"'
    if op is not None:
        a += f' opacity="{_n(op)}"'
    return f"<g{a}>\n" + "\n".join(body if isinstance(body, list) else [body]) + "\n</g>"


def top_round_rect(x, y, w, h, r):
    """Rectangle with only its two top corners rounded."""
    return (f"M{_n(x)},{_n(y + h)} L{_n(x)},{_n(y + r)} Q{_n(x)},{_n(y)} {_n(x + r)},{_n(y)} "
            f"L{_n(x + w - r)},{_n(y)} Q{_n(x + w)},{_n(y)} {_n(x + w)},{_n(y + r)} L{_n(x + w)},{_n(y + h)} Z")


def blob(cx, cy, r, n=9, jitter=0.18, rng=None, squash=1.0):
    """Closed smooth lumpy outline (stones, clumps), built from quadratic curves."""
    rng = rng or random
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.15, 0.15)
        rr = r * (1 + rng.uniform(-jitter, jitter))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * squash))
    return smooth_closed(pts)


def smooth_closed(pts):
    """Closed curve through the midpoints of a polygon (rounded corners)."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M{_n(mids[-1][0])},{_n(mids[-1][1])} "
    for i in range(n):
        d += f"Q{_n(pts[i][0])},{_n(pts[i][1])} {_n(mids[i][0])},{_n(mids[i][1])} "
    return d + "Z"


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(t):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in t)


def mix(a, b, t):
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def darken(c, t=0.15):
    return mix(c, "#000000", t)


def lighten(c, t=0.15):
    return mix(c, "#ffffff", t)


def document(w, h, body, vb=None, defs=None):
    vb = vb or (0, 0, w, h)
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{_n(w)}" height="{_n(h)}" '
            f'viewBox="{" ".join(_n(v) for v in vb)}">')
    parts = [head]
    if defs:
        parts.append("<defs>\n" + "\n".join(defs) + "\n</defs>")
    parts.extend(body)
    parts.append("</svg>\n")
    return "\n".join(parts)


def write(relpath, text):
    full = os.path.join(RES, relpath)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)
    return full
