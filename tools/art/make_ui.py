#!/usr/bin/python3
"""Backgrounds and menu pictures in assets/images/ui/, and the app icon.

splash, toc (main menu) with its six hover pictures contents1..6, help,
about, kivora (application icon, also as SVG).  The control positions that the program
uses are written here as constants; the pictures are painted around them.
"""
import math

import common as C
import make_panda as PD

# ---------------------------------------------------------------- main menu
# (text, x, y, w, h) of the six entries; the hover pictures cover these boxes
MENU = [
    ("総合出る順", 70, 214, 174, 45),
    ("ヒアリング出る順", 70, 268, 246, 44),
    ("筆記単語出る順", 70, 321, 236, 43),
    ("筆記文出る順", 70, 373, 202, 44),
    ("単語総合検索", 70, 452, 203, 44),
    ("第51回試験必勝分析", 70, 516, 300, 43),
]
EXIT_BOX = (737, 8, 33, 33)  # imgExit hot spot; the lit 29x30 mark is shown centred in it
EXIT_XY = (EXIT_BOX[0] + (EXIT_BOX[2] - 29) // 2, EXIT_BOX[1] + (EXIT_BOX[3] - 30) // 2)
HELP_BOX = (700, 10, 29, 29)
MOURA_P = (300, 156, 52, 26)
MOURA_R = (478, 156, 52, 26)
PROGRESS_Y = 169
PANDA_BOX = (520, 360, 200, 200)


def paper(a, w, h, binding=True):
    """Cream paper with a soft light fall-off and a vermilion binding."""
    a.grad_rrect(0, 0, w, h, 0, (255, 252, 244), C.PAPER_DEEP)
    if binding:
        a.rect(0, 0, 9, h, C.VERMILION)
        a.rect(9, 0, 10, h, C.VERMILION_DARK)
        a.rect(13, 0, 14.5, h, (232, 160, 140))


def cloud(a, cx, cy, s, colour, d=None):
    """A small auspicious-cloud curl made of three overlapping circles."""
    for dx, dy, r in ((-1.0, 0.25, 0.7), (0.0, -0.2, 0.95), (1.05, 0.25, 0.7)):
        a.ellipse(cx + dx * s, cy + dy * s, r * s, r * s, colour, d=d)
    a.rect(cx - 1.0 * s, cy + 0.25 * s, cx + 1.05 * s, cy + 0.95 * s, colour, d=d)


def seal(a, x, y, size, colour=C.VERMILION):
    a.rrect(x, y, x + size, y + size, size * 0.14, colour)
    inset = size * 0.08
    a.rrect(x + inset, y + inset, x + size - inset, y + size - inset, size * 0.09, (246, 206, 190))
    inset2 = inset + max(1.2, size * 0.03)
    a.rrect(x + inset2, y + inset2, x + size - inset2, y + size - inset2, size * 0.07, colour)


def bamboo(a, x, y0, y1, width, colour, node, leaves, d=None):
    a.rrect(x - width / 2, y0, x + width / 2, y1, width * 0.4, colour, d=d)
    step = 38
    y = y1 - 30
    while y > y0 + 10:
        a.rrect(x - width / 2 - 0.8, y - 1.2, x + width / 2 + 0.8, y + 1.2, 1, node, d=d)
        y -= step
    for (ly, ang, ln) in leaves:
        t = math.radians(ang)
        cx, cy = x + math.cos(t) * ln * 0.55, ly + math.sin(t) * ln * 0.55
        a.ellipse(cx, cy, ln * 0.6, ln * 0.14, node, angle=ang, d=d)


def menu_button(a, x, y, w, h, lit):
    """Shapes of a painted menu entry in the box (x, y, w, h)."""
    r = (h - 5) / 2.0
    # soft shadow, kept inside the box so a hover picture covers it
    lay, d = a.layer()
    a.rrect(x + 2.5, y + 4, x + w - 1.5, y + h - 1, r, (120, 96, 170), d=d)
    a.merge(lay, 0.22 if lit else 0.14)
    if lit:
        edge, top, bottom, mark = C.LAVENDER_LIT_EDGE, (176, 150, 244), (136, 104, 226), C.WHITE
    else:
        edge, top, bottom, mark = C.LAVENDER_EDGE, (246, 243, 255), C.LAVENDER, C.VERMILION
    a.rrect(x + 1.5, y + 1.5, x + w - 2.5, y + h - 3.5, r, edge)
    a.grad_rrect(x + 2.8, y + 2.8, x + w - 3.8, y + h - 4.8, r - 1.3, top, bottom)
    lay, d = a.layer()
    a.rrect(x + 12, y + 5, x + w - 14, y + 5 + (h - 10) * 0.36, 4, C.WHITE, d=d)
    a.merge(lay, 0.25 if lit else 0.45)
    cy = y + (h - 2) / 2.0
    a.polygon([(x + 17, cy - 6.5), (x + 27, cy), (x + 17, cy + 6.5)], mark)


def menu_text(a, x, y, w, h, text, lit):
    cy = y + (h - 2) / 2.0
    colour = C.WHITE if lit else C.VIOLET_TEXT
    halo = (96, 64, 190, 160) if lit else None
    left, right = x + 34, x + w - 14
    a.text((left + right) / 2.0, cy, text, "jp_bold", 21, colour, anchor="m", halo=halo)


def toc_shapes(scale):
    a = C.Art(780, 600, scale)
    paper(a, 780, 600)
    # round window with bamboo behind the mascot
    lay, d = a.layer()
    a.ellipse(620, 458, 112, 112, (250, 226, 214), d=d)
    a.ellipse(620, 458, 104, 104, (255, 249, 240), d=d)
    a.merge(lay)
    lay, d = a.layer()
    bamboo(a, 536, 330, 575, 9, C.BAMBOO_PALE, C.BAMBOO, [(372, -150, 26), (410, -30, 22), (470, -160, 24)], d=d)
    bamboo(a, 706, 318, 575, 10, C.BAMBOO_PALE, C.BAMBOO, [(350, -35, 28), (395, -150, 22), (452, -20, 24)], d=d)
    bamboo(a, 736, 380, 575, 7, C.BAMBOO_PALE, C.BAMBOO, [(420, -40, 20)], d=d)
    a.merge(lay)
    # ground the panda stands on
    lay, d = a.layer()
    a.ellipse(620, 563, 96, 9, (206, 226, 190), d=d)
    a.merge(lay, 0.9)
    # title ornaments
    seal(a, 612, 40, 64)
    lay, d = a.layer()
    cloud(a, 520, 62, 9, (246, 222, 210), d=d)
    cloud(a, 560, 100, 7, (246, 222, 210), d=d)
    a.merge(lay)
    a.rect(70, 138, 720, 139.5, (224, 150, 128))
    a.polygon([(395, 134.5), (399.5, 138.75), (395, 143), (390.5, 138.75)], C.VERMILION)
    # progress line: a soft band and two fill-in slots for the numbers
    a.rrect(70, 152, 575, 186, 17, (255, 255, 255))
    a.rrect(71, 153, 574, 185, 16, (253, 247, 250))
    for (x, y, w, h) in (MOURA_P, MOURA_R):
        a.rrect(x - 3, y, x + w + 2, y + h, 5, (236, 230, 252))
        a.rect(x - 3, y + h - 1.5, x + w + 2, y + h, C.LAVENDER_EDGE)
    a.rrect(82, 157, 142, 181, 12, C.VERMILION)
    # section headings
    for y in (197, 435):
        a.rect(72, y - 5, 80, y + 5, C.VERMILION)
    a.rect(220, 197, 420, 198, (230, 190, 176))
    a.rect(240, 435, 420, 436, (230, 190, 176))
    C.close_mark(a, EXIT_XY[0], EXIT_XY[1], lit=False)
    return a


def toc_text(a):
    a.text(66, 76, "Kivora", "jp_bold", 60, C.INK, mid="latin")
    kw = a.text_width("Kivora", "jp_bold", 60)
    a.text(66 + kw + 12, 82, "～三級～", "jp_bold", 28, C.VERMILION)
    a.text(70, 118, "中国語検定三級　単語トレーナー", "jp_bold", 18, C.INK_SOFT)
    a.text(644, 72, "中検", "jp_bold", 22, C.WHITE, anchor="m")
    y = PROGRESS_Y
    a.text(112, y, "達成率", "jp_bold", 16, C.WHITE, anchor="m")
    a.text(MOURA_P[0] - 5, y, "ピンイン", "jp_bold", 17, C.INK, anchor="r")
    a.text(MOURA_P[0] + MOURA_P[2] + 5, y, "％", "jp_bold", 17, C.INK)
    a.text(MOURA_R[0] - 5, y, "日訳", "jp_bold", 17, C.INK, anchor="r")
    a.text(MOURA_R[0] + MOURA_R[2] + 5, y, "％", "jp_bold", 17, C.INK)
    a.text(86, 197, "漢字データベース", "jp_bold", 16, C.VERMILION_DARK)
    a.text(86, 435, "単語検索・試験分析", "jp_bold", 16, C.VERMILION_DARK)


def toc(scale):
    """Returns the menu background and the six hover pictures."""
    base = toc_shapes(scale)
    hovers = []
    for text, x, y, w, h in MENU:
        hv = C.Art.from_region(base, x, y, w, h)
        menu_button(hv, 0, 0, w, h, lit=True)
        hv.finish()
        menu_text(hv, 0, 0, w, h, text, lit=True)
        hovers.append(hv.img)
    for text, x, y, w, h in MENU:
        menu_button(base, x, y, w, h, lit=False)
    base.finish()
    toc_text(base)
    for text, x, y, w, h in MENU:
        menu_text(base, x, y, w, h, text, lit=False)
    return base.img, hovers


# ---------------------------------------------------------------- splash
def panda_face(a, cx, cy, r):
    p = PD.Panda(a)
    p.ear(cx - 0.74 * r, cy - 0.66 * r, 0.33 * r)
    p.ear(cx + 0.74 * r, cy - 0.66 * r, 0.33 * r)
    p.head(cx, cy, r, r * 0.88)
    p.patches(cx, cy, r, r * 0.88, tilt=30, dy=0.04)
    p.eyes_open(cx, cy, r, r * 0.88, look=(0.0, 0.1), dy=0.05)
    nx, ny = p.nose(cx, cy, r, r * 0.88)
    smile = C.bezier((nx - 0.16 * r, ny + 0.04 * r), (nx - 0.08 * r, ny + 0.2 * r), (nx, ny + 0.08 * r)) + \
        C.bezier((nx, ny + 0.08 * r), (nx + 0.08 * r, ny + 0.2 * r), (nx + 0.16 * r, ny + 0.04 * r))
    a.line(smile, max(1.4, r * 0.045), PD.OUTLINE)
    p.blush(cx, cy, r, r * 0.88, 0.6)


def splash(scale):
    a = C.Art(500, 330, scale)
    a.grad_rrect(0, 0, 500, 330, 0, (255, 252, 244), C.PAPER_DEEP)
    a.rect(0, 0, 500, 7, C.VERMILION)
    a.rect(0, 323, 500, 330, C.VERMILION)
    a.rect(0, 9, 500, 10, (232, 160, 140))
    a.rect(0, 320, 500, 321, (232, 160, 140))
    lay, d = a.layer()
    cloud(a, 60, 58, 12, (246, 224, 212), d=d)
    cloud(a, 440, 270, 12, (246, 224, 212), d=d)
    cloud(a, 410, 60, 8, (246, 224, 212), d=d)
    a.merge(lay)
    panda_face(a, 92, 128, 44)
    a.rrect(150, 206, 454, 208, 1, (224, 150, 128))
    # loading dots
    for i, c in enumerate(((214, 69, 44), (230, 130, 110), (242, 190, 174))):
        a.ellipse(318 + i * 14, 272, 4, 4, c)
    a.finish()
    a.text(302, 116, "Kivora", "jp_bold", 64, C.INK, anchor="m", mid="latin")
    a.text(302, 170, "～三級～", "jp_bold", 30, C.VERMILION, anchor="m")
    a.text(302, 228, "中国語検定三級　重要単語トレーナー", "jp_bold", 16, C.INK_SOFT, anchor="m")
    a.text(306, 272, "読み込み中…", "jp_bold", 14, C.INK_SOFT, anchor="r")
    return a.img


# ---------------------------------------------------------------- help
def help_bg(scale):
    a = C.Art(540, 418, scale)
    a.grad_rrect(0, 0, 540, 418, 0, (250, 241, 224), (243, 230, 206))
    lay, d = a.layer()
    cloud(a, 40, 30, 9, (240, 214, 196), d=d)
    cloud(a, 500, 30, 9, (240, 214, 196), d=d)
    a.merge(lay)
    # plain strip for the three buttons at y = 378
    a.rect(0, 372, 540, 418, (247, 238, 219))
    a.rect(0, 372, 540, 373, (228, 208, 176))
    # title plate: a lozenge behind lblType (110, 16, 320, 40)
    def lozenge(x0, y0, x1, y1, tip):
        cy = (y0 + y1) / 2.0
        return [(x0, cy), (x0 + tip, y0), (x1 - tip, y0), (x1, cy), (x1 - tip, y1), (x0 + tip, y1)]
    a.polygon(lozenge(86, 11, 454, 63, 26), C.VERMILION_DARK)
    a.polygon(lozenge(88.5, 13, 451.5, 61, 25), C.VERMILION)
    a.polygon(lozenge(93, 16, 447, 58, 23), (250, 226, 214))
    a.polygon(lozenge(95.5, 17.5, 444.5, 56.5, 22), (255, 251, 244))
    for x in (84, 456):
        a.polygon([(x - 5, 37), (x, 32), (x + 5, 37), (x, 42)], C.VERMILION)
    # unrolled scroll under the text box (40, 78, 460, 280)
    lay, d = a.layer()
    a.rect(30, 73, 512, 369, (150, 110, 70), d=d)
    a.merge(lay, 0.18)
    a.rect(29, 70, 511, 367, (214, 194, 160))
    a.grad_rrect(30, 71, 510, 366, 0, (255, 254, 249), (253, 248, 236))
    a.rect(33, 74, 507, 75, (238, 226, 202))
    a.rect(33, 362, 507, 363, (238, 226, 202))
    for x in (24, 516):
        a.rrect(x - 7, 65, x + 7, 365, 5, (120, 70, 46))
        a.rrect(x - 5, 66, x + 3, 364, 4, (160, 100, 66))
        a.rrect(x - 3.5, 67, x - 0.5, 363, 1.5, (190, 134, 94))
        for y in (61, 369):
            a.rrect(x - 9, y - 5, x + 9, y + 5, 3, (176, 130, 40))
            a.rrect(x - 8, y - 4, x + 8, y + 4, 2.5, (214, 170, 72))
            a.rrect(x - 6.5, y - 3, x + 6.5, y - 0.5, 1.5, (238, 204, 118))
    return a.finish().img


# ---------------------------------------------------------------- about
ABOUT_HEADING = "このソフトについて"


def about(scale):
    a = C.Art(780, 600, scale)
    paper(a, 780, 600)
    lay, d = a.layer()
    cloud(a, 250, 40, 9, (246, 224, 212), d=d)
    cloud(a, 660, 140, 12, (246, 224, 212), d=d)
    cloud(a, 716, 50, 8, (246, 224, 212), d=d)
    cloud(a, 96, 200, 10, (246, 224, 212), d=d)
    a.merge(lay)
    seal(a, 592, 52, 56)
    panda_face(a, 150, 88, 34)
    # heading rule, broken for the heading
    hw = C.font("jp_bold", 26).getlength(ABOUT_HEADING) / 2.0 + 18
    a.rect(150, 171, 390 - hw, 172.5, (224, 150, 128))
    a.rect(390 + hw, 171, 630, 172.5, (224, 150, 128))
    for x in (390 - hw, 390 + hw):
        a.polygon([(x - 4, 171.75), (x, 167.5), (x + 4, 171.75), (x, 176)], C.VERMILION)
    # calm panel for the two label blocks (50, 300, 690, 250)
    a.rrect(44, 294, 746, 556, 14, (232, 218, 196))
    a.rrect(45.5, 295.5, 744.5, 554.5, 13, (255, 254, 250))
    a.rect(399.5, 318, 400.5, 532, (236, 226, 208))
    a.finish()
    kw = a.text_width("Kivora", "jp_bold", 56)
    tw = kw + 10 + a.text_width("～三級～", "jp_bold", 28)
    x0 = 390 - tw / 2.0
    a.text(x0, 86, "Kivora", "jp_bold", 56, C.INK, mid="latin")
    a.text(x0 + kw + 10, 92, "～三級～", "jp_bold", 28, C.VERMILION)
    a.text(620, 80, "中検", "jp_bold", 19, C.WHITE, anchor="m")
    a.text(390, 172, ABOUT_HEADING, "jp_bold", 26, C.VERMILION_DARK, anchor="m")
    # The version is the program's own label, not part of the picture.
    a.text(390, 222, "中国語検定三級の単語トレーナー", "jp_bold", 20, C.INK_SOFT, anchor="m")
    return a.img


# ---------------------------------------------------------------- icon
def icon_ops():
    """The icon as simple shapes on a 256 grid, shared by the PNG and the SVG."""
    red, dark, cream = C.VERMILION, C.VERMILION_DARK, (255, 246, 232)
    ops = [
        ("rrect", 12, 12, 244, 244, 40, dark),
        ("rrect", 16, 14, 240, 238, 37, red),
        ("rrect", 28, 26, 228, 226, 28, (236, 120, 96)),
        ("rrect", 32, 30, 224, 222, 25, red),
        # 中: the box and the long stroke, seal-carved in cream
        ("rrect", 44, 62, 188, 156, 14, cream),
        ("rrect", 66, 82, 166, 136, 6, red),
        ("rrect", 102, 30, 130, 202, 10, cream),
    ]
    # panda face in the lower right corner
    px, py, r = 190, 194, 34
    ink, fur = (42, 37, 48), (48, 43, 54)
    ops += [
        ("ellipse", px - 25, py - 23, 13, 13, 0, ink),
        ("ellipse", px + 25, py - 23, 13, 13, 0, ink),
        ("ellipse", px, py, r + 3.5, r * 0.9 + 3.5, 0, ink),
        ("ellipse", px, py, r, r * 0.9, 0, (255, 255, 255)),
        ("ellipse", px - 13.5, py + 1, 8.5, 11, 30, fur),
        ("ellipse", px + 13.5, py + 1, 8.5, 11, -30, fur),
        ("ellipse", px - 12.5, py, 3.6, 3.6, 0, (255, 255, 255)),
        ("ellipse", px + 12.5, py, 3.6, 3.6, 0, (255, 255, 255)),
        ("ellipse", px, py + 12, 4.8, 3.4, 0, fur),
        ("ellipse", px - 21, py + 14, 5, 3, 0, (250, 180, 186)),
        ("ellipse", px + 21, py + 14, 5, 3, 0, (250, 180, 186)),
    ]
    return ops


def icon(scale, size=256):
    """The icon at 256 × scale pixels, or drawn at `size` pixels (scale 1)."""
    a = C.Art(size, size, scale)
    f = size / 256
    for op in icon_ops():
        if op[0] == "rrect":
            _, x0, y0, x1, y1, r, c = op
            a.rrect(x0 * f, y0 * f, x1 * f, y1 * f, r * f, c)
        else:
            _, cx, cy, rx, ry, ang, c = op
            a.ellipse(cx * f, cy * f, rx * f, ry * f, c, angle=ang)
    return a.finish().img


# The sizes a desktop's icon theme asks for (the installed hicolor icons).
HICOLOR_SIZES = (48, 64, 128, 256)


def icon_svg():
    def hexc(c):
        return "#%02x%02x%02x" % c[:3]

    def num(v):
        return ("%.2f" % v).rstrip("0").rstrip(".")
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for op in icon_ops():
        if op[0] == "rrect":
            _, x0, y0, x1, y1, r, c = op
            out.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
                       % (num(x0), num(y0), num(x1 - x0), num(y1 - y0), num(r), hexc(c)))
        else:
            _, cx, cy, rx, ry, ang, c = op
            rot = ' transform="rotate(%s %s %s)"' % (num(ang), num(cx), num(cy)) if ang else ""
            out.append('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>'
                       % (num(cx), num(cy), num(rx), num(ry), hexc(c), rot))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def check_registration(bg, hovers, scale):
    """A hover picture must meet the menu background without a seam."""
    from PIL import ImageChops
    for (text, x, y, w, h), hv in zip(MENU, hovers):
        f = scale
        under = bg.crop((x * f, y * f, (x + w) * f, (y + h) * f)).convert("RGB")
        diff = ImageChops.difference(hv.convert("RGB"), under).convert("L")
        W, H = diff.size
        for b in ((0, 0, W, 1), (0, H - 1, W, H), (0, 0, 1, H), (W - 1, 0, W, H)):
            if diff.crop(b).getextrema()[1] > 0:
                raise SystemExit("hover picture of %s does not meet the menu at its edge" % text)


def quantise(img):
    return img.convert("RGB").quantize(256, method=C.Image.Quantize.MEDIANCUT, dither=C.Image.Dither.NONE)


def settle_hovers(bg_q, bg, hovers):
    """Where a hover picture shows plain menu background, use the menu's own
    (palette-reduced) pixels, so the two meet without a seam."""
    from PIL import ImageChops
    f = bg.size[0] // 780
    out = []
    bq = bg_q.convert("RGB")
    for (text, x, y, w, h), hv in zip(MENU, hovers):
        box = (x * f, y * f, (x + w) * f, (y + h) * f)
        hv = hv.convert("RGB")
        same = ImageChops.difference(hv, bg.convert("RGB").crop(box)).convert("L").point(lambda v: 255 if v == 0 else 0)
        hv.paste(bq.crop(box), (0, 0), same)
        out.append(hv)
    return out


def main():
    imgs = {1: toc(1), 2: toc(2)}
    for scale, suffix in ((1, ""), (2, "@2x")):
        bg, hovers = imgs[scale]
        bg_q = quantise(bg)
        hovers = settle_hovers(bg_q, bg, hovers)
        check_registration(bg_q, hovers, scale)
        C.save(bg_q, "ui/toc%s.png" % suffix)
        for i, hv in enumerate(hovers, 1):
            C.save(hv, "ui/contents%d%s.png" % (i, suffix))
    C.both_scales("ui/splash.png", lambda s: quantise(splash(s)))
    C.both_scales("ui/help.png", lambda s: quantise(help_bg(s)))
    C.both_scales("ui/about.png", lambda s: quantise(about(s)))
    C.both_scales("ui/kivora.png", icon)
    with open(C.out_path("ui/kivora.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(icon_svg())
    for n in HICOLOR_SIZES:
        C.save(icon(1, n), "hicolor/%dx%d/apps/kivora.png" % (n, n), out=C.DESKTOP_OUT)


if __name__ == "__main__":
    main()
