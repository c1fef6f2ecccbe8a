# The pictures of the tool bar's six buttons (bitmaps 7250 to 7255) and the
# background pattern of the data forms (bitmap 998). The buttons are painted
# centred on a light grey face inside a bevel, so each picture is 20 x 16 on
# that same grey, RGB(192, 192, 192), and leaves its border free.

from canvas import (BLACK, DARK_GREEN, DARK_GREY, DARK_RED, GREEN, GREY, NAVY,
                    RED, WHITE, YELLOW, TEAL, Canvas, rgb)
from shapes import card, small_window

WIDTH, HEIGHT = 20, 16
FACE = GREY


def _face():
    return Canvas(WIDTH, HEIGHT, FACE)


def _plus(c, x, y, colour, dark):
    """A bold plus sign, 7 x 7, with its top-left corner at (x, y)."""
    c.rect(x + 2, y, x + 4, y + 6, dark)
    c.rect(x, y + 2, x + 6, y + 4, dark)
    c.vline(x + 3, y + 1, y + 5, colour)
    c.hline(x + 1, x + 5, y + 3, colour)


def bmp_add():
    c = _face()
    card(c, 2, 2, 14, 12, header=NAVY)
    _plus(c, 11, 7, GREEN, DARK_GREEN)
    return c


def bmp_modify():
    c = _face()
    card(c, 2, 2, 14, 12, header=NAVY)
    # A pencil lying from the lower left to the upper right over the card.
    body = [(7, 13), (8, 12), (9, 11), (10, 10), (11, 9), (12, 8), (13, 7), (14, 6), (15, 5)]
    for x, y in body:
        c.px(x, y - 1, YELLOW)
        c.px(x + 1, y, rgb(192, 128, 0))
        c.px(x, y, YELLOW)
        c.px(x - 1, y - 1, BLACK)
        c.px(x + 1, y + 1, BLACK)
    c.px(16, 3, RED)
    c.px(16, 4, RED)
    c.px(17, 4, DARK_RED)
    c.px(17, 3, BLACK)
    c.px(16, 2, BLACK)
    c.px(18, 4, BLACK)
    c.px(17, 5, BLACK)
    c.px(6, 13, rgb(255, 220, 160))
    c.px(5, 14, BLACK)
    c.px(6, 14, BLACK)
    c.px(5, 13, BLACK)
    return c


def bmp_delete():
    c = _face()
    card(c, 2, 2, 14, 12, header=NAVY)
    # A red cross with a dark edge over the lower right of the card.
    cross = Canvas(WIDTH, HEIGHT)
    cross.sprite(11, 7, ["##...##",
                         "###.###",
                         ".#####.",
                         "..###..",
                         ".#####.",
                         "###.###",
                         "##...##"], {"#": RED})
    cross.outline_opaque(DARK_RED)
    c.paste(cross, 0, 0)
    return c


def bmp_details():
    """A window split in two panes: a list on the left, details on the right."""
    c = _face()
    small_window(c, 1, 1, 18, 14)
    c.vline(8, 5, 13, DARK_GREY)
    c.vline(9, 5, 13, BLACK)
    for y in (6, 10, 12):
        c.hline(3, 6, y, DARK_GREY)
    c.rect(2, 7, 7, 9, NAVY)
    c.hline(3, 6, 8, WHITE)
    c.rect(10, 5, 17, 13, rgb(255, 255, 208))
    for y in (6, 8, 10, 12):
        c.hline(11, 16 if y % 4 else 14, y, TEAL)
    return c


def bmp_cascade():
    """Three windows stacked in a cascade."""
    c = _face()
    for k, title in enumerate((DARK_GREY, DARK_GREY, NAVY)):
        x, y = 1 + 3 * k, 1 + 2 * k
        small_window(c, x, y, x + 11, y + 9, title=title)
    return c


def bmp_help():
    """A blue question mark on a yellow help book."""
    c = _face()
    c.box(3, 1, 15, 14, rgb(255, 224, 64), BLACK, light=rgb(255, 255, 160),
          shade=rgb(192, 144, 0))
    c.rect(4, 13, 15, 14, WHITE)
    c.hline(4, 15, 13, DARK_GREY)
    c.frame(3, 1, 15, 14, BLACK)
    c.vline(16, 2, 14, DARK_GREY)
    c.hline(4, 16, 15, DARK_GREY)
    q = ["..####..",
         ".##..##.",
         ".....##.",
         "....##..",
         "...##...",
         "...##...",
         "........",
         "...##..."]
    c.sprite(5, 3, q, {"#": NAVY})
    return c


def bmp_pattern():
    """An 8 x 8 tile of light greys around RGB(192, 192, 192): a faint weave."""
    tile = ["abcbabcb",
            "bcdcbaba",
            "cdcbabcb",
            "bcbabcdc",
            "ababcdcb",
            "bcbcdcba",
            "cbabcbab",
            "babcbabc"]
    shades = {"a": rgb(184, 184, 184), "b": rgb(192, 192, 192),
              "c": rgb(198, 198, 198), "d": rgb(206, 206, 206)}
    c = Canvas(8, 8, GREY)
    c.sprite(0, 0, tile, shades)
    return c


BUTTONS = {
    "bmp_7250": bmp_add,
    "bmp_7251": bmp_modify,
    "bmp_7252": bmp_delete,
    "bmp_7253": bmp_details,
    "bmp_7254": bmp_cascade,
    "bmp_7255": bmp_help,
}
