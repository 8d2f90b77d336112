#!/usr/bin/python3
"""Button pictures btn1..btn8 and the hand cursor, in assets/images/ui/."""
import common as C


def pill(scale, lit, point_right):
    """138x29 pill; a triangle at the left end pointing right, or the mirror."""
    a = C.Art(138, 29, scale)
    if lit:
        edge, top, bottom, mark = C.LAVENDER_LIT_EDGE, (184, 160, 246), C.LAVENDER_LIT, C.WHITE
    else:
        edge, top, bottom, mark = C.LAVENDER_EDGE, (243, 240, 253), C.LAVENDER, (124, 102, 200)
    a.rrect(0.5, 0.5, 137.5, 28.5, 14, edge)
    a.grad_rrect(1.7, 1.7, 136.3, 27.3, 12.8, top, bottom)
    # soft gloss along the upper edge
    lay, d = a.layer()
    a.rrect(8, 3, 130, 10, 3.5, C.WHITE, d=d)
    a.merge(lay, 0.35 if lit else 0.55)
    cy = 14.5
    if point_right:
        x0 = 11.0
        a.polygon([(x0, cy - 5.5), (x0 + 8.5, cy), (x0, cy + 5.5)], mark)
    else:
        x0 = 127.0
        a.polygon([(x0, cy - 5.5), (x0 - 8.5, cy), (x0, cy + 5.5)], mark)
    return a.finish().img


def banner(scale):
    """233x79 ribbon with swallowtail ends; shown by no screen."""
    a = C.Art(233, 79, scale)
    # tails
    for sx in (1, -1):
        cx = 116.5
        x_out, x_in = cx - sx * 115.5, cx - sx * 92
        a.polygon([(x_in, 26), (x_out, 26), (x_out + sx * 12, 45), (x_out, 64), (x_in, 64)], C.VERMILION_DARK)
    a.rrect(14, 12, 219, 60, 6, C.VERMILION_DARK)
    a.grad_rrect(15.5, 13.5, 217.5, 58.5, 5, (228, 96, 70), C.VERMILION)
    a.rrect(20, 18, 213, 54, 3, (236, 150, 120))
    a.rrect(21.2, 19.2, 211.8, 52.8, 2.5, C.VERMILION)
    a.finish()
    a.text(116.5, 36, "Kivora ～三級～", "jp_bold", 22, C.WHITE, anchor="m")
    return a.img


def square_button(scale, lit, h=29):
    """The 29x29 question mark, at rest or lit."""
    a = C.Art(29, h, scale)
    if lit:
        edge, top, bottom, glyph = C.LAVENDER_LIT_EDGE, (184, 160, 246), C.LAVENDER_LIT, C.WHITE
    else:
        edge, top, bottom, glyph = C.LAVENDER_EDGE, (246, 243, 254), C.LAVENDER, (96, 72, 178)
    a.rrect(0.5, 0.5, 28.5, h - 0.5, 6, edge)
    a.grad_rrect(1.6, 1.6, 27.4, h - 1.6, 5, top, bottom)
    a.finish()
    a.text(14.5, h / 2.0, "?", "jp_bold", 20, glyph, anchor="m", mid="latin")
    return a.img


def close_lit(scale):
    a = C.Art(29, 30, scale)
    C.close_mark(a, 0, 0, lit=True)
    return a.finish().img


def hand(scale):
    """32x32 pointing hand: white with a black outline, fingertip at (12, 1)."""
    from PIL import ImageFilter
    a = C.Art(32, 32, scale)
    lay, d = a.layer()
    black = (0, 0, 0)
    # index finger: its rounded tip touches row 1 and is centred on column 12
    a.rrect(10, 1, 15, 18, 2.5, black, d=d)
    # curled fingers, each a knuckle bump on the back of the hand
    a.rrect(14, 11, 19, 21, 2.5, black, d=d)
    a.rrect(18, 12, 23, 22, 2.5, black, d=d)
    a.rrect(22, 13, 27, 23, 2.5, black, d=d)
    # palm and wrist
    a.polygon([(10, 15), (27, 17), (27, 24), (24.5, 30.75), (12, 30.75), (10, 27)], black, d=d)
    a.rrect(10, 15, 27, 26, 4, black, d=d)
    # thumb, folded in from the left
    a.capsule((5, 18), (11, 25), 2.8, black, d=d)
    mask = lay.getchannel("A")
    # outline of one output pixel: erode the silhouette by that much
    k = a.k
    inner = mask.filter(ImageFilter.MinFilter(2 * k + 1))
    white = C.Image.new("RGBA", a.big.size, (255, 255, 255, 255))
    a.big.paste((0, 0, 0, 255), (0, 0), mask)
    a.big.paste(white, (0, 0), inner)
    # creases between the curled fingers and along the finger's base
    for x, y0, y1 in ((14, 12, 19), (18, 13, 20), (22, 14, 20.5)):
        a.rect(x, y0, x + 1, y1, black)
    return a.finish().img


def main():
    C.both_scales("ui/btn1.png", lambda s: pill(s, False, True))
    C.both_scales("ui/btn2.png", lambda s: pill(s, True, True))
    C.both_scales("ui/btn3.png", lambda s: pill(s, False, False))
    C.both_scales("ui/btn4.png", lambda s: pill(s, True, False))
    C.both_scales("ui/btn5.png", banner)
    C.both_scales("ui/btn6.png", close_lit)
    C.both_scales("ui/btn7.png", lambda s: square_button(s, False))
    C.both_scales("ui/btn8.png", lambda s: square_button(s, True))
    C.both_scales("ui/hand.png", hand)


if __name__ == "__main__":
    main()
