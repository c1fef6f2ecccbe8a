# The program's 32 x 32 icons: "bobx" for the frame, and the class icons of
# the list windows and forms ("cover", "film", "actress", "chair", "clap").
# Transparent backgrounds, 1-pixel dark outlines, light on the top left.

import math

from canvas import (BLACK, CHARCOAL, CREAM, DARK_GREY, DARK_RED, GOLD, GREY,
                    NAVY, RED, SKIN, SKIN_SHADE, WHITE, WOOD, WOOD_DARK,
                    WOOD_LIGHT, YELLOW, LIGHT_BLUE, Canvas, rgb)
from shapes import band, cassette, film_colour, reel

SIZE = 32


def icon_bobx(size=SIZE):
    """A video cassette with a film reel leaning on its lower right corner; other sizes
    than 32 are the desktop's application icon (the package's hicolor icons)."""
    k = size / SIZE
    c = Canvas(size, size)
    cassette(c, 0, round(4 * k), round(26 * k), round(21 * k))
    reel(c, 23 * k, 23 * k, 7 * k)
    return c


# Sizes of the application icon in the desktop's icon theme (32 is the program's own; at 16
# the reel is a blot, and desktops scale the 32 down).
DESKTOP_SIZES = (32, 48, 64, 128, 256)


def icon_cover():
    """A cassette sleeve with its picture, the cassette half pulled out."""
    c = Canvas(SIZE, SIZE)
    # The cassette sticking out on the right.
    c.box(20, 5, 30, 28, CHARCOAL, BLACK, light=DARK_GREY)
    c.rect(26, 9, 28, 24, CREAM)
    c.vline(27, 10, 23, RED)
    # The sleeve: spine band on the left, picture on the front.
    c.box(3, 2, 23, 30, NAVY, BLACK)
    sky = [rgb(32, 32, 128), rgb(96, 32, 144), rgb(176, 48, 128), rgb(240, 96, 64),
           rgb(255, 160, 48)]
    for y in range(8, 22):
        c.hline(4, 22, y, sky[min(len(sky) - 1, (y - 8) // 3)])
    c.disc(10, 17, 3.5, YELLOW)
    # Mountains in silhouette in front of the setting sun.
    night = rgb(24, 16, 40)
    c.polygon([(4, 24), (4, 21), (8, 18), (11, 20), (15, 16.5), (20, 21), (23, 19), (23, 24)], night)
    c.hline(14, 15, 17, rgb(224, 224, 255))
    c.rect(4, 22, 22, 23, night)
    # Title band and the spine.
    c.rect(4, 3, 22, 7, RED)
    c.hline(7, 19, 4, YELLOW)
    c.hline(9, 17, 6, WHITE)
    c.rect(4, 24, 22, 29, BLACK)
    c.hline(6, 20, 26, GREY)
    c.hline(6, 14, 28, DARK_GREY)
    c.vline(4, 3, 29, rgb(255, 128, 128))
    c.frame(3, 2, 23, 30, BLACK)
    return c


def icon_film():
    """A film strip lying across the icon, with coloured pictures."""
    c = Canvas(SIZE, SIZE)
    frames = [LIGHT_BLUE, YELLOW, rgb(255, 128, 128), rgb(128, 224, 128)]
    band(c, 1.5, 22.5, -45, 31, 12, film_colour(12, 3.5, frames))
    c.outline_opaque(BLACK)
    return c


def icon_actress():
    """A film star: a face framed by golden curls, with a star beside it."""
    c = Canvas(SIZE, SIZE)
    hair, hair_dark = GOLD, rgb(200, 128, 0)
    lips = rgb(224, 0, 32)
    # Hair behind the face, with curls at the shoulders.
    c.ellipse(13.5, 15, 10.5, 11.5, hair)
    for cx, cy in ((4.5, 23), (22.5, 23), (6, 26), (21, 26)):
        c.disc(cx, cy, 3, hair)
    # Dress and shoulders.
    c.ellipse(13.5, 34, 13, 7, RED)
    c.polygon([(10, 27), (17, 27), (13.5, 31.5)], SKIN)
    c.rect(11, 22, 16, 27, SKIN_SHADE)
    # Face.
    c.ellipse(13.5, 15.5, 6.5, 8, SKIN)
    # Side-swept fringe.
    c.polygon([(6, 12), (7, 7), (12, 4), (18, 5), (21, 9), (21, 13), (17, 9), (12, 9), (8, 13)], hair)
    c.polyline([(9, 11), (12, 8), (16, 8)], hair_dark)
    c.polyline([(5, 17), (6, 21)], hair_dark)
    c.polyline([(22, 17), (21, 21)], hair_dark)
    # Eyes with lashes, brows, nose, lips, beauty spot.
    for x in (9, 15):
        c.hline(x, x + 2, 13, WHITE)
        c.px(x + 1, 13, NAVY)
        c.hline(x, x + 2, 12, BLACK)
        c.px(x - 1 if x == 9 else x + 3, 11, BLACK)
    c.px(14, 16, SKIN_SHADE)
    c.px(14, 17, SKIN_SHADE)
    c.hline(12, 15, 19, lips)
    c.hline(11, 16, 20, lips)
    c.hline(12, 15, 21, DARK_RED)
    c.px(9, 17, rgb(255, 160, 160))
    c.px(18, 17, rgb(255, 160, 160))
    c.outline_opaque(BLACK)
    # The star, top right, over everything.
    star = Canvas(SIZE, SIZE)
    pts = []
    for k in range(10):
        r = 5.2 if k % 2 == 0 else 2.2
        a = math.radians(-90 + 36 * k)
        pts.append((26 + r * math.cos(a), 6.2 + r * math.sin(a)))
    star.polygon(pts, YELLOW)
    star.px(25, 4, WHITE)
    star.px(25, 5, WHITE)
    star.outline_opaque(BLACK)
    c.paste(star, 0, 0)
    return c


def icon_chair():
    """A director's chair seen from the front: wooden frame, canvas back and
    seat, legs crossed beneath."""
    c = Canvas(SIZE, SIZE)
    canvas_red, canvas_dark = RED, DARK_RED
    # Crossed legs under the seat, outlined, behind the posts.
    legs = Canvas(SIZE, SIZE)
    for dx in (0, 1):
        legs.line(9 + dx, 21, 21 + dx, 29, WOOD_DARK)
    for dx in (0, 1):
        legs.line(22 + dx, 21, 10 + dx, 29, WOOD)
    legs.outline_opaque(BLACK)
    c.paste(legs, 0, 0)
    # Posts from the top of the back to the feet.
    for x in (5, 25):
        c.box(x, 2, x + 2, 30, WOOD, BLACK, light=WOOD_LIGHT)
        c.hline(x - 1, x + 3, 30, BLACK)
    # Back canvas.
    c.box(4, 4, 28, 11, canvas_red, BLACK)
    c.hline(5, 27, 5, rgb(255, 112, 112))
    c.hline(5, 27, 10, canvas_dark)
    c.hline(10, 22, 7, WHITE)
    c.hline(12, 20, 8, WHITE)
    # Arm rests.
    c.box(2, 14, 30, 16, WOOD, BLACK, light=WOOD_LIGHT)
    # Seat canvas, sagging a little in the middle.
    c.box(6, 18, 26, 20, canvas_red, BLACK)
    c.hline(7, 25, 19, rgb(255, 112, 112))
    c.hline(9, 23, 21, BLACK)
    c.hline(9, 23, 20, canvas_dark)
    return c


def icon_clap():
    """A clapper board, its striped arm raised."""
    c = Canvas(SIZE, SIZE)
    # Slate.
    c.box(2, 15, 29, 30, CHARCOAL, BLACK, light=DARK_GREY)
    c.hline(4, 27, 20, WHITE)
    c.hline(4, 27, 25, WHITE)
    c.vline(15, 20, 29, WHITE)
    c.hline(5, 12, 17, GREY)
    c.hline(18, 25, 22, GREY)
    c.hline(6, 11, 27, GREY)
    c.hline(18, 24, 27, GREY)

    def stripes(length, width):
        def colour_at(u, v):
            if v < 1 or v >= width - 1 or u < 1 or u >= length - 1:
                return BLACK
            return WHITE if int((u + v) // 3.5) % 2 == 0 else BLACK
        return colour_at

    # Fixed stick on top of the slate, then the arm hinged at its left end.
    band(c, 2, 11, 0, 28, 5, stripes(28, 5))
    band(c, 2, 9.5, -16, 28, 5, stripes(28, 5))
    c.disc(4, 11.5, 1.6, GREY)
    c.px(4, 11, WHITE)
    return c


ICONS = {
    "icon_bobx": icon_bobx,
    "icon_cover": icon_cover,
    "icon_film": icon_film,
    "icon_actress": icon_actress,
    "icon_chair": icon_chair,
    "icon_clap": icon_clap,
}
