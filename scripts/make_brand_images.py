#!/usr/bin/python3
"""Draws the brand images in assets/brands: for every brand a square mark ({key}_mark.png) and a
wide typographic logo ({key}_logo.png), in the brand teal with the packaged display face; and the
brand's desktop icon in assets/brands/icons: the same mark as a scalable {key}.svg (the letter as
an outline, so no font is needed to show it) and as {key}_{size}.png for the sizes of the icon
theme below 512 (the 512 one is the mark itself).

Needs Debian's python3-pil and python3-fonttools. Run from anywhere:
/usr/bin/python3 scripts/make_brand_images.py
The output is committed; run again only when the look of the brand images changes.
"""
from pathlib import Path

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parent.parent
FONT = ROOT / "assets/fonts/BricolageGrotesque_800ExtraBold.ttf"
OUT = ROOT / "assets/brands"
ICONS = OUT / "icons"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]

BRANDS = [("solvina", "Solvinaro"), ("brekka", "Brekkaro"), ("cendra", "Cendraro"),
          ("dumola", "Dumolaro")]

TEAL_LIGHT = (0x07, 0x92, 0xAB)
TEAL_DEEP = (0x05, 0x67, 0x7A)
WHITE = (255, 255, 255, 255)
TICK = (0xFC, 0xD3, 0x4D)

# The mark's proportions, shared by the bitmap and the scalable drawing.
CORNER = 0.24
LETTER = 0.62
LETTER_RISE = 0.02
TICK_RADIUS, TICK_X, TICK_Y = 0.075, 0.77, 0.25

SCALE = 4  # drawn large and scaled down for smooth edges


def gradient_square(size):
    """A square with a diagonal gradient from the light to the deep teal."""
    img = Image.new("RGBA", (size, size))
    px = img.load()
    for y in range(size):
        for x in range(size):
            t = (x + y) / (2 * (size - 1))
            px[x, y] = tuple(round(a + (b - a) * t) for a, b in zip(TEAL_LIGHT, TEAL_DEEP)) + (255,)
    return img


def mark(size, initial):
    big = size * SCALE
    shape = Image.new("L", (big, big), 0)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, big - 1, big - 1), radius=big * CORNER, fill=255)
    img = gradient_square(big)
    img.putalpha(shape)
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(str(FONT), int(big * LETTER))
    left, top, right, bottom = draw.textbbox((0, 0), initial, font=font)
    draw.text(((big - (right - left)) / 2 - left,
               (big - (bottom - top)) / 2 - top - big * LETTER_RISE),
              initial, font=font, fill=WHITE)
    # A small tick in the corner: practice that pays off.
    r = big * TICK_RADIUS
    cx, cy = big * TICK_X, big * TICK_Y
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=TICK + (255,))
    return img.resize((size, size), Image.LANCZOS)


def hex_colour(rgb):
    return "#" + "".join(f"{c:02x}" for c in rgb)


def mark_svg(initial):
    """The mark as a 512-unit SVG: the same square, gradient, letter and tick as mark()."""
    size = 512
    font = TTFont(str(FONT))
    glyphs = font.getGlyphSet()
    glyph = glyphs[font.getBestCmap()[ord(initial)]]
    bounds = BoundsPen(glyphs)
    glyph.draw(bounds)
    x_min, y_min, x_max, y_max = bounds.bounds
    outline = SVGPathPen(glyphs)
    glyph.draw(outline)
    # The letter's ink is centred (and raised a little), as mark() places it.
    scale = int(size * LETTER) / font["head"].unitsPerEm
    tx = size / 2 - scale * (x_min + x_max) / 2
    ty = size / 2 - size * LETTER_RISE + scale * (y_min + y_max) / 2
    r = size * TICK_RADIUS
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" \
viewBox="0 0 {size} {size}">
  <defs>
    <linearGradient id="teal" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="{hex_colour(TEAL_LIGHT)}"/>
      <stop offset="1" stop-color="{hex_colour(TEAL_DEEP)}"/>
    </linearGradient>
  </defs>
  <rect width="{size}" height="{size}" rx="{size * CORNER:g}" fill="url(#teal)"/>
  <path transform="translate({tx:.2f} {ty:.2f}) scale({scale:g} {-scale:g})" fill="#ffffff" \
d="{outline.getCommands()}"/>
  <circle cx="{size * TICK_X:g}" cy="{size * TICK_Y:g}" r="{r:g}" fill="{hex_colour(TICK)}"/>
</svg>
"""


def logo(height, name):
    big_h = height * SCALE
    font = ImageFont.truetype(str(FONT), int(big_h * 0.72))
    probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    left, top, right, bottom = probe.textbbox((0, 0), name, font=font)
    gap = big_h * 0.22
    width = int(big_h + gap + (right - left) + big_h * 0.05)
    img = Image.new("RGBA", (width, big_h), (0, 0, 0, 0))
    img.alpha_composite(mark(big_h, name[0]), (0, 0))
    draw = ImageDraw.Draw(img)
    draw.text((big_h + gap - left, (big_h - (bottom - top)) / 2 - top), name, font=font,
              fill=TEAL_DEEP + (255,))
    return img.resize((width // SCALE, height), Image.LANCZOS)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    ICONS.mkdir(parents=True, exist_ok=True)
    for key, name in BRANDS:
        mark(512, name[0]).save(OUT / f"{key}_mark.png", optimize=True)
        logo(128, name).save(OUT / f"{key}_logo.png", optimize=True)
        for size in ICON_SIZES:
            mark(size, name[0]).save(ICONS / f"{key}_{size}.png", optimize=True)
        (ICONS / f"{key}.svg").write_text(mark_svg(name[0]), encoding="utf-8")


if __name__ == "__main__":
    main()
