"""Helpers of the story art (tools/art/gen_story.py): lettering cut from
fonts with fontTools, and Scene, a skeleton written in screen coordinates
with the two heroes assembled from their costume parts.
"""
import json
import math
import os

from svgkit import *

W, H = 720, 1280
RIG = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "rig.json")))


def r4(v):
    return round(v, 3)


# --- lettering -------------------------------------------------------------

FONT_LATIN = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
FONT_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def load_font(path, family=None):
    from fontTools.ttLib import TTCollection, TTFont
    if path.endswith(".ttc"):
        for f in TTCollection(path).fonts:
            if f["name"].getDebugName(1) == family:
                return f
        raise SystemExit(f"gen_story: no {family} in {path}")
    return TTFont(path)


def text_paths(font, text, size, x, baseline, tracking=0.0, centre=True):
    """Outline path data of `text` at `size` px, left edge x (or centred on x)."""
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    gs = font.getGlyphSet()
    cmap = font.getBestCmap()
    upm = font["head"].unitsPerEm
    s = size / upm
    names = [cmap.get(ord(c)) for c in text]
    widths = [gs[n].width * s if n else size * 0.3 for n in names]
    total = sum(widths) + tracking * size * (len(text) - 1)
    pen_x = x - total / 2 if centre else x
    out = []
    for n, w in zip(names, widths):
        if n and n != cmap.get(ord(" ")):
            sp = SVGPathPen(gs)
            gs[n].draw(TransformPen(sp, (s, 0, 0, -s, pen_x, baseline)))
            out.append(sp.getCommands())
        pen_x += w + tracking * size
    return " ".join(out), total


def lettering(d, fill, light, outline=14, shadow=True, dy=8):
    """A chunky outlined word: drop shadow, ink outline, base colour, top highlight."""
    body = []
    if shadow:
        body.append(group(path(d, fill=INK, stroke=INK, sw=outline + 4), transform=f"translate(0,{dy})", op=0.35))
    body.append(path(d, fill=INK, stroke=INK, sw=outline))
    body.append(path(d, fill=fill))
    body.append(group(path(d, fill=light), transform="translate(0,-3)", op=0.55))
    body.append(path(d, fill=fill, op=0.6))
    return body


# --- skeletons -------------------------------------------------------------

class Scene:
    """One skeleton: bones, slots (draw order = call order), attachments in the
    default skin, and timelines of the animation "animation"."""

    def __init__(self, duration):
        self.duration = duration
        self.bones = [{"name": "root"}]
        self.bone_pos = {"root": (0.0, 0.0)}
        self.slots = []
        self.skin = {}
        self.tl = {}
        self.slot_tl = {}

    # Screen coordinates (y down) to skeleton space (y up, origin centre).
    @staticmethod
    def sk(x, y):
        return x - W / 2, H / 2 - y

    def bone(self, name, x, y, parent="root", rot=0, sx=1, sy=1, absolute=True):
        """A bone at screen point (x, y) (absolute) or at an offset from its parent."""
        if absolute:
            px, py = self.bone_pos[parent]
            bx, by = self.sk(x, y)
            lx, ly = bx - px, by - py
        else:
            lx, ly = x, -y
            px, py = self.bone_pos[parent]
            bx, by = px + lx, py + ly
        b = {"name": name, "parent": parent, "x": r4(lx), "y": r4(ly)}
        if rot:
            b["rotation"] = rot
        if sx != 1:
            b["scaleX"] = sx
        if sy != 1:
            b["scaleY"] = sy
        self.bones.append(b)
        self.bone_pos[name] = (bx, by)
        return name

    def picture(self, slot, image, w, h, bone="root", cx=None, cy=None, visible=True, extra=None):
        """A picture of w x h px centred on screen point (cx, cy) (default: the bone)."""
        bx, by = self.bone_pos[bone]
        if cx is None:
            ax, ay = 0.0, 0.0
        else:
            sx, sy = self.sk(cx, cy)
            ax, ay = sx - bx, sy - by
        self.slots.append({"name": slot, "bone": bone, "attachment": slot if visible else ""})
        self.skin.setdefault(slot, {})[slot] = {"image": image, "x": r4(ax), "y": r4(ay), "width": w, "height": h}
        for name, img in (extra or {}).items():
            self.skin[slot][name] = {"image": img, "x": r4(ax), "y": r4(ay), "width": w, "height": h}
        return slot

    def hero(self, prefix, art, x, y, scale=1.0):
        """A whole character from its costume parts, feet at screen (x, y)."""
        rig = {b["name"]: b["rig"] for b in RIG["bones"]}
        self.bone(prefix + "root", x, y)
        self.bones[-1]["scaleX"] = scale
        self.bones[-1]["scaleY"] = scale
        for b in RIG["bones"]:
            if not b["parent"]:
                continue
            px, py = rig[b["parent"]]
            self.bones.append({"name": prefix + b["name"], "parent": prefix + b["parent"],
                               "x": r4(b["rig"][0] - px), "y": r4(-(b["rig"][1] - py))})
        order = ["shadow"] + RIG["draw_order"]
        for part in order:
            if part == "shadow":
                info = {"size": [124, 24], "pivot_px": [62, 12], "pivot_rig": [0, 0], "bone": "root"}
                images = {"shadow": "Char/Etc/shadow.svg"}
            else:
                info = RIG["parts"][part]
                images = {part: f"Char/Costume/{art}/{part}.svg"}
                if part == "Face":
                    images = {f: f"Char/Costume/{art}/{f}.svg" for f in ("Face", "Face_happy", "Face_hit")}
            w, h = info["size"]
            pxp, pyp = info["pivot_px"]
            cx = info["pivot_rig"][0] + w / 2 - pxp
            cy = info["pivot_rig"][1] + h / 2 - pyp
            bx, by = rig[info["bone"]]
            slot = prefix + part
            self.slots.append({"name": slot, "bone": prefix + info["bone"], "attachment": part})
            self.skin[slot] = {n: {"image": img, "x": r4(cx - bx), "y": r4(-(cy - by)), "width": w, "height": h}
                               for n, img in images.items()}
        return prefix

    # Timelines. Offsets are in screen pixels (y down), turned into y up.
    def move(self, bone, keys):
        self.tl.setdefault(bone, {})["translate"] = [[r4(t), r4(dx), r4(-dy)] for t, dx, dy in keys]

    def turn(self, bone, keys):
        self.tl.setdefault(bone, {})["rotate"] = [[r4(t), r4(a)] for t, a in keys]

    def size(self, bone, keys):
        self.tl.setdefault(bone, {})["scale"] = [[r4(t), r4(a), r4(b)] for t, a, b in keys]

    def show(self, slot, keys):
        self.slot_tl[slot] = {"attachment": [[r4(t), n] for t, n in keys]}

    def sampled(self, bone, kind, fn, t0=0.0, t1=None, steps=24):
        t1 = self.duration if t1 is None else t1
        pts = [(t0 + (t1 - t0) * i / steps,) + tuple(fn(i / steps)) for i in range(steps + 1)]
        {"translate": self.move, "rotate": self.turn, "scale": self.size}[kind](bone, pts)

    # Character motions.
    def idle(self, p, phase=0.0, t0=0.0, t1=None):
        self.sampled(p + "body", "scale", lambda t: (1 + 0.03 * wav(t, 3, phase), 1 - 0.035 * wav(t, 3, phase)), t0, t1)
        self.sampled(p + "head", "rotate", lambda t: (3 * wav(t, 2, phase + 0.2),), t0, t1)
        self.sampled(p + "arm_L", "rotate", lambda t: (6 * wav(t, 2, phase + 0.3),), t0, t1)

    def hop(self, p, times, height=40, dur=0.45):
        keys = [(0, 0, 0)]
        for t in times:
            keys += [(t, 0, 0), (t + dur * 0.5, 0, -height), (t + dur, 0, 0)]
        keys.append((self.duration, 0, 0))
        self.move(p + "root", sorted(set(keys)))

    def wave_arm(self, p, side="L", t0=0.0, t1=None, amp=35, base=100):
        sign = 1 if side == "L" else -1
        self.sampled(p + "arm_" + side, "rotate", lambda t: (sign * (base * min(1, t * 6) + amp * wav(t, 5)),), t0, t1)

    def spin_drill(self, p, t0=0.0, t1=None):
        self.sampled(p + "drill", "scale", lambda t: (0.75 + 0.25 * abs(math.cos(18 * math.pi * t)), 1), t0, t1, 48)

    def face(self, p, keys):
        self.show(p + "Face", keys)

    def write(self, rel):
        for bone, kinds in self.tl.items():
            for kind, keys in kinds.items():
                times = [k[0] for k in keys]
                assert times == sorted(times) and times[-1] <= self.duration + 1e-6, (rel, bone, kind, times)
        anim = {"duration": self.duration, "bones": self.tl}
        if self.slot_tl:
            anim["slots"] = self.slot_tl
        data = {"bones": self.bones, "slots": self.slots, "skins": {"default": self.skin},
                "animations": {"animation": anim}}
        full = os.path.join(RES, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


def wav(t, cycles=1.0, phase=0.0):
    return math.sin(2 * math.pi * (cycles * t + phase))


def ease(t):
    return t * t * (3 - 2 * t)
