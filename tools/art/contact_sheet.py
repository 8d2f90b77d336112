#!/usr/bin/python3
"""Contact sheets of the generated pictures, for looking at them; /tmp only.

  contact_sheet.py ui       every UI picture (1x and @2x) on a checkerboard
  contact_sheet.py zoom     the small UI pictures enlarged 4x, pixels visible
  contact_sheet.py preview  menu, help and about with the program's controls
                           laid over them (hover pictures, mascot, numbers)
  contact_sheet.py terms    term pictures, 1x, in pages of 200
  contact_sheet.py chars    kanji pictures, 1x, in pages of 120
  contact_sheet.py terms2x / chars2x   the same from the @2x files
Sheets go to /tmp/kivora_sheets/ (or the folder given with -o); --src reads
pictures from another folder than assets/images.
"""
import argparse
import glob
import os
import re

import common as C
from PIL import Image, ImageDraw

SMALL = ["btn1", "btn2", "btn3", "btn4", "btn6", "btn7", "btn8", "hand"]


def checker(w, h, cell=8):
    im = Image.new("RGBA", (w, h), (236, 236, 236, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, 2 * cell):
            d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(210, 210, 210, 255))
    return im


def label_font():
    return C.font("jp", 12)


def flow(items, max_w, pad=10, label_h=16):
    """Place (name, image) pairs in rows; returns the sheet."""
    rows, row, x, row_h = [], [], pad, 0
    for name, im in items:
        w, h = im.size
        if row and x + w + pad > max_w:
            rows.append((row, row_h))
            row, x, row_h = [], pad, 0
        row.append((x, name, im))
        x += max(w, 60) + pad
        row_h = max(row_h, h + label_h)
    if row:
        rows.append((row, row_h))
    height = pad + sum(h + pad for _, h in rows)
    width = max_w
    sheet = Image.new("RGBA", (width, height), (200, 200, 204, 255))
    d = ImageDraw.Draw(sheet)
    y = pad
    for row, row_h in rows:
        for x, name, im in row:
            d.text((x, y), name, font=label_font(), fill=(0, 0, 0))
            bg = checker(*im.size)
            bg.alpha_composite(im.convert("RGBA"))
            sheet.paste(bg, (x, y + label_h))
        y += row_h + pad
    return sheet


def natural_key(path):
    m = re.search(r"(\d+)(@2x)?\.png$", path)
    return (os.path.dirname(path), int(m.group(1)) if m else 0, path)


def ui_items(two_x):
    files = sorted(glob.glob(os.path.join(C.OUT, "ui", "*.png")))
    return [(os.path.basename(f), Image.open(f)) for f in files if ("@2x" in f) == two_x]


def preview(outdir):
    """The backgrounds as the program shows them, to check registration."""
    import make_ui as U
    ui = os.path.join(C.OUT, "ui")
    written = []
    for suffix, f in (("", 1), ("@2x", 2)):
        def img(name):
            return Image.open(os.path.join(ui, name + suffix + ".png")).convert("RGBA")
        for variant in range(1, 5):
            im = img("toc")
            # hover picture i over its painted button, with mascot `variant`
            _, x, y, w, h = U.MENU[variant - 1]
            im.alpha_composite(img("contents%d" % variant), (x * f, y * f))
            if variant == 4:
                im.alpha_composite(img("contents6"), (U.MENU[5][1] * f, U.MENU[5][2] * f))
                im.alpha_composite(img("btn6"), (U.EXIT_XY[0] * f, U.EXIT_XY[1] * f))
                im.alpha_composite(img("btn8"), (U.HELP_BOX[0] * f, U.HELP_BOX[1] * f))
            else:
                im.alpha_composite(img("btn7"), (U.HELP_BOX[0] * f, U.HELP_BOX[1] * f))
            pd = img("panda%d" % variant)
            bx, by, bw, bh = U.PANDA_BOX
            im.alpha_composite(pd, ((bx * f + (bw * f - pd.size[0]) // 2), (by + bh) * f - pd.size[1]))
            d = ImageDraw.Draw(im)
            fnt = C.font("ipagp", 16 * f)
            for (lx, ly, lw, lh), num in ((U.MOURA_P, "100"), (U.MOURA_R, "7")):
                d.text(((lx + lw) * f, (ly + lh / 2) * f), num, font=fnt, fill=(0, 0, 0), anchor="rm",
                       stroke_width=0)
            p = os.path.join(outdir, "preview_toc%d%s.png" % (variant, suffix))
            im.save(p)
            written.append(p)
        im = img("help")
        for i, x in enumerate((40, 201, 362)):
            im.alpha_composite(img("btn3" if i == 0 else "btn1"), (x * f, 378 * f))
        d = ImageDraw.Draw(im)
        d.rectangle([110 * f, 16 * f, 430 * f - 1, 56 * f - 1], outline=(0, 160, 0))
        d.rectangle([40 * f, 78 * f, 500 * f - 1, 358 * f - 1], outline=(0, 160, 0))
        d.text((270 * f, 36 * f), "ヘルプ目次", font=C.font("ipagp", 21 * f), fill=(0, 0, 0), anchor="mm")
        p = os.path.join(outdir, "preview_help%s.png" % suffix)
        im.save(p)
        written.append(p)
        im = img("about")
        d = ImageDraw.Draw(im)
        d.rectangle([60 * f, 310 * f, 380 * f - 1, 540 * f - 1], outline=(0, 160, 0))
        d.rectangle([420 * f, 310 * f, 740 * f - 1, 540 * f - 1], outline=(0, 160, 0))
        p = os.path.join(outdir, "preview_about%s.png" % suffix)
        im.save(p)
        written.append(p)
    return written


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("what", choices=["ui", "zoom", "preview", "terms", "chars", "terms2x", "chars2x"])
    ap.add_argument("-o", default="/tmp/kivora_sheets")
    ap.add_argument("--src", default=C.OUT, help="picture folder (default assets/images)")
    args = ap.parse_args()
    C.OUT = args.src
    os.makedirs(args.o, exist_ok=True)
    written = []
    if args.what == "ui":
        for two_x in (False, True):
            items = ui_items(two_x)
            backgrounds = ("toc", "about", "help", "splash")
            big = [it for it in items if it[0].split(".")[0].split("@")[0] in backgrounds]
            small = [it for it in items if it not in big]
            tag = "2x" if two_x else "1x"
            for i, (name, im) in enumerate(big):
                p = os.path.join(args.o, f"ui_{tag}_{name}")
                flow([(name, im)], im.size[0] + 20).save(p)
                written.append(p)
            p = os.path.join(args.o, f"ui_{tag}_small.png")
            flow(small, 1000 if not two_x else 1400).save(p)
            written.append(p)
    elif args.what == "preview":
        written += preview(args.o)
    elif args.what == "zoom":
        items = []
        for name in SMALL:
            for suf in ("", "@2x"):
                im = Image.open(os.path.join(C.OUT, "ui", name + suf + ".png")).convert("RGBA")
                f = 4 if not suf else 2
                items.append((name + suf, im.resize((im.size[0] * f, im.size[1] * f), Image.NEAREST)))
        p = os.path.join(args.o, "zoom.png")
        flow(items, 1300).save(p)
        written.append(p)
    else:
        sub = "terms" if args.what.startswith("terms") else "chars"
        suffix = "@2x" if args.what.endswith("2x") else ""
        if sub == "terms":
            files = glob.glob(os.path.join(C.OUT, "terms", "*.png"))
        else:
            files = glob.glob(os.path.join(C.OUT, "chars[123]", "*.png"))
        files = [f for f in files if f.endswith(suffix + ".png") and (suffix or "@2x" not in f)]
        files.sort(key=natural_key)
        per = (200 if sub == "terms" else 120) // (4 if suffix else 1)
        for page in range(0, len(files), per):
            chunk = files[page:page + per]
            items = []
            for f in chunk:
                rel = os.path.relpath(f, C.OUT).replace(".png", "")
                items.append((rel, Image.open(f)))
            p = os.path.join(args.o, f"{args.what}_{page // per + 1:02d}.png")
            flow(items, 1400, pad=6, label_h=14).save(p)
            written.append(p)
    for p in written:
        print(p)


if __name__ == "__main__":
    main()
