#!/usr/bin/python3
"""Draws the brand images in assets/brands: for every brand a square mark ({key}_mark.png) and a
wide typographic logo ({key}_logo.png), in the brand teal with the packaged display face.

Needs Debian's python3-pil. Run from anywhere: /usr/bin/python3 scripts/make_brand_images.py
The output is committed; run again only when the look of the brand images changes.
"""
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parent.parent
FONT = ROOT / "assets/fonts/BricolageGrotesque_800ExtraBold.ttf"
OUT = ROOT / "assets/brands"

BRANDS = [("solvina", "Solvinaro"), ("brekka", "Brekkaro"), ("cendra", "Cendraro"),
          ("dumola", "Dumolaro")]

TEAL_LIGHT = (0x07, 0x92, 0xAB)
TEAL_DEEP = (0x05, 0x67, 0x7A)
WHITE = (255, 255, 255, 255)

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
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, big - 1, big - 1), radius=big * 0.24, fill=255)
    img = gradient_square(big)
    img.putalpha(shape)
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(str(FONT), int(big * 0.62))
    left, top, right, bottom = draw.textbbox((0, 0), initial, font=font)
    draw.text(((big - (right - left)) / 2 - left, (big - (bottom - top)) / 2 - top - big * 0.02),
              initial, font=font, fill=WHITE)
    # A small tick in the corner: practice that pays off.
    r = big * 0.075
    cx, cy = big * 0.77, big * 0.25
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(0xFC, 0xD3, 0x4D, 255))
    return img.resize((size, size), Image.LANCZOS)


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
    for key, name in BRANDS:
        mark(512, name[0]).save(OUT / f"{key}_mark.png", optimize=True)
        logo(128, name).save(OUT / f"{key}_logo.png", optimize=True)


if __name__ == "__main__":
    main()
