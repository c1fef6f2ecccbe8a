# The program's three cursors, 32 x 32 with transparent backgrounds: the
# splitter of the list windows (1000) and the two cursors of a drag from a
# list: drop allowed (CURSOR_1) and drop refused (CURSOR_2). Each is black or
# coloured with a contrasting outline so that it shows on any background.
# HOTSPOTS gives, per file, the pixel that is the pointer's position.

import math

from canvas import BLACK, DARK_RED, NAVY, RED, WHITE, LIGHT_BLUE, Canvas

SIZE = 32


def cur_split():
    """A vertical double bar with an arrow to the left and one to the right."""
    c = Canvas(SIZE, SIZE)
    for x in (13, 14, 16, 17):
        c.vline(x, 6, 24, BLACK)
    # Shafts and arrow heads, mirror images about column 15.
    c.rect(8, 14, 12, 16, BLACK)
    c.rect(18, 14, 22, 16, BLACK)
    for k in range(5):
        c.vline(4 + k, 15 - k, 15 + k, BLACK)
        c.vline(26 - k, 15 - k, 15 + k, BLACK)
    c.outline_opaque(WHITE)
    return c


ARROW = [
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "#    #..#",
    "     #..#",
    "      #..#",
    "      #..#",
    "       ##",
]


def cur_drop():
    """The arrow carrying an index card: the line may be dropped here."""
    c = Canvas(SIZE, SIZE)
    # The card first, below and right of the arrow's tip; the arrow over it.
    c.box(10, 12, 24, 22, WHITE, BLACK)
    c.hline(11, 23, 13, NAVY)
    c.hline(11, 23, 14, NAVY)
    for y in (16, 18, 20):
        c.hline(12, 22 if y != 20 else 18, y, LIGHT_BLUE)
    c.sprite(0, 0, ARROW, {"#": BLACK, ".": WHITE})
    return c


def cur_nodrop():
    """A barred red circle: the line may not be dropped here."""
    c = Canvas(SIZE, SIZE)
    cx = cy = 15
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            on_ring = 7.6 < d <= 10.9
            on_bar = d <= 8 and abs((x - cx) - (y - cy)) <= 1.5
            if on_ring or on_bar:
                c.px(x, y, RED)
    c.outline_opaque(BLACK)
    # A light rim on the upper left of the ring.
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            if 9.9 < d <= 10.9 and (x - cx) + (y - cy) < -9:
                c.px(x, y, (255, 128, 128, 255))
            if 7.6 < d <= 8.6 and (x - cx) + (y - cy) > 7:
                c.px(x, y, DARK_RED)
    return c


CURSORS = {
    "cur_1000": cur_split,
    "cur_1": cur_drop,
    "cur_2": cur_nodrop,
}

# The pointer's pixel in each cursor (x, y from the top left).
HOTSPOTS = {
    "cur_1000": (15, 15),
    "cur_1": (0, 0),
    "cur_2": (15, 15),
}
