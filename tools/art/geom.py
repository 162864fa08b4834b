"""Polygon helpers that stand in for clipPath, which the renderer lacks:
shapes are sampled to polygons and clipped against convex outlines."""
import math


def cubic(p0, p1, p2, p3, n=24):
    out = []
    for i in range(n):
        t = i / n
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t ** 2
        d = t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def bezier_loop(start, segs, n=24):
    """segs: list of (c1, c2, end); returns sampled closed polygon."""
    pts, cur = [], start
    for c1, c2, end in segs:
        pts += cubic(cur, c1, c2, end, n)
        cur = end
    return pts


def bezier_path(start, segs):
    d = f"M{start[0]:g},{start[1]:g} "
    for c1, c2, e in segs:
        d += f"C{c1[0]:g},{c1[1]:g} {c2[0]:g},{c2[1]:g} {e[0]:g},{e[1]:g} "
    return d + "Z"


def ellipse_poly(cx, cy, rx, ry, n=72, a0=0.0, a1=2 * math.pi):
    return [(cx + rx * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n)]


def rect_poly(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def _area2(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))


def clip(subject, clip_poly):
    """Sutherland-Hodgman: subject clipped by a convex polygon."""
    if _area2(clip_poly) < 0:
        clip_poly = list(reversed(clip_poly))
    out = list(subject)
    n = len(clip_poly)
    for i in range(n):
        a, b = clip_poly[i], clip_poly[(i + 1) % n]
        inp, out = out, []
        if not inp:
            break

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cross(p, q):
            dx1, dy1 = b[0] - a[0], b[1] - a[1]
            dx2, dy2 = q[0] - p[0], q[1] - p[1]
            den = dx1 * dy2 - dy1 * dx2
            if den == 0:
                return q
            t = ((p[0] - a[0]) * dy2 - (p[1] - a[1]) * dx2) / den
            return (a[0] + t * dx1, a[1] + t * dy1)

        prev = inp[-1]
        for cur in inp:
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
            prev = cur
    return out


def move(poly, dx, dy):
    return [(x + dx, y + dy) for x, y in poly]


def scale(poly, s, cx, cy, sy=None):
    sy = s if sy is None else sy
    return [(cx + (x - cx) * s, cy + (y - cy) * sy) for x, y in poly]


def mirror(poly):
    return [(-x, y) for x, y in poly]


def pts_d(poly):
    if not poly:
        return ""
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in poly) + " Z"
