# The five pictures of the pop-up picture menu of the frame's client area
# ("BobX", "Film", "Chair", "Actress", "Clap": cassettes, films, directors,
# actors, genres). Each is 48 x 32 on a transparent background: a picture in
# the top 23 rows and, beneath it, the name of the list it opens in small
# capitals, so that the item reads without a text of its own.

import math

from canvas import (BLACK, CHARCOAL, DARK_GREY, DARK_RED, GOLD, GREY, NAVY,
                    RED, SKIN, SKIN_SHADE, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT,
                    YELLOW, LIGHT_BLUE, Canvas, rgb)
from font import draw_small, small_width
from shapes import band, cassette, film_colour

WIDTH, HEIGHT = 48, 32
PICTURE_HEIGHT = 23
CAPTION_TOP = 26


def _item(picture, caption):
    c = Canvas(WIDTH, HEIGHT)
    c.paste(picture, 0, 0)
    draw_small(c, (WIDTH - small_width(caption)) // 2, CAPTION_TOP, caption, BLACK)
    return c


def _picture():
    return Canvas(WIDTH, PICTURE_HEIGHT)


def menu_bobx():
    p = _picture()
    cassette(p, 6, 1, 41, 21)
    return _item(p, "K7")


def menu_film():
    p = _picture()
    frames = [LIGHT_BLUE, YELLOW, rgb(255, 128, 128), rgb(128, 224, 128)]
    band(p, 2, 4, 0, 44, 15, film_colour(15, 3.5, frames))
    p.outline_opaque(BLACK)
    return _item(p, "FILMS")


def menu_chair():
    p = _picture()
    for dx in (0, 1):
        p.line(17 + dx, 17, 29 + dx, 21, WOOD_DARK)
        p.line(29 + dx, 17, 17 + dx, 21, WOOD)
    for x in (15, 30):
        p.box(x, 1, x + 2, 22, WOOD, BLACK, light=WOOD_LIGHT)
    p.box(14, 3, 33, 8, RED, BLACK)
    p.hline(15, 32, 4, rgb(255, 112, 112))
    p.hline(15, 32, 7, DARK_RED)
    p.hline(19, 28, 5, WHITE)
    p.hline(21, 26, 6, WHITE)
    p.box(12, 10, 35, 12, WOOD, BLACK, light=WOOD_LIGHT)
    p.box(16, 14, 31, 16, RED, BLACK)
    p.hline(17, 30, 15, rgb(255, 112, 112))
    p.box(14, 20, 33, 22, WOOD_DARK, BLACK)
    return _item(p, "RÉALISATEURS")


def menu_actress():
    p = _picture()
    hair, hair_dark = GOLD, rgb(200, 128, 0)
    p.ellipse(20.5, 10.5, 8, 9.5, hair)
    for cx in (13.5, 27.5):
        p.disc(cx, 17.5, 2.5, hair)
    p.ellipse(20.5, 26, 10, 5.5, RED)
    p.rect(19, 16, 22, 21, SKIN_SHADE)
    p.polygon([(18, 21), (23, 21), (20.5, 23)], SKIN)
    p.ellipse(20.5, 11, 5, 6.2, SKIN)
    p.polygon([(14, 9), (15, 4), (20, 2), (25, 3), (27, 7), (27, 10), (24, 6.5), (19, 6.5), (16, 10)], hair)
    p.line(17, 8, 19, 6, hair_dark)
    for x in (18, 22):
        p.hline(x, x + 1, 10, WHITE)
        p.px(x + (0 if x == 18 else 1), 10, NAVY)
        p.hline(x, x + 1, 9, BLACK)
    p.px(20, 12, SKIN_SHADE)
    p.hline(19, 22, 14, RED)
    p.hline(20, 21, 15, DARK_RED)
    p.outline_opaque(BLACK)
    star = _picture()
    points = []
    for k in range(10):
        r = 6 if k % 2 == 0 else 2.5
        a = math.radians(-90 + 36 * k)
        points.append((35 + r * math.cos(a), 8 + r * math.sin(a)))
    star.polygon(points, YELLOW)
    star.px(34, 6, WHITE)
    star.px(34, 7, WHITE)
    star.outline_opaque(BLACK)
    p.paste(star, 0, 0)
    return _item(p, "ACTEURS")


def menu_clap():
    p = _picture()
    p.box(11, 11, 36, 22, CHARCOAL, BLACK, light=DARK_GREY)
    p.hline(13, 34, 15, WHITE)
    p.hline(13, 34, 19, WHITE)
    p.vline(23, 15, 21, WHITE)
    p.hline(14, 20, 13, GREY)
    p.hline(26, 32, 17, GREY)
    p.hline(14, 19, 21, GREY)

    def stripes(length, width):
        def colour_at(u, v):
            if v < 1 or v >= width - 1 or u < 1 or u >= length - 1:
                return BLACK
            return WHITE if int((u + v) // 3) % 2 == 0 else BLACK
        return colour_at

    band(p, 11, 7.5, 0, 26, 4, stripes(26, 4))
    band(p, 11, 6.5, -11, 26, 4, stripes(26, 4))
    p.disc(12.5, 8, 1.2, GREY)
    return _item(p, "GENRES")


MENU_PICTURES = {
    "bmp_bobx": menu_bobx,
    "bmp_film": menu_film,
    "bmp_chair": menu_chair,
    "bmp_actress": menu_actress,
    "bmp_clap": menu_clap,
}
