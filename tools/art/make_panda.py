#!/usr/bin/python3
"""The mascot in four moods, panda1..panda4 in assets/images/ui/.

1 crying, 2 pensive, 3 smiling, 4 delighted; transparent background.  The
menu stands each picture on the bottom of its box, so every panda's feet
touch the bottom rows of its picture.
"""
import common as C

OUTLINE = (42, 37, 48)
FUR_DARK = (48, 43, 54)
FUR_DARK_HI = (78, 72, 86)
FUR = (255, 255, 255)
FUR_SHADE = (236, 232, 238)
BLUSH = (250, 160, 170)
PAD = (214, 170, 168)
TEAR = (120, 190, 240)
TEAR_HI = (220, 242, 255)
TONGUE = (238, 112, 120)
MOUTH = (150, 44, 60)
LW = 2.0  # outline width in 1x pixels


class Panda:
    def __init__(self, art):
        self.a = art

    # outlined primitives
    def blob(self, cx, cy, rx, ry, fill, angle=0.0, lw=LW):
        self.a.ellipse(cx, cy, rx + lw, ry + lw, OUTLINE, angle)
        self.a.ellipse(cx, cy, rx, ry, fill, angle)

    def limb(self, p0, p1, r, fill=FUR_DARK, lw=LW):
        self.a.capsule(p0, p1, r + lw, OUTLINE)
        self.a.capsule(p0, p1, r, fill)

    def ear(self, cx, cy, r):
        self.blob(cx, cy, r, r, FUR_DARK)
        self.a.ellipse(cx + 0.15 * r, cy + 0.15 * r, 0.45 * r, 0.45 * r, FUR_DARK_HI)

    def body(self, cx, cy, rx, ry):
        self.blob(cx, cy, rx, ry, FUR)
        self.a.ellipse(cx, cy + 0.25 * ry, 0.62 * rx, 0.6 * ry, FUR_SHADE)

    def foot(self, cx, cy, rx, ry, angle=0.0):
        self.blob(cx, cy, rx, ry, FUR_DARK, angle)
        self.a.ellipse(cx, cy + 0.1 * ry, 0.45 * rx, 0.42 * ry, PAD, angle)
        for dx in (-0.45, 0.0, 0.45):
            self.a.ellipse(cx + dx * rx, cy - 0.5 * ry, 0.16 * rx, 0.16 * ry, PAD, angle)

    def head(self, hx, hy, rx, ry):
        self.blob(hx, hy, rx, ry, FUR)
        # a little shade under the chin side
        lay, d = self.a.layer()
        self.a.ellipse(hx, hy + 0.55 * ry, 0.75 * rx, 0.35 * ry, FUR_SHADE, d=d)
        self.a.merge(lay, 0.6)

    def patches(self, hx, hy, rx, ry, tilt=32.0, dy=0.02):
        for s in (-1, 1):
            self.a.ellipse(hx + s * 0.40 * rx, hy + dy * ry, 0.24 * rx, 0.32 * ry, FUR_DARK, angle=-s * tilt)

    def eyes_open(self, hx, hy, rx, ry, look=(0.0, 0.0), dy=0.0):
        for s in (-1, 1):
            ex, ey = hx + s * 0.38 * rx, hy + (dy - 0.02) * ry
            r = 0.105 * rx
            self.a.ellipse(ex, ey, r, r, FUR)
            px, py = ex + look[0] * r * 0.45, ey + look[1] * r * 0.45
            self.a.ellipse(px, py, r * 0.62, r * 0.62, (20, 18, 24))
            self.a.ellipse(px - r * 0.25, py - r * 0.28, r * 0.25, r * 0.25, FUR)

    def eyes_arc(self, hx, hy, rx, ry, happy=True, dy=0.0):
        """Closed eyes: ^ ^ when happy, shut downward arcs when crying."""
        for s in (-1, 1):
            ex, ey = hx + s * 0.38 * rx, hy + dy * ry
            w = 0.13 * rx
            if happy:
                pts = C.bezier((ex - w, ey + 0.3 * w), (ex, ey - 1.2 * w), (ex + w, ey + 0.3 * w))
            else:
                pts = C.bezier((ex - w, ey - 0.2 * w), (ex, ey + 0.9 * w), (ex + w, ey - 0.2 * w))
            self.a.line(pts, 2.0, FUR)

    def nose(self, hx, hy, rx, ry):
        nx, ny = hx, hy + 0.3 * ry
        w = 0.085 * rx
        self.a.ellipse(nx, ny, w, w * 0.7, FUR_DARK)
        self.a.ellipse(nx - w * 0.3, ny - w * 0.25, w * 0.3, w * 0.18, FUR_DARK_HI)
        return nx, ny + w * 0.7

    def blush(self, hx, hy, rx, ry, opacity=0.55):
        lay, d = self.a.layer()
        for s in (-1, 1):
            self.a.ellipse(hx + s * 0.62 * rx, hy + 0.38 * ry, 0.14 * rx, 0.08 * ry, BLUSH, d=d)
        self.a.merge(lay, opacity)

    def sparkle(self, cx, cy, r, colour=C.GOLD):
        self.a.polygon(C.star_pts(cx, cy, r + 1.2, 0.42 * r + 0.6), (255, 250, 230))
        self.a.polygon(C.star_pts(cx, cy, r, 0.34 * r), colour)

    def tear_drop(self, cx, cy, r, angle=0.0):
        import math
        t = math.radians(angle)
        tip = (cx + 1.9 * r * math.sin(t), cy - 1.9 * r * math.cos(t))
        self.a.ellipse(cx, cy, r, r, TEAR)
        side = [(cx + r * math.cos(t) * 0.98, cy + r * math.sin(t) * 0.98),
                (cx - r * math.cos(t) * 0.98, cy - r * math.sin(t) * 0.98), tip]
        self.a.polygon(side, TEAR)
        self.a.ellipse(cx - 0.35 * r, cy - 0.2 * r, 0.28 * r, 0.28 * r, TEAR_HI)


# ---------------------------------------------------------------- moods
def crying(scale):
    """167x159: sitting, wailing, tears spurting to both sides."""
    a = C.Art(167, 159, scale)
    p = Panda(a)
    hx, hy, rx, ry = 83.5, 60, 43, 37
    # legs stretched forward, body, arms rubbing nothing but hanging on
    p.body(83.5, 116, 34, 33)
    p.limb((58, 104), (52, 128), 9.5)
    p.limb((109, 104), (115, 128), 9.5)
    p.foot(50, 143, 17, 13, angle=-12)
    p.foot(117, 143, 17, 13, angle=12)
    p.ear(hx - 31, hy - 28, 12.5)
    p.ear(hx + 31, hy - 28, 12.5)
    p.head(hx, hy, rx, ry)
    p.patches(hx, hy, rx, ry, tilt=-28, dy=0.02)
    p.eyes_arc(hx, hy, rx, ry, happy=False, dy=0.0)
    # worried brows
    for s in (-1, 1):
        bx = hx + s * 0.36 * rx
        a.line([(bx - s * 5, hy - 0.42 * ry), (bx + s * 6, hy - 0.33 * ry)], 2.0, OUTLINE)
    nx, ny = p.nose(hx, hy, rx, ry)
    # wailing mouth
    mouth = C.ellipse_pts(hx, ny + 8.5, 7.5, 6.5, 0, 40)
    a.polygon(mouth, MOUTH)
    a.polygon(C.ellipse_pts(hx, ny + 12, 5.0, 2.8, 0, 30), TONGUE)
    p.blush(hx, hy, rx, ry, 0.45)
    # tear streams arcing out from the eyes, then drops
    for s in (-1, 1):
        ex, ey = hx + s * 0.40 * rx, hy + 0.12 * ry
        arc = C.bezier((ex, ey), (ex + s * 26, ey - 24), (ex + s * 52, ey + 6))
        a.line(arc, 6.0, TEAR)
        a.line(arc[2:-4], 2.0, TEAR_HI)
        for (dx, dy, r) in ((56, 24, 4.2), (44, 40, 3.2), (60, 52, 2.6)):
            p.tear_drop(ex + s * dx, ey + dy, r, angle=s * 25)
    return a.finish().img


def pensive(scale):
    """115x171: sitting, paw at the chin, wondering."""
    a = C.Art(115, 171, scale)
    p = Panda(a)
    hx, hy, rx, ry = 54, 82, 40, 35
    p.body(56, 133, 32, 32)
    p.foot(36, 157, 15, 10.5, angle=-8)
    p.foot(78, 157, 15, 10.5, angle=8)
    p.limb((33, 120), (30, 142), 9)
    p.ear(hx - 29, hy - 26, 12)
    p.ear(hx + 29, hy - 26, 12)
    p.head(hx, hy, rx, ry)
    p.patches(hx, hy, rx, ry, tilt=30, dy=0.04)
    p.eyes_open(hx, hy, rx, ry, look=(0.8, -0.8), dy=0.05)
    nx, ny = p.nose(hx, hy, rx, ry)
    a.line([(nx - 5, ny + 7), (nx + 5, ny + 6)], 2.0, OUTLINE)
    p.blush(hx, hy, rx, ry, 0.35)
    # paw raised to the chin
    p.limb((82, 124), (72, 108), 9.5)
    p.blob(70, 106, 9.5, 9.0, FUR_DARK)
    # thought bubble
    for cx, cy, r in ((84, 40, 2.6), (91, 31, 3.6)):
        p.blob(cx, cy, r, r, FUR, lw=1.4)
    p.blob(99, 15, 13.5, 11, FUR, lw=1.6)
    for dx in (-5.5, 0, 5.5):
        a.ellipse(99 + dx, 15.5, 1.8, 1.8, OUTLINE)
    return a.finish().img


def smiling(scale):
    """111x178: standing, holding a bamboo stalk."""
    a = C.Art(111, 178, scale)
    p = Panda(a)
    hx, hy, rx, ry = 52, 66, 39, 34
    # bamboo stalk behind the panda's paw
    stalk_x = 90
    a.rrect(stalk_x - 4.8, 6, stalk_x + 4.8, 170, 3, (90, 140, 70))
    a.rrect(stalk_x - 3.5, 7, stalk_x + 3.5, 169, 2.5, C.BAMBOO_DEEP)
    for y in (40, 78, 116, 150):
        a.rrect(stalk_x - 5, y - 1.6, stalk_x + 5, y + 1.6, 1.5, (90, 140, 70))
    for (x, y, ang, ln) in ((97, 30, -40, 13), (83, 12, 215, 12), (96, 74, -30, 9), (101, 20, -70, 9)):
        import math
        t = math.radians(ang)
        cx, cy = x + math.cos(t) * ln * 0.5, y + math.sin(t) * ln * 0.5
        a.ellipse(cx, cy, ln * 0.62 + 1, 3.6, (90, 140, 70), angle=ang)
        a.ellipse(cx, cy, ln * 0.62, 2.6, (128, 184, 100), angle=ang)
    p.foot(36, 165, 14, 10)
    p.foot(68, 165, 14, 10)
    p.body(52, 127, 31, 34)
    p.limb((28, 113), (24, 140), 9)
    p.ear(hx - 28, hy - 25, 11.5)
    p.ear(hx + 28, hy - 25, 11.5)
    p.head(hx, hy, rx, ry)
    p.patches(hx, hy, rx, ry, tilt=30, dy=0.04)
    p.eyes_open(hx, hy, rx, ry, look=(0.0, 0.2), dy=0.05)
    nx, ny = p.nose(hx, hy, rx, ry)
    smile = C.bezier((nx - 7, ny + 2), (nx - 3.5, ny + 7.5), (nx, ny + 3)) + \
        C.bezier((nx, ny + 3), (nx + 3.5, ny + 7.5), (nx + 7, ny + 2))
    a.line(smile, 2.0, OUTLINE)
    p.blush(hx, hy, rx, ry, 0.6)
    # right arm reaching over to the stalk
    p.limb((74, 112), (87, 120), 9)
    p.blob(88, 120, 8.5, 8.5, FUR_DARK)
    return a.finish().img


def delighted(scale):
    """108x168: both arms up, beaming, sparkles all round."""
    a = C.Art(108, 168, scale)
    p = Panda(a)
    hx, hy, rx, ry = 54, 74, 38, 33
    p.limb((31, 112), (13, 30), 8.5)
    p.limb((77, 112), (95, 30), 8.5)
    p.blob(12, 24, 9.0, 9.0, FUR_DARK)
    p.blob(96, 24, 9.0, 9.0, FUR_DARK)
    p.foot(38, 155, 14, 10, angle=-10)
    p.foot(70, 155, 14, 10, angle=10)
    p.body(54, 126, 29, 30)
    p.ear(hx - 27, hy - 25, 11.5)
    p.ear(hx + 27, hy - 25, 11.5)
    p.head(hx, hy, rx, ry)
    p.patches(hx, hy, rx, ry, tilt=30, dy=0.04)
    p.eyes_arc(hx, hy, rx, ry, happy=True, dy=0.04)
    nx, ny = p.nose(hx, hy, rx, ry)
    grin = C.ellipse_pts(nx, ny + 3.2, 8.5, 9.0, 0, 40, 0, 180)
    a.polygon(grin, MOUTH)
    a.polygon(C.ellipse_pts(nx, ny + 9.0, 5.0, 3.2, 0, 30, 0, 180), TONGUE)
    p.blush(hx, hy, rx, ry, 0.7)
    p.sparkle(54, 17, 9.5)
    p.sparkle(35, 27, 4.5, (250, 140, 160))
    p.sparkle(74, 29, 5, (150, 130, 240))
    p.sparkle(7, 62, 4)
    p.sparkle(101, 66, 4.5, (250, 140, 160))
    return a.finish().img


def main():
    C.both_scales("ui/panda1.png", crying)
    C.both_scales("ui/panda2.png", pensive)
    C.both_scales("ui/panda3.png", smiling)
    C.both_scales("ui/panda4.png", delighted)


if __name__ == "__main__":
    main()
