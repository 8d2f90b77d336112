"""Shared drawing kit for the art scripts.

Shapes are drawn at SS times the output size and box-reduced, which gives
clean anti-aliased edges; text is drawn at the output size so FreeType's
hinting keeps small Japanese text crisp.  All coordinates are given in 1x
pixels and scaled by the art's `scale` (1, or 2 for the @2x twin).
"""
import math
import os
import sys


def _need_pil():
    # The Debian Pillow lives with the system interpreter; a pyenv or venv
    # python on PATH may not see it.
    try:
        import PIL  # noqa: F401
    except ImportError:
        syspy = "/usr/bin/python3"
        if os.path.exists(syspy) and os.path.realpath(sys.executable) != os.path.realpath(syspy):
            os.execv(syspy, [syspy] + sys.argv)
        raise


_need_pil()

from PIL import Image, ImageDraw, ImageFilter, ImageFont  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "images")
# Pictures a desktop reads from disk (the installed icons); not embedded.
DESKTOP_OUT = os.path.join(ROOT, "packaging", "icons")

SS = 4  # supersampling factor for shapes

# ---------------------------------------------------------------- palette
PAPER = (253, 248, 236)        # warm cream
PAPER_DEEP = (247, 238, 219)
PAPER_LINE = (234, 221, 196)
INK = (46, 38, 52)             # near-black with a violet cast
INK_SOFT = (92, 82, 104)
VERMILION = (214, 69, 44)
VERMILION_DARK = (170, 45, 30)
VERMILION_PALE = (246, 214, 203)
LAVENDER = (231, 225, 250)     # pale lavender pill
LAVENDER_EDGE = (170, 152, 222)
LAVENDER_LIT = (160, 130, 236) # deeper, saturated
LAVENDER_LIT_EDGE = (104, 74, 190)
VIOLET_TEXT = (60, 44, 112)
WHITE = (255, 255, 255)
BAMBOO = (170, 205, 150)
BAMBOO_DEEP = (138, 182, 118)
BAMBOO_PALE = (212, 230, 196)
GOLD = (238, 176, 52)

# ---------------------------------------------------------------- fonts
NOTO = "/usr/share/fonts/opentype/noto/"
FONTS = {
    # key: (file, face index, expected family)
    "jp": (NOTO + "NotoSansCJK-Regular.ttc", 0, "Noto Sans CJK JP"),
    "jp_bold": (NOTO + "NotoSansCJK-Bold.ttc", 0, "Noto Sans CJK JP"),
    "sc_sans": (NOTO + "NotoSansCJK-Regular.ttc", 2, "Noto Sans CJK SC"),
    "sc_sans_bold": (NOTO + "NotoSansCJK-Bold.ttc", 2, "Noto Sans CJK SC"),
    "sc_serif": (NOTO + "NotoSerifCJK-Regular.ttc", 2, "Noto Serif CJK SC"),
    "sc_serif_bold": (NOTO + "NotoSerifCJK-Bold.ttc", 2, "Noto Serif CJK SC"),
    "ipagp": ("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", 0, "IPAPGothic"),
}
_font_cache = {}


def font(key, size):
    """A font by key at a pixel size; the face index is checked by name."""
    k = (key, size)
    if k not in _font_cache:
        path, index, family = FONTS[key]
        f = ImageFont.truetype(path, size, index=index, layout_engine=ImageFont.Layout.RAQM)
        got = f.getname()[0]
        if got != family:
            raise SystemExit(f"{path} face {index} is {got!r}, expected {family!r}")
        _font_cache[k] = f
    return _font_cache[k]


def cjk_mid(f):
    """Offset from the baseline up to the visual middle of CJK text."""
    top, bottom = f.getbbox("国", anchor="ls")[1::2]
    return -(top + bottom) / 2.0


def latin_mid(f):
    top, bottom = f.getbbox("H", anchor="ls")[1::2]
    return -(top + bottom) / 2.0


# ---------------------------------------------------------------- geometry
def ellipse_pts(cx, cy, rx, ry, angle=0.0, n=72, a0=0.0, a1=360.0):
    """Points of a (rotated) ellipse or elliptic arc; angles in degrees."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for i in range(n + 1):
        t = math.radians(a0 + (a1 - a0) * i / n)
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def star_pts(cx, cy, r_out, r_in, n=4, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        t = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def bezier(p0, p1, p2, p3=None, n=24):
    """Quadratic (3 points) or cubic (4 points) Bezier as a polyline."""
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        if p3 is None:
            x = u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0]
            y = u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]
        else:
            x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
            y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
        pts.append((x, y))
    return pts


def rgba(c, a=255):
    return (c[0], c[1], c[2], a) if len(c) == 3 else c


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


# ---------------------------------------------------------------- canvas
class Art:
    """One picture at one scale: shapes on a supersampled canvas, then text."""

    def __init__(self, w, h, scale=1, bg=None):
        self.w, self.h, self.scale = w, h, scale
        self.k = scale * SS
        fill = rgba(bg) if bg is not None else (0, 0, 0, 0)
        self.big = Image.new("RGBA", (w * self.k, h * self.k), fill)
        self.d = ImageDraw.Draw(self.big)
        self.img = None

    @classmethod
    def from_region(cls, other, x, y, w, h):
        """A new art over a copy of other's shapes in the 1x box (x, y, w, h)."""
        a = cls(w, h, other.scale)
        k = other.k
        a.big = other.big.crop((x * k, y * k, (x + w) * k, (y + h) * k))
        a.d = ImageDraw.Draw(a.big)
        return a

    def copy(self):
        a = Art.from_region(self, 0, 0, self.w, self.h)
        return a

    # -- supersampled shapes (1x coordinates)
    def P(self, v):
        return v * self.k

    def pts(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    def box(self, x0, y0, x1, y1):
        return [x0 * self.k, y0 * self.k, x1 * self.k - 1, y1 * self.k - 1]

    def layer(self):
        """A fresh transparent layer and its draw, to be merged with `merge`."""
        lay = Image.new("RGBA", self.big.size, (0, 0, 0, 0))
        return lay, ImageDraw.Draw(lay)

    def merge(self, lay, opacity=1.0):
        if opacity < 1.0:
            a = lay.getchannel("A").point(lambda v: int(v * opacity + 0.5))
            lay.putalpha(a)
        self.big.alpha_composite(lay)

    def rect(self, x0, y0, x1, y1, fill, d=None):
        (d or self.d).rectangle(self.box(x0, y0, x1, y1), fill=rgba(fill))

    def rrect(self, x0, y0, x1, y1, r, fill, d=None):
        (d or self.d).rounded_rectangle(self.box(x0, y0, x1, y1), radius=r * self.k, fill=rgba(fill))

    def ellipse(self, cx, cy, rx, ry, fill, angle=0.0, d=None):
        if angle == 0.0:
            (d or self.d).ellipse([(cx - rx) * self.k, (cy - ry) * self.k,
                                   (cx + rx) * self.k - 1, (cy + ry) * self.k - 1], fill=rgba(fill))
        else:
            n = max(48, int(max(rx, ry) * self.k / 2))
            (d or self.d).polygon(self.pts(ellipse_pts(cx, cy, rx, ry, angle, n)), fill=rgba(fill))

    def grad_rrect(self, x0, y0, x1, y1, r, c_top, c_bottom):
        """A rounded rectangle filled with a vertical gradient."""
        k = self.k
        X0, Y0, X1, Y1 = int(round(x0 * k)), int(round(y0 * k)), int(round(x1 * k)), int(round(y1 * k))
        w, h = X1 - X0, Y1 - Y0
        grad = Image.new("RGBA", (1, h))
        for i in range(h):
            grad.putpixel((0, i), rgba(mix(c_top, c_bottom, i / max(1, h - 1))))
        grad = grad.resize((w, h))
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=r * k, fill=255)
        self.big.paste(grad, (X0, Y0), mask)

    def polygon(self, pts, fill, d=None):
        (d or self.d).polygon(self.pts(pts), fill=rgba(fill))

    def line(self, pts, width, fill, d=None, round_caps=True):
        """A polyline of the given 1x width with round joints and caps."""
        dd = d or self.d
        w = width * self.k
        p = self.pts(pts)
        dd.line(p, fill=rgba(fill), width=max(1, int(round(w))), joint="curve")
        if round_caps:
            r = w / 2.0
            for x, y in (p[0], p[-1]):
                dd.ellipse([x - r, y - r, x + r, y + r], fill=rgba(fill))

    def capsule(self, p0, p1, r, fill, d=None):
        self.line([p0, p1], 2 * r, fill, d=d)

    def finish(self):
        """Downsample the shapes; text may be drawn afterwards."""
        self.img = self.big.convert("RGBa").reduce(SS).convert("RGBA")
        return self

    # -- text at output resolution (1x coordinates, size in 1x pixels)
    def _font(self, key, size):
        return font(key, int(round(size * self.scale)))

    def text_width(self, s, key, size):
        return self._font(key, size).getlength(s) / self.scale

    def text(self, x, y, s, key, size, fill, anchor="l", mid="cjk", halo=None, halo_w=1.5):
        """Draw s with its visual middle on y.  anchor: l, m (centre) or r on x."""
        assert self.img is not None, "finish() before text"
        f = self._font(key, size)
        X, Y = x * self.scale, y * self.scale
        off = cjk_mid(f) if mid == "cjk" else latin_mid(f)
        width = f.getlength(s)
        x0 = {"l": X, "m": X - width / 2.0, "r": X - width}[anchor]
        base = Y + off
        mask = Image.new("L", self.img.size, 0)
        md = ImageDraw.Draw(mask)
        # Whole-pixel origin keeps the hinted outlines on the pixel grid.
        org = (int(round(x0)), int(round(base)))
        md.text(org, s, font=f, fill=255, anchor="ls")
        if halo is not None:
            hm = mask.filter(ImageFilter.MaxFilter(3))
            if halo_w > 1.5:
                hm = hm.filter(ImageFilter.MaxFilter(3))
            hm = hm.filter(ImageFilter.GaussianBlur(0.6 * self.scale))
            self._paint(hm, halo)
        self._paint(mask, fill)

    def _paint(self, mask, colour):
        colour = rgba(colour)
        lay = Image.new("RGBA", self.img.size, colour[:3] + (0,))
        if colour[3] < 255:
            mask = mask.point(lambda v: v * colour[3] // 255)
        lay.putalpha(mask)
        self.img.alpha_composite(lay)


# ---------------------------------------------------------------- output
def out_path(rel):
    p = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def save(img, rel, colors=None, out=OUT):
    """Write a PNG with no metadata; optionally palette-quantised.

    Opaque pictures are saved as RGB, transparent ones keep their alpha.
    """
    if img.mode == "RGBA" and img.getchannel("A").getextrema()[0] == 255:
        img = img.convert("RGB")
    if colors:
        if img.mode == "RGBA":
            img = img.quantize(colors, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        else:
            img = img.quantize(colors, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)


def both_scales(rel, draw, colors=None):
    """Render draw(scale) at 1x and 2x and save name.png / name@2x.png."""
    stem, ext = os.path.splitext(rel)
    for scale, suffix in ((1, ""), (2, "@2x")):
        img = draw(scale)
        save(img, stem + suffix + ext, colors)


# ---------------------------------------------------------------- shared marks
def close_mark(art, x, y, lit):
    """The square close mark in the 29x30 cell at (x, y): lit or at rest."""
    if lit:
        edge, face, face_hi, cross = VERMILION_DARK, VERMILION, (232, 104, 78), WHITE
    else:
        edge, face, face_hi, cross = (222, 170, 156), (250, 230, 222), (254, 242, 236), (196, 92, 70)
    art.rrect(x + 0.5, y + 0.5, x + 28.5, y + 29.5, 6, edge)
    art.grad_rrect(x + 1.6, y + 1.6, x + 27.4, y + 28.4, 5, face_hi, face)
    cx, cy, r = x + 14.5, y + 15.0, 6.2
    art.line([(cx - r, cy - r), (cx + r, cy + r)], 3.0, cross)
    art.line([(cx - r, cy + r), (cx + r, cy - r)], 3.0, cross)
