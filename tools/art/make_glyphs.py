#!/usr/bin/python3
"""Pictures of the Chinese written forms, from the content tables.

  terms/N.png           95x23, term N's `written` column of terms.tsv
  chars1/N.png          134x133, kanji N        (keys 1..250)
  chars2/N.png          kanji N + 250           (keys 251..500)
  chars3/N.png          kanji N + 500           (keys 501..582)
each with its @2x twin drawn at double size.  The written forms are set in
Noto Sans CJK SC (terms) and Noto Serif CJK SC (kanji), so they come out in
mainland shapes.

  make_glyphs.py [--content DIR] [--out DIR] [--any-count] [--only terms|chars]
"""
import argparse
import csv
import os
import sys

import common as C
from PIL import Image, ImageDraw

TERM_SIZE = (95, 23)
CHAR_SIZE = (134, 133)
TERM_COUNT, CHAR_COUNT = 517, 582

TERM_PAPER = (255, 254, 250)
TERM_INK = (28, 24, 32)
CHAR_PAPER = (255, 252, 244)
CHAR_INK = (24, 20, 28)
FRAME = (222, 140, 118)
GUIDE = (240, 196, 180)

TERM_FONT = "sc_sans"
CHAR_FONT = "sc_serif"


def read_tsv(path, key, value):
    """Rows of a TAB-separated table with a header line, as {key: value}."""
    out = {}
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE)
        header = next(rows)
        ki, vi = header.index(key), header.index(value)
        for n, row in enumerate(rows, 2):
            if not row or not "".join(row).strip():
                continue
            k = int(row[ki])
            if k in out:
                raise SystemExit(f"{path}:{n}: key {k} twice")
            out[k] = row[vi].strip()
    return out


def check_keys(table, count, what, any_count):
    keys = sorted(table)
    if keys != list(range(1, len(keys) + 1)):
        raise SystemExit(f"{what}: keys are not 1..{len(keys)} without gaps")
    if not any_count and len(keys) != count:
        raise SystemExit(f"{what}: {len(keys)} rows, expected {count}")
    for k, s in table.items():
        if not s:
            raise SystemExit(f"{what}: key {k} has an empty written form")


def check_simplified():
    """Guard against a face index that would give Japanese glyph shapes."""
    for key in (TERM_FONT, CHAR_FONT):
        f = C.font(key, 48)
        jp = C.font("jp", 48)
        for ch in "骨直":
            a = Image.new("L", (64, 64), 0)
            b = Image.new("L", (64, 64), 0)
            ImageDraw.Draw(a).text((8, 52), ch, font=f, fill=255, anchor="ls")
            ImageDraw.Draw(b).text((8, 52), ch, font=jp, fill=255, anchor="ls")
            if a.tobytes() == b.tobytes():
                raise SystemExit(f"{key} draws {ch} like the JP face; wrong face index?")


def fit_size(text, key, box_w, box_h):
    """Largest pixel size whose em boxes fit, and whose ink really fits."""
    size = box_h
    while size > 6:
        f = C.font(key, size)
        if f.getlength(text) <= box_w:
            l, t, r, b = f.getbbox(text, anchor="ls")
            if r - l <= box_w and b - t <= box_h + 1:
                return size
        size -= 1
    raise SystemExit(f"cannot fit {text!r}")


def draw_text(img, text, key, size, ink):
    """Centre text on img by its advance and by the middle of 国's ink."""
    W, H = img.size
    f = C.font(key, size)
    x = int(round((W - f.getlength(text)) / 2.0))
    y = int(round(H / 2.0 + C.cjk_mid(f)))
    d = ImageDraw.Draw(img)
    d.text((x, y), text, font=f, fill=ink, anchor="ls")
    l, t, r, b = d.textbbox((x, y), text, font=f, anchor="ls")
    if l < 0 or t < 0 or r > W or b > H:
        raise SystemExit(f"{text!r} would be clipped at {size}px")


def term_picture(text, scale):
    W, H = TERM_SIZE[0] * scale, TERM_SIZE[1] * scale
    img = Image.new("RGB", (W, H), TERM_PAPER)
    # same size for every term, smaller only where a long form needs it
    size = min(20 * scale, fit_size(text, TERM_FONT, W - 6 * scale, H - 2 * scale))
    draw_text(img, text, TERM_FONT, size, TERM_INK)
    return img


def practice_square(scale):
    """The writing-practice grid: a frame with dashed middle lines."""
    W, H = CHAR_SIZE[0] * scale, CHAR_SIZE[1] * scale
    img = Image.new("RGB", (W, H), CHAR_PAPER)
    d = ImageDraw.Draw(img)
    m = 4 * scale
    x0, y0, x1, y1 = m, m, W - 1 - m, H - 1 - m
    cx, cy = W // 2, H // 2
    dash, gap = 4 * scale, 3 * scale
    for i in range(x0 + 2 * scale, x1 - scale, dash + gap):
        d.line([(i, cy), (min(i + dash - 1, x1 - 2 * scale), cy)], fill=GUIDE, width=scale)
    for i in range(y0 + 2 * scale, y1 - scale, dash + gap):
        d.line([(cx, i), (cx, min(i + dash - 1, y1 - 2 * scale))], fill=GUIDE, width=scale)
    d.rectangle([x0, y0, x1, y1], outline=FRAME, width=scale)
    return img


def char_picture(ch, scale, grid):
    img = grid.copy()
    size = 100 * scale
    draw_text(img, ch, CHAR_FONT, size, CHAR_INK)
    return img


def char_path(ckey):
    if ckey <= 250:
        return "chars1/%d" % ckey
    if ckey <= 500:
        return "chars2/%d" % (ckey - 250)
    return "chars3/%d" % (ckey - 500)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--content", default=os.path.join(C.ROOT, "assets", "content"))
    ap.add_argument("--out", default=C.OUT)
    ap.add_argument("--any-count", action="store_true", help="accept a partial table (for trials)")
    ap.add_argument("--only", choices=["terms", "chars"], help="make one of the two sets")
    args = ap.parse_args(argv)
    C.OUT = args.out

    do_terms, do_chars = args.only in (None, "terms"), args.only in (None, "chars")
    terms, chars = {}, {}
    if do_terms:
        terms = read_tsv(os.path.join(args.content, "terms.tsv"), "tkey", "written")
        check_keys(terms, TERM_COUNT, "terms.tsv", args.any_count)
    if do_chars:
        chars = read_tsv(os.path.join(args.content, "kanji.tsv"), "ckey", "char")
        check_keys(chars, CHAR_COUNT, "kanji.tsv", args.any_count)
        for k, ch in chars.items():
            if len(ch) != 1:
                raise SystemExit(f"kanji.tsv: key {k} is {ch!r}, not one character")
    check_simplified()

    for tkey, text in sorted(terms.items()):
        for scale, suf in ((1, ""), (2, "@2x")):
            C.save(term_picture(text, scale), "terms/%d%s.png" % (tkey, suf), colors=16)
    grids = {1: practice_square(1), 2: practice_square(2)}
    for ckey, ch in sorted(chars.items()):
        for scale, suf in ((1, ""), (2, "@2x")):
            C.save(char_picture(ch, scale, grids[scale]), char_path(ckey) + suf + ".png", colors=32)
    print(f"{len(terms)} term pictures, {len(chars)} kanji pictures in {C.OUT}", file=sys.stderr)


if __name__ == "__main__":
    main()
