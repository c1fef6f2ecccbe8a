# The picture of the about box (bitmap 1101), shown on its picture button of
# 57 x 63 dialog units, about 100 x 110 pixels: the "BobX" title over a
# cassette, with a strip of film running to a reel, on a night-blue ground.

from canvas import (BLACK, DARK_RED, RED, WHITE, YELLOW, LIGHT_BLUE, Canvas,
                    rgb)
from font import big_cells
from shapes import band, cassette, film_colour, reel

WIDTH, HEIGHT = 100, 110


def _sky(c):
    bands = [rgb(0, 0, 72), rgb(0, 0, 96), rgb(16, 16, 120), rgb(40, 24, 136),
             rgb(64, 32, 144), rgb(88, 40, 152)]
    for y in range(HEIGHT):
        c.hline(0, WIDTH - 1, y, bands[min(len(bands) - 1, y * len(bands) // HEIGHT)])
    stars = [(7, 4), (31, 2), (52, 33), (90, 8), (95, 30), (4, 40), (12, 60), (93, 55),
             (70, 3), (44, 100), (21, 104), (3, 90), (58, 29), (84, 38)]
    for k, (x, y) in enumerate(stars):
        c.px(x, y, WHITE if k % 3 else YELLOW)
    for x, y in ((80, 17), (9, 30)):
        c.px(x, y, WHITE)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.px(x + dx, y + dy, LIGHT_BLUE)


def _title(c, top):
    cells, width = big_cells("BobX", 3, 3)
    left = (WIDTH - width) // 2
    shadow = {(x + 2, y + 2) for x, y in cells}
    outline = set()
    for x, y in cells | shadow:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                outline.add((x + dx, y + dy))
    for x, y in outline:
        c.px(left + x, top + y, BLACK)
    for x, y in shadow - cells:
        c.px(left + x, top + y, RED)
    for x, y in cells:
        c.px(left + x, top + y, YELLOW)
    # Light on the top rows of each letter stroke.
    for x, y in cells:
        if (x, y - 1) not in cells:
            c.px(left + x, top + y, rgb(255, 255, 192))
    for x, y in shadow - cells:
        if (x + 1, y + 1) not in shadow:
            c.px(left + x, top + y, DARK_RED)


def about_picture():
    c = Canvas(WIDTH, HEIGHT)
    _sky(c)
    _title(c, 6)
    film = Canvas(WIDTH, HEIGHT)
    frames = [LIGHT_BLUE, YELLOW, rgb(255, 128, 128), rgb(128, 224, 128)]
    band(film, -4, 69.7, 10, 86, 14, film_colour(14, 4, frames))
    film.outline_opaque(BLACK)
    c.paste(film, 0, 0)
    cassette(c, 14, 36, 79, 75)
    reel(c, 79.5, 91.5, 14)
    return c
