# The installer's 32 x 32 icon "SETUP": a distribution diskette with an arrow
# pointing down into a small cassette, the program it installs.
# Writes resources/icon_setup.png:  python3 resources/draw/setup_icon.py

import os

from canvas import (BLACK, CHARCOAL, DARK_GREEN, DARK_GREY, GREEN, GREY, NAVY,
                    WHITE, Canvas, rgb)
from shapes import cassette

SIZE = 32
HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "..", "icon_setup.png")


def diskette(c, x0, y0, x1, y1):
    """A 3.5-inch diskette: dark body, metal shutter at the top, paper label."""
    c.box(x0, y0, x1, y1, NAVY, BLACK, light=rgb(64, 64, 192), shade=rgb(0, 0, 80))
    # Metal shutter with its window.
    c.box(x0 + 5, y0, x1 - 4, y0 + 6, GREY, BLACK, light=WHITE, shade=DARK_GREY)
    c.rect(x1 - 9, y0 + 2, x1 - 7, y0 + 5, CHARCOAL)
    # Label, with two written lines.
    c.box(x0 + 3, y0 + 9, x1 - 3, y1 - 2, WHITE, DARK_GREY)
    c.hline(x0 + 5, x1 - 6, y0 + 11, DARK_GREY)
    c.hline(x0 + 5, x1 - 9, y0 + 13, DARK_GREY)


def arrow(c, cx, y0, y1):
    """A green arrow pointing down, outlined in black."""
    shaft = [(cx - 2, y0), (cx + 2, y0), (cx + 2, y1 - 5), (cx + 5, y1 - 5), (cx, y1),
             (cx - 5, y1 - 5), (cx - 2, y1 - 5)]
    c.polygon(shaft, GREEN)
    c.vline(cx - 1, y0 + 1, y1 - 5, rgb(160, 255, 160))
    c.polyline(shaft + [shaft[0]], DARK_GREEN)


def icon_setup():
    c = Canvas(SIZE, SIZE)
    diskette(c, 0, 0, 21, 21)
    cassette(c, 12, 19, 31, 31)
    arrow(c, 22, 3, 20)
    return c


if __name__ == "__main__":
    icon_setup().save_png(OUTPUT)
