#!/usr/bin/python3
"""Backgrounds of the kanji database browser in assets/images/ui/.

listc (frequency-order list), examlistc (TOP10 list), char (kanji card with
the chart's axes and grid), examtoc (exam-analysis menu) with its title
picture examtitle and the lit entries examcontents1..3.  The boxes of the
controls the program lays on them are constants here, copied from the
screens' code.
"""
import common as C
import make_panda as PD
import make_ui as UI

# ---------------------------------------------------------------- shared boxes
TITLE = (64, 44, 420, 40)          # lblType on every browser screen
ROW_TOP, ROW_PITCH = 130, 78       # list rows: two columns of five
COLUMNS = (52, 408)
BUTTON_Y = 548                     # 前へ / 次へ / 戻る
COUNT_PANEL = (488, 44, 208, 38)   # 総漢字数：582字
PAGE_PANEL = (350, 549, 150, 28)   # 1/59 page, between 次へ and 戻る
HELP_XY = (700, 10)

# kanji card
CHART_CENTRE = (532, 228)
# pentaPoints, axes up, upper left, lower left, lower right, upper right;
# the card joins the vertices at these points, so the grid must match them.
PENTA = [
    [(532, 228), (532, 219), (532, 210), (532, 200), (532, 192), (532, 178), (532, 168), (532, 158), (532, 148),
     (532, 138), (532, 128)],
    [(532, 228), (523, 225), (514, 223), (504, 219), (495, 217), (485, 213), (476, 210), (467, 207), (457, 205),
     (447, 202), (437, 199)],
    [(532, 228), (526, 236), (521, 243), (513, 253), (508, 262), (503, 268), (497, 276), (492, 283), (486, 291),
     (480, 299), (474, 308)],
    [(532, 228), (538, 236), (544, 244), (550, 254), (556, 262), (561, 268), (566, 275), (573, 284), (579, 291),
     (585, 299), (591, 307)],
    [(532, 228), (542, 225), (550, 221), (558, 218), (568, 215), (578, 212), (587, 208), (597, 205), (607, 203),
     (617, 200), (627, 197)],
]
AXIS_NAMES = [("総合", 532, 94, "m"), ("ヒアリング", 416, 174, "m"), ("関連単語", 463, 343, "m"),
              ("筆記単語", 603, 343, "m"), ("筆記文", 666, 178, "l")]
CHAR_BOX = (56, 112, 134, 133)     # imgChar
CHAR_PLATE = (198, 124, 380, 216)  # rank and related-term count
TERMS_BOX = (40, 372, 560, 98)     # the 13 term slots, rows of 5/4/4 from (52, 384)

# exam menu
EXAM_TITLE = (96, 40, 587, 59)
EXAM_ENTRIES = [("最重要漢字TOP10", 84, 190, 273, 42), ("ヒアリング漢字TOP10", 84, 248, 313, 42),
                ("筆記TOP10", 84, 306, 237, 42)]
COMMENT = (254, 402, 456, 112)     # lblPandaComment
PANDA_XY = (112, 380)
SEAL = (624, 236, 64)


def frame(a, title_tag, line_end=720):
    """Paper, the title underline, the tag above it and the bottom strip."""
    UI.paper(a, 780, 600)
    lay, d = a.layer()
    UI.cloud(a, 560, 34, 8, (246, 224, 212), d=d)
    UI.cloud(a, 620, 62, 6, (246, 224, 212), d=d)
    a.merge(lay)
    a.rect(56, 88, line_end, 89.5, (224, 150, 128))
    mid = (56 + line_end) / 2.0
    a.polygon([(mid, 84.5), (mid + 4.5, 88.75), (mid, 93), (mid - 4.5, 88.75)], C.VERMILION)
    a.rrect(60, 16, 60 + 16 + a.text_width(title_tag, "jp_bold", 13), 34, 9, C.VERMILION)
    # the strip the buttons stand on
    a.rect(30, 536, 750, 537, (234, 216, 190))
    C.close_mark(a, UI.EXIT_XY[0], UI.EXIT_XY[1], lit=False)


def frame_text(a, title_tag):
    a.text(68, 25, title_tag, "jp_bold", 13, C.WHITE)


def list_bg(scale, latter_head, tag, count_panel):
    a = C.Art(780, 600, scale)
    frame(a, tag)
    if count_panel:
        x, y, w, h = COUNT_PANEL
        a.rrect(x, y, x + w, y + h, 10, (232, 218, 196))
        a.rrect(x + 1.5, y + 1.5, x + w - 1.5, y + h - 1.5, 9, (255, 254, 250))
        x, y, w, h = PAGE_PANEL
        a.rrect(x, y, x + w, y + h, 12, (244, 232, 222))
    for col, x in enumerate(COLUMNS):
        a.rrect(x - 6, 104, x + 330, 122, 6, (244, 226, 216))
        for r in range(5):
            y = ROW_TOP + r * ROW_PITCH
            lay, d = a.layer()
            a.rrect(x - 4, y - 5, x + 330, y + 63, 9, (150, 110, 70), d=d)
            a.merge(lay, 0.10)
            a.rrect(x - 6, y - 7, x + 328, y + 61, 9, (255, 254, 250))
            a.rrect(x + 96, y - 3, x + 161, y + 60, 5, (240, 232, 216))   # picture well
            a.rect(x + 99, y - 1, x + 158, y + 58, (255, 255, 255))
    a.finish()
    frame_text(a, tag)
    for x in COLUMNS:
        a.text(x + 46, 113, "順位", "jp_bold", 12, C.VERMILION_DARK, anchor="m")
        a.text(x + 128, 113, "漢字", "jp_bold", 12, C.VERMILION_DARK, anchor="m")
        a.text(x + 211, 113, latter_head, "jp_bold", 12, C.VERMILION_DARK, anchor="m")
        a.text(x + 292, 113, "関連単語", "jp_bold", 12, C.VERMILION_DARK, anchor="m")
    return a.img


def char_bg(scale):
    a = C.Art(780, 600, scale)
    frame(a, "漢字データ", line_end=372)
    # the kanji's frame
    x, y, w, h = CHAR_BOX
    a.rrect(x - 8, y - 8, x + w + 8, y + h + 8, 10, (232, 218, 196))
    a.rrect(x - 6.5, y - 6.5, x + w + 6.5, y + h + 6.5, 9, (255, 254, 250))
    # the rank / term-count plate
    x0, y0, x1, y1 = CHAR_PLATE
    a.rrect(x0, y0, x1, y1, 10, (244, 232, 222))
    a.rect(x0 + 10, 170, x1 - 10, 171, (232, 208, 192))
    # chart: a round plate, the grid (levels 2, 4, .., 10) and the five axes
    cx, cy = CHART_CENTRE
    a.ellipse(cx, cy + 4, 150, 136, (244, 236, 224))
    a.ellipse(cx, cy + 4, 148, 134, (255, 253, 247))
    for level in (10, 8, 6, 4, 2):
        ring = [PENTA[axis][level] for axis in range(5)]
        fill = (250, 240, 232) if level % 4 == 2 else (255, 250, 244)
        a.polygon(ring, fill)
        a.line(ring + [ring[0]], 1.0 if level < 10 else 1.4, (214, 196, 180), round_caps=False)
    for axis in range(5):
        a.line([PENTA[axis][0], PENTA[axis][10]], 1.2, (196, 170, 150), round_caps=False)
    # related terms
    x, y, w, h = TERMS_BOX
    a.rrect(x, y, x + w, y + h, 10, (232, 218, 196))
    a.rrect(x + 1.5, y + 1.5, x + w - 1.5, y + h - 1.5, 9, (255, 254, 250))
    a.rect(x + 10, y - 10, x + 14, y - 2, C.VERMILION)
    a.finish()
    frame_text(a, "漢字データ")
    for name, x, y, anchor in AXIS_NAMES:
        a.text(x, y, name, "jp_bold", 13, C.INK_SOFT, anchor=anchor)
    a.text(TERMS_BOX[0] + 20, TERMS_BOX[1] - 6, "関連重要単語", "jp_bold", 13, C.VERMILION_DARK)
    return a.img


def exam_title(scale):
    x0, y0, w, h = EXAM_TITLE
    a = C.Art(w, h, scale)
    a.rrect(0.5, 0.5, w - 0.5, h - 0.5, 12, C.VERMILION_DARK)
    a.grad_rrect(2, 2, w - 2, h - 2, 11, (232, 96, 70), C.VERMILION)
    a.rrect(6, 6, w - 6, h - 6, 8, (236, 120, 96))
    a.grad_rrect(7.5, 7.5, w - 7.5, h - 7.5, 7, (226, 84, 58), (206, 62, 40))
    for cx in (28, w - 28):
        a.polygon([(cx - 7, h / 2), (cx, h / 2 - 7), (cx + 7, h / 2), (cx, h / 2 + 7)], C.GOLD)
    a.finish()
    a.text(w / 2, h / 2, "2003年11月16日　第51回中国語検定三級", "jp_bold", 24, C.WHITE, anchor="m",
           halo=(150, 30, 20, 140))
    return a.img


def exam_shapes(scale):
    a = C.Art(780, 600, scale)
    UI.paper(a, 780, 600)
    lay, d = a.layer()
    UI.cloud(a, 700, 150, 10, (246, 224, 212), d=d)
    UI.cloud(a, 640, 200, 7, (246, 224, 212), d=d)
    UI.cloud(a, 60, 380, 8, (246, 224, 212), d=d)
    a.merge(lay)
    UI.seal(a, *SEAL)
    a.rect(84, 168, 700, 169.5, (224, 150, 128))
    # speech bubble around the comment, its tail towards the panda
    x, y, w, h = COMMENT
    lay, d = a.layer()
    a.rrect(x - 14, y - 12, x + w + 16, y + h + 14, 16, (150, 110, 70), d=d)
    a.merge(lay, 0.12)
    a.rrect(x - 16, y - 14, x + w + 14, y + h + 12, 16, (224, 150, 128))
    a.polygon([(x - 15, y + 40), (x - 36, y + 56), (x - 15, y + 62)], (224, 150, 128))
    a.rrect(x - 14.5, y - 12.5, x + w + 12.5, y + h + 10.5, 15, (255, 254, 250))
    a.polygon([(x - 13, y + 42.5), (x - 32, y + 56), (x - 13, y + 59.5)], (255, 254, 250))
    # ground under the panda
    lay, d = a.layer()
    a.ellipse(PANDA_XY[0] + 55, PANDA_XY[1] + 176, 70, 8, (206, 226, 190), d=d)
    a.merge(lay, 0.9)
    a.rect(30, 536, 750, 537, (234, 216, 190))
    C.close_mark(a, UI.EXIT_XY[0], UI.EXIT_XY[1], lit=False)
    return a


def exam(scale):
    """The exam menu's background and its three lit entries."""
    base = exam_shapes(scale)
    hovers = []
    for text, x, y, w, h in EXAM_ENTRIES:
        hv = C.Art.from_region(base, x, y, w, h)
        UI.menu_button(hv, 0, 0, w, h, lit=True)
        hv.finish()
        UI.menu_text(hv, 0, 0, w, h, text, lit=True)
        hovers.append(hv.img)
    for text, x, y, w, h in EXAM_ENTRIES:
        UI.menu_button(base, x, y, w, h, lit=False)
    base.finish()
    panda = PD.smiling(scale)
    base.img.alpha_composite(panda, (PANDA_XY[0] * scale, PANDA_XY[1] * scale))
    for text, x, y, w, h in EXAM_ENTRIES:
        UI.menu_text(base, x, y, w, h, text, lit=False)
    base.text(SEAL[0] + SEAL[2] / 2.0, SEAL[1] + SEAL[2] / 2.0, "必勝", "jp_bold", 21, C.WHITE, anchor="m")
    return base.img, hovers


def settle(bg_q, bg, hovers, entries, f):
    """Hover pixels equal to the plain menu take the reduced menu's own, so
    the lit entry meets the background without a seam."""
    from PIL import ImageChops
    out = []
    bq = bg_q.convert("RGB")
    for (text, x, y, w, h), hv in zip(entries, hovers):
        box = (x * f, y * f, (x + w) * f, (y + h) * f)
        hv = hv.convert("RGB")
        same = ImageChops.difference(hv, bg.convert("RGB").crop(box)).convert("L").point(
            lambda v: 255 if v == 0 else 0)
        hv.paste(bq.crop(box), (0, 0), same)
        out.append(hv)
    return out


def main():
    C.both_scales("ui/listc.png", lambda s: UI.quantise(list_bg(s, "頻度", "漢字データベース", True)))
    C.both_scales("ui/examlistc.png", lambda s: UI.quantise(list_bg(s, "出現回数", "第51回試験必勝分析", False)))
    C.both_scales("ui/char.png", lambda s: UI.quantise(char_bg(s)))
    C.both_scales("ui/examtitle.png", exam_title)
    for scale, suffix in ((1, ""), (2, "@2x")):
        bg, hovers = exam(scale)
        bg_q = UI.quantise(bg)
        hovers = settle(bg_q, bg, hovers, EXAM_ENTRIES, scale)
        C.save(bg_q, "ui/examtoc%s.png" % suffix)
        for i, hv in enumerate(hovers, 1):
            C.save(hv, "ui/examcontents%d%s.png" % (i, suffix))


if __name__ == "__main__":
    main()
