#!/usr/bin/python3
"""The search screen: background ui/search and its result mask ui/smask.

The background carries the six row headings, a dotted rule and, under it, a
landscape with the result line "検索結果：" ... "単語" on a frosted panel.
smask is the same landscape without the panel, cut from the same canvas, so
that the masked and unmasked screens meet pixel for pixel (checked here).
The boxes below are the ones the program places its controls in.
"""

import common as C
import make_ui as UI

ROWS = ["自由検索", "ランダム検索", "ジャンル検索", "文字数検索", "弱点検索", "声調検索"]
ROW_TOP = 117          # top of row 0's input box; rows are ROW_STEP apart
ROW_STEP = 42
BOX_H = 26
BOX_X = 214            # input boxes start here; headings end before it
SEARCH_X = 572         # the 検索 buttons (138x29)
BACK_XY = (572, 54)
HELP_BOX = (700, 10, 29, 29)
RULE_Y = 370
MASK_BOX = (70, 384, 640, 209)    # imgSmask
PANEL = (100, 394, 680, 556)      # frosted panel behind the count and the study buttons
COUNT_BOX = (334, 400, 110, 44)   # lblCount_is
EXIT_XY = UI.EXIT_XY


def peak(cx, top, w, base):
    """A rounded karst peak as a closed outline."""
    h = base - top
    left = C.bezier((cx - w / 2, base), (cx - w * 0.46, top + h * 0.35), (cx - w * 0.3, top), (cx, top))
    right = C.bezier((cx, top), (cx + w * 0.3, top), (cx + w * 0.46, top + h * 0.35), (cx + w / 2, base))
    return left + right[1:]


def landscape(scale):
    """The river landscape that fills the mask box (drawn at 0, 0)."""
    W, H = MASK_BOX[2], MASK_BOX[3]
    a = C.Art(W, H, scale)
    a.grad_rrect(0, 0, W, 168, 0, (206, 228, 236), (246, 240, 224))
    a.ellipse(512, 50, 18, 18, (255, 226, 170))
    # distant clouds
    lay, d = a.layer()
    UI.cloud(a, 120, 34, 8, C.WHITE, d=d)
    UI.cloud(a, 380, 22, 6, C.WHITE, d=d)
    a.merge(lay, 0.7)
    ranges = [
        # colour, base, [(cx, top, width)]
        ((198, 214, 216), 150, [(24, 74, 70), (86, 60, 66), (150, 82, 80), (222, 66, 70), (290, 88, 74),
                                (352, 70, 64), (424, 84, 80), (498, 64, 70), (566, 78, 74), (628, 66, 66)]),
        ((162, 192, 180), 160, [(-6, 92, 90), (74, 104, 84), (184, 96, 88), (262, 112, 70), (336, 100, 80),
                                (414, 112, 74), (486, 96, 84), (560, 108, 80), (640, 90, 92)]),
        ((112, 152, 128), 172, [(18, 64, 108), (108, 118, 84), (566, 110, 86), (624, 74, 104)]),
    ]
    for colour, base, peaks in ranges:
        for cx, top, w in peaks:
            a.polygon(peak(cx, top, w, base), colour)
        a.rect(-2, base - 1, W + 2, base + 14, colour)
        # mist over the foot of each range
        lay, d = a.layer()
        a.rect(0, base - 16, W, base + 2, C.WHITE, d=d)
        a.merge(lay, 0.28)
    # river with the near range mirrored in it
    a.grad_rrect(0, 166, W, H, 0, (196, 220, 222), (166, 198, 204))
    lay, d = a.layer()
    for cx, top, w in ranges[2][2]:
        a.polygon([(x, 2 * 166 - y) for x, y in peak(cx, top + 58, w, 166)], ranges[2][0], d=d)
    a.merge(lay, 0.35)
    lay, d = a.layer()
    for i, (x, y, ln) in enumerate([(200, 176, 60), (300, 186, 90), (420, 180, 50), (250, 197, 70),
                                     (470, 196, 80), (140, 190, 40), (360, 201, 46)]):
        a.line([(x, y), (x + ln, y)], 1.2, C.WHITE, d=d)
    a.merge(lay, 0.55)
    # a small boat with its boatman
    boat = (318, 182)
    bx, by = boat
    a.polygon([(bx - 26, by - 3), (bx + 26, by - 3), (bx + 19, by + 3), (bx - 19, by + 3)], (74, 62, 60))
    a.ellipse(bx - 4, by - 14, 3, 3, (74, 62, 60))
    a.line([(bx - 4, by - 11), (bx - 5, by - 3)], 2.4, (74, 62, 60))
    a.line([(bx + 4, by - 24), (bx + 16, by + 8)], 1.2, (96, 82, 76))
    a.polygon([(bx - 10, by - 16), (bx + 2, by - 16), (bx - 4, by - 21)], (150, 120, 80))
    # grassy banks in the foreground
    a.polygon(C.bezier((0, 176), (40, 176), (80, 196), (110, H + 2)) + [(0, H + 2)], (100, 144, 104))
    a.polygon(C.bezier((W, 184), (600, 184), (560, 200), (540, H + 2)) + [(W, H + 2)], (100, 144, 104))
    for x0, h in ((12, 26), (22, 20), (34, 16), (610, 22), (622, 16), (598, 14)):
        a.line([(x0, H), (x0 + 3, H - h)], 1.6, (78, 122, 86))
    return a


def frame_box(a):
    x, y, w, h = MASK_BOX
    return x, y, x + w, y + h


def background(scale):
    """(background before text, the same before the panel) as Art objects."""
    a = C.Art(780, 600, scale)
    UI.paper(a, 780, 600)
    lay, d = a.layer()
    UI.cloud(a, 470, 40, 8, (246, 224, 212), d=d)
    UI.cloud(a, 520, 74, 6, (246, 224, 212), d=d)
    a.merge(lay)
    UI.seal(a, 40, 24, 52)
    a.rect(40, 100, 740, 101.5, (224, 150, 128))
    a.polygon([(390, 96.5), (394.5, 100.75), (390, 105), (385.5, 100.75)], C.VERMILION)
    # one soft band per row, alternating, under heading, box and button
    for i in range(len(ROWS)):
        top = ROW_TOP + i * ROW_STEP
        lay, d = a.layer()
        a.rrect(36, top - 7, 744, top + BOX_H + 7, 10, (255, 255, 255) if i % 2 == 0 else (240, 230, 250), d=d)
        a.merge(lay, 0.7 if i % 2 == 0 else 0.45)
        cy = top + BOX_H / 2.0
        a.rect(48, cy - 4, 56, cy + 4, C.VERMILION)
    # the dotted rule between the rows and the results
    for i in range(70):
        a.ellipse(42 + i * 10, RULE_Y, 1.6, 1.6, (214, 160, 140))
    # the landscape in a thin frame
    x0, y0, x1, y1 = frame_box(a)
    a.rrect(x0, y0, x1, y1, 10, (196, 176, 150))
    land = landscape(scale)
    k = a.k
    mask = C.Image.new("L", land.big.size, 0)
    C.ImageDraw.Draw(mask).rounded_rectangle([k, k, land.big.size[0] - k - 1, land.big.size[1] - k - 1],
                                             radius=9 * k, fill=255)
    a.big.paste(land.big, (x0 * k, y0 * k), mask)
    plain = a.copy()
    # frosted panel for the result line and the study buttons
    px0, py0, px1, py1 = PANEL
    lay, d = a.layer()
    a.rrect(px0 + 1, py0 + 3, px1 + 1, py1 + 3, 14, (60, 70, 60), d=d)
    a.merge(lay, 0.18)
    lay, d = a.layer()
    a.rrect(px0, py0, px1, py1, 14, (255, 252, 244), d=d)
    a.merge(lay, 0.82)
    a.rect(px0 + 24, 449, px1 - 24, 450, (226, 206, 186))
    # the slot under the count
    cx, cy, cw, ch = COUNT_BOX
    a.rrect(cx, cy + 4, cx + cw, cy + ch - 4, 8, (250, 234, 226))
    a.rect(cx + 6, cy + ch - 7, cx + cw - 6, cy + ch - 5.5, C.VERMILION_PALE)
    C.close_mark(a, EXIT_XY[0], EXIT_XY[1], lit=False)
    C.close_mark(plain, EXIT_XY[0], EXIT_XY[1], lit=False)
    return a, plain


def texts(a):
    a.text(104, 50, "単語総合検索", "jp_bold", 30, C.INK)
    w = a.text_width("単語総合検索", "jp_bold", 30)
    a.text(104 + w + 14, 56, "Kivora ～三級～", "jp_bold", 15, C.VERMILION)
    a.text(106, 82, "条件を選んで単語を探し、そのまま問題を解きましょう", "jp_bold", 13, C.INK_SOFT)
    a.text(66, 50, "検", "jp_bold", 26, C.WHITE, anchor="m")
    for i, heading in enumerate(ROWS):
        a.text(64, ROW_TOP + i * ROW_STEP + BOX_H / 2.0, heading, "jp_bold", 17, C.INK)


def result_texts(a):
    cx, cy, cw, ch = COUNT_BOX
    y = cy + ch / 2.0
    a.text(cx - 6, y, "検索結果：", "jp_bold", 20, C.INK, anchor="r")
    a.text(cx + cw + 6, y, "単語", "jp_bold", 20, C.INK)


def render(scale):
    full, plain = background(scale)
    full.finish()
    texts(full)
    result_texts(full)
    x, y, w, h = MASK_BOX
    cut = C.Art.from_region(plain, x, y, w, h).finish()
    return full.img, cut.img


def settle(bg_q, bg, cut, scale):
    """The mask in the background's palette: the background's own pixels
    wherever the two pictures agree, the nearest palette colours elsewhere."""
    from PIL import ImageChops
    x, y, w, h = (v * scale for v in MASK_BOX)
    box = (x, y, x + w, y + h)
    cut = cut.convert("RGB")
    differs = ImageChops.difference(cut, bg.convert("RGB").crop(box)).convert("L").point(lambda v: 255 if v else 0)
    out = bg_q.crop(box)
    out.paste(cut.quantize(palette=bg_q, dither=C.Image.Dither.NONE), (0, 0), differs)
    return out


def check_registration(bg_q, cut_q, scale):
    """Outside the panel the mask must repeat the background exactly."""
    from PIL import ImageChops
    x, y, w, h = (v * scale for v in MASK_BOX)
    diff = ImageChops.difference(cut_q.convert("RGB"), bg_q.convert("RGB").crop((x, y, x + w, y + h))).convert("L")
    px0, py0, px1, py1 = PANEL
    margin = 6  # the panel's shadow
    inside = ((px0 - MASK_BOX[0] - margin) * scale, (py0 - MASK_BOX[1] - margin) * scale,
              (px1 - MASK_BOX[0] + margin) * scale, (py1 - MASK_BOX[1] + margin) * scale)
    diff.paste(0, inside)
    if diff.getextrema()[1] > 0:
        raise SystemExit("smask does not meet the search background outside the result panel")
    if (cut_q.size[0], cut_q.size[1]) != (w, h):
        raise SystemExit("smask has the wrong size")


def main():
    for scale, suffix in ((1, ""), (2, "@2x")):
        bg, cut = render(scale)
        bg_q = UI.quantise(bg)
        cut_q = settle(bg_q, bg, cut, scale)
        check_registration(bg_q, cut_q, scale)
        C.save(bg_q, "ui/search%s.png" % suffix)
        C.save(cut_q, "ui/smask%s.png" % suffix)


if __name__ == "__main__":
    main()
