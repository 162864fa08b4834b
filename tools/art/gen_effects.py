"""Textures of the run's particle and sprite effects (Effect/Tex/).

Run: python3 tools/art/gen_effects.py
Particle textures are white (or nearly) so each effect tints them with its
particle colour; they are 64 x 64 because particles are square quads
rasterised at 64 px. Sprite-effect textures are bigger and drawn as sprites.
"""
import math
from svgkit import *

FX = "Effect/Tex/"


def soft(id_, colour="#ffffff", stops=((0, 1), (0.55, 0.8), (1, 0))):
    s = "".join(f'<stop offset="{o}" stop-color="{colour}" stop-opacity="{a}"/>' for o, a in stops)
    return f'<radialGradient id="{id_}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


def spark():
    """Four-pointed twinkle with a soft core."""
    c = 32
    pts = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        r = 30 if k % 2 == 0 else 7
        pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
    b = [circle(c, c, 16, fill="url(#g)"), poly(pts, fill="#ffffff")]
    return document(64, 64, b, defs=[soft("g", stops=((0, 0.9), (1, 0)))])


def dust():
    """A soft lumpy puff: three overlapping soft discs."""
    b = [circle(26, 36, 22, fill="url(#g)"), circle(40, 30, 20, fill="url(#g)"), circle(34, 42, 18, fill="url(#g)")]
    return document(64, 64, b, defs=[soft("g", stops=((0, 0.85), (0.6, 0.55), (1, 0)))])


def dot():
    """A hard round dot with a soft rim (embers, motes)."""
    return document(64, 64, [circle(32, 32, 30, fill="url(#g)")],
                    defs=[soft("g", stops=((0, 1), (0.45, 1), (1, 0)))])


def streak():
    """A vertical speed line, 16 x 64: particles draw it with aspect 0.25."""
    defs = ['<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>']
    return document(16, 64, [rect(5, 0, 6, 64, 3, fill="url(#g)")], defs=defs)


def ring(size=128):
    """A shock ring: bright rim fading inwards."""
    c = size / 2
    defs = [soft("g", stops=((0, 0), (0.76, 0), (0.9, 0.9), (0.95, 1), (1, 0)))]
    return document(size, size, [circle(c, c, c, fill="url(#g)")], defs=defs)


def flash(size=128):
    """A round glow for flashes and auras."""
    c = size / 2
    return document(size, size, [circle(c, c, c, fill="url(#g)")],
                    defs=[soft("g", stops=((0, 1), (0.3, 0.75), (1, 0)))])


def fog():
    """A big soft cloud puff (dark fog is this tinted)."""
    b = [circle(44, 70, 40, fill="url(#g)"), circle(84, 58, 40, fill="url(#g)"), circle(66, 80, 36, fill="url(#g)")]
    return document(128, 128, b, defs=[soft("g", stops=((0, 0.8), (0.5, 0.5), (1, 0)))])


def white_screen():
    """A white screen for the full-screen flash, at the screen's own size: a
    1:1 copy is many times cheaper than stretching a small image over it."""
    return document(720, 1280, [rect(0, 0, 720, 1280, fill="#ffffff")])


def glint():
    """A gem glint: long four-point star over a soft halo."""
    c = 32
    pts = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        r = 31 if k % 4 == 0 else (22 if k % 2 == 0 else 5)
        pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
    b = [circle(c, c, 24, fill="url(#g)"), poly(pts, fill="#ffffff"), circle(c, c, 5, fill="#ffffff")]
    return document(64, 64, b, defs=[soft("g", stops=((0, 0.7), (1, 0)))])


def magnet_ring(size=256):
    """The magnet's pull field: dashed rings that the template shrinks inwards,
    in the magnet's coral (red_light): drawn untinted, the cheap copy."""
    c = size / 2
    b = []
    for r, w, op in ((c - 6, 6, 0.9), (c - 30, 4, 0.6)):
        n = 16
        for k in range(n):
            a0 = 2 * math.pi * k / n
            a1 = a0 + 2 * math.pi / n * 0.55
            x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
            x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
            b.append(f'<path d="M{x0:.1f},{y0:.1f} A{r:.1f},{r:.1f} 0 0 1 {x1:.1f},{y1:.1f}" fill="none" stroke="#ff8063" '
                     f'stroke-width="{w}" stroke-linecap="round" opacity="{op}"/>')
    return document(size, size, b)


def pillar_glow(w=128, h=896):
    """The column of fire that closes a power dash, a lane's middle wide and
    most of the screen tall, in its colour and at its drawn size: a 1:1 copy instead of a
    round glow stretched and tinted every frame. Nested soft columns make it
    brightest along the lane's middle and fade out at both ends."""
    defs, b = [], []
    for i, (rx, ry, op) in enumerate(((w / 2, h * 0.5, 0.3), (w * 0.34, h * 0.45, 0.28), (w * 0.18, h * 0.38, 0.28))):
        defs.append(f'<linearGradient id="c{i}" x1="0%" y1="0%" x2="100%" y2="0%">'
                    f'<stop offset="0" stop-color="#ff7a2a" stop-opacity="0"/>'
                    f'<stop offset="0.5" stop-color="#ff7a2a" stop-opacity="{op}"/>'
                    f'<stop offset="1" stop-color="#ff7a2a" stop-opacity="0"/></linearGradient>')
        b.append(ellipse(w / 2, h / 2, rx, ry, fill=f"url(#c{i})"))
    return document(w, h, b, defs=defs)


def main():
    write(FX + "spark.svg", spark())
    write(FX + "dust.svg", dust())
    write(FX + "dot.svg", dot())
    write(FX + "streak.svg", streak())
    write(FX + "ring.svg", ring())
    write(FX + "flash.svg", flash())
    write(FX + "fog.svg", fog())
    write(FX + "white_screen.svg", white_screen())
    write(FX + "glint.svg", glint())
    write(FX + "magnet_ring.svg", magnet_ring())
    write(FX + "pillar_glow.svg", pillar_glow())


if __name__ == "__main__":
    main()
