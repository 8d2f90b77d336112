#!/usr/bin/python3
"""Backgrounds of the study screens and the grading marks, in assets/images/ui/.

listdui (answer list), listp (tone and pinyin quizzes), listr (translation
quiz) and listl (listening quiz) without their cells, and one cell of each,
cell_listdui, cell_listp, cell_listr (with an arrow before each of the four
choices) and cell_listl (a slot for the play control and four slots for the
written forms to choose from): the program draws a cell under each row that
holds a term (2 x 6 rows, 2 x 5 on listr and listl), so a page's empty rows
show neither boxes nor arrows. speaker1 and speaker2 (the play control at
rest and lit), marubatu1 (a red hand-drawn circle) and marubatu2 (a red
cross).
The boxes of the controls the program lays on them are the constants below;
study/studylook.h and the study screens use the same numbers.
"""
import math

import common as C
import make_ui as UI

W, H = 780, 600
GRID_X = (26, 402)       # left edges of the two columns
CELL_W = 364
GRID_Y = 104             # top of the first row
ROW_H = {"listdui": 74, "listp": 74, "listr": 88, "listl": 88}
ROWS = {"listdui": 6, "listp": 6, "listr": 5, "listl": 5}
COUNT_BAND = (26, 64, 236, 96)    # 総問題数： [lblCount] 問
COUNT_SLOT = (122, 68, 60, 24)    # lblCount
PAGE_BAND = (592, 64, 766, 96)    # lblCPagenum /N page
CHOICE_X = 152                    # choice labels, relative to the cell
CHOICE_TOP, CHOICE_STEP = 2, 21
NUMBER_W = 38                     # the number tab at the left of a cell
PINYIN_SLOT = (146, 5, 170, 23)   # lblAnswer on the answer list, relative to the cell
# The listening quiz, relative to the cell: the play control and the 2 x 2
# written forms (a 95 x 23 picture inside a 2-pixel frame each).
PLAY_BOX = (44, 8, 40, 34)
LISTEN_CHOICE_X = (148, 256)
LISTEN_CHOICE_Y = (3, 31)
LISTEN_CHOICE_W, LISTEN_CHOICE_H = 99, 27
NOTE_TOP = 51                     # a typed quiz's note and right answer, relative to the cell


def title(a):
    a.text(30, 34, "Kivora", "jp_bold", 34, C.INK, mid="latin")
    kw = a.text_width("Kivora", "jp_bold", 34)
    a.text(30 + kw + 8, 37, "～三級～", "jp_bold", 17, C.VERMILION)


def header_shapes(a):
    a.rect(26, 56, 690, 57.5, (224, 150, 128))
    a.polygon([(358, 52.5), (362.5, 56.75), (358, 61), (353.5, 56.75)], C.VERMILION)
    for (x0, y0, x1, y1) in (COUNT_BAND, PAGE_BAND):
        a.rrect(x0, y0, x1, y1, 15, (255, 255, 255))
        a.rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 14, (253, 247, 250))
    x, y, w, h = COUNT_SLOT
    a.rrect(x - 3, y, x + w + 2, y + h, 5, (236, 230, 252))
    a.rect(x - 3, y + h - 1.5, x + w + 2, y + h, C.LAVENDER_EDGE)


def header_text(a):
    cy = (COUNT_BAND[1] + COUNT_BAND[3]) / 2.0
    a.text(COUNT_SLOT[0] - 6, cy, "総問題数：", "jp_bold", 16, C.INK, anchor="r")
    a.text(COUNT_SLOT[0] + COUNT_SLOT[2] + 6, cy, "問", "jp_bold", 16, C.INK)


def cell(a, x, y, h, kind):
    w = CELL_W
    lay, d = a.layer()
    a.rrect(x + 1, y + 2.5, x + w + 1, y + h - 1.5, 8, (150, 110, 70), d=d)
    a.merge(lay, 0.10)
    a.rrect(x, y + 1, x + w, y + h - 3, 8, C.PAPER_LINE)
    a.rrect(x + 1, y + 2, x + w - 1, y + h - 4, 7, (255, 254, 250))
    # number tab; on the typed quizzes it stops above the line where a
    # graded row's note and right answer go
    tab_bottom = y + NOTE_TOP - 3 if kind == "listp" else y + h - 4
    a.rrect(x + 1, y + 2, x + NUMBER_W, tab_bottom, 7, (252, 236, 228))
    a.rect(x + NUMBER_W - 6, y + 2, x + NUMBER_W, tab_bottom, (252, 236, 228))
    a.rect(x + NUMBER_W, y + 6, x + NUMBER_W + 1, tab_bottom - 4, (240, 206, 192))
    if kind == "listdui":
        # a slot like the main menu's figures, behind the pinyin
        sx, sy, sw, sh = PINYIN_SLOT
        a.rrect(x + sx - 3, y + sy - 1, x + sx + sw + 2, y + sy + sh + 1, 5, (226, 218, 248))
        a.rrect(x + sx - 2, y + sy, x + sx + sw + 1, y + sy + sh, 4, C.WHITE)
        a.rect(x + sx - 3, y + sy + sh - 0.5, x + sx + sw + 2, y + sy + sh + 1, C.LAVENDER_EDGE)
    if kind == "listr":
        for j in range(4):
            cy = y + CHOICE_TOP + j * CHOICE_STEP + 10
            a.polygon([(x + CHOICE_X - 10, cy - 4), (x + CHOICE_X - 4, cy), (x + CHOICE_X - 10, cy + 4)],
                      (226, 128, 104))
        a.rect(x + CHOICE_X - 16, y + 8, x + CHOICE_X - 15, y + h - 10, (240, 226, 214))
    if kind == "listl":
        for cx in LISTEN_CHOICE_X:
            for cy in LISTEN_CHOICE_Y:
                a.rrect(x + cx - 1, y + cy - 1, x + cx + LISTEN_CHOICE_W + 1, y + cy + LISTEN_CHOICE_H + 1, 4,
                        (226, 218, 248))
                a.rect(x + cx + 1, y + cy + 1, x + cx + LISTEN_CHOICE_W - 1, y + cy + LISTEN_CHOICE_H - 1, C.WHITE)
        a.rect(x + LISTEN_CHOICE_X[0] - 8, y + 8, x + LISTEN_CHOICE_X[0] - 7, y + h - 10, (240, 226, 214))


def background(kind, scale):
    a = C.Art(W, H, scale)
    UI.paper(a, W, H)
    # The typed quizzes print their hint line where the clouds would be.
    if kind != "listp":
        lay, d = a.layer()
        UI.cloud(a, 470, 30, 8, (246, 222, 210), d=d)
        UI.cloud(a, 520, 44, 6, (246, 222, 210), d=d)
        a.merge(lay)
    header_shapes(a)
    # bottom strip for the buttons at y = 561
    a.rect(15, 553, W, 554, (234, 214, 190))
    C.close_mark(a, UI.EXIT_XY[0], UI.EXIT_XY[1], lit=False)
    a.finish()
    title(a)
    header_text(a)
    return a.img


def speaker(scale, lit):
    """The play control: a speaker and its sound waves on a rounded key."""
    w, h = PLAY_BOX[2], PLAY_BOX[3]
    a = C.Art(w, h, scale)
    edge, face = (C.LAVENDER_LIT_EDGE, C.LAVENDER_LIT) if lit else (C.LAVENDER_EDGE, C.LAVENDER)
    ink = C.WHITE if lit else C.VIOLET_TEXT
    a.rrect(0.5, 0.5, w - 0.5, h - 0.5, 7, edge)
    a.rrect(1.5, 1.5, w - 1.5, h - 1.5, 6, face)
    cy = h / 2.0
    a.rect(8, cy - 4.5, 13, cy + 4.5, ink)
    a.polygon([(12, cy - 4.5), (20, cy - 10), (20, cy + 10), (12, cy + 4.5)], ink)
    for r in (5.5, 10.0):
        a.line(C.ellipse_pts(21, cy, r, r, n=24, a0=-50, a1=50), 2.0, ink)
    return a.finish().img


def cell_picture(kind, scale):
    """One cell at the origin, on a transparent ground."""
    a = C.Art(CELL_W, ROW_H[kind], scale)
    cell(a, 0, 0, ROW_H[kind], kind)
    return a.finish().img


def maru(scale):
    """A red circle drawn in one stroke, its ends overlapping a little."""
    a = C.Art(60, 60, scale)
    pts = []
    n = 90
    for i in range(n + 1):
        t = math.radians(-120 + 385 * i / n)
        # the radius breathes a little, as a hand's does
        r = 23.5 + 1.4 * math.sin(3 * t + 0.6) + 0.8 * (i / n)
        pts.append((30 + r * math.cos(t) * 1.04, 30.5 + r * math.sin(t) * 0.97))
    a.line(pts, 4.2, (222, 34, 30, 235))
    return a.finish().img


def batsu(scale):
    a = C.Art(60, 60, scale)
    red = (222, 34, 30, 235)
    a.line(C.bezier((12, 11), (28, 27), (48, 49)), 4.4, red)
    a.line(C.bezier((47, 12), (31, 29), (13, 48)), 4.4, red)
    return a.finish().img


def main():
    for kind in ("listdui", "listp", "listr", "listl"):
        C.both_scales("ui/%s.png" % kind, lambda s, k=kind: UI.quantise(background(k, s)))
        C.both_scales("ui/cell_%s.png" % kind, lambda s, k=kind: cell_picture(k, s))
    C.both_scales("ui/speaker1.png", lambda s: speaker(s, False))
    C.both_scales("ui/speaker2.png", lambda s: speaker(s, True))
    C.both_scales("ui/marubatu1.png", maru)
    C.both_scales("ui/marubatu2.png", batsu)


if __name__ == "__main__":
    main()
