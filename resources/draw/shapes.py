# Motifs that several of Bobinex's pictures share: the video cassette, the
# film reel, the film strip, the index card and the small window. Each one
# draws onto a Canvas inside the box it is given.

import math

from canvas import (BLACK, CHARCOAL, CREAM, DARK_GREY, GREY, NAVY, RED, WHITE,
                    LIGHT_BLUE, rgb)

TAPE = rgb(88, 48, 24)
SMOKE = rgb(40, 40, 56)
CELLULOID = rgb(72, 40, 16)
CELLULOID_LIGHT = rgb(120, 72, 32)


def cassette(c, x0, y0, x1, y1, label=CREAM, stripe=RED):
    """A VHS cassette seen from its label side: black body, paper label with a
    coloured stripe, and the smoked window with both reels of tape."""
    w, h = x1 - x0, y1 - y0
    c.box(x0, y0, x1, y1, CHARCOAL, BLACK, light=DARK_GREY, shade=BLACK)
    # Paper label over the top part.
    ly1 = y0 + max(3, round(h * 0.38))
    c.box(x0 + 2, y0 + 2, x1 - 2, ly1, label, None)
    c.hline(x0 + 2, x1 - 2, ly1, stripe)
    if h >= 24:
        c.hline(x0 + 2, x1 - 2, ly1 - 1, stripe)
        for k in range(3):
            y = y0 + 4 + 2 * k
            if y < ly1 - 2:
                c.hline(x0 + 5, x0 + 5 + (w - 10) * (3 - k) // 4, y, DARK_GREY)
    # Window with the two reels.
    wx0, wx1 = x0 + round(w * 0.16), x1 - round(w * 0.16)
    wy0, wy1 = ly1 + 2, y1 - max(2, round(h * 0.12))
    c.box(wx0, wy0, wx1, wy1, SMOKE, DARK_GREY)
    cy = (wy0 + wy1) / 2 + 0.5
    r = (wy1 - wy0) / 2 - 0.2
    for cx in (wx0 + (wx1 - wx0) * 0.27 + 0.5, wx1 - (wx1 - wx0) * 0.27 + 0.5):
        c.disc(cx, cy, r, TAPE)
        c.disc(cx, cy, max(1.0, r * 0.5), WHITE)
        if r >= 4:
            c.disc(cx, cy, r * 0.2, BLACK)


def reel(c, cx, cy, r, metal=GREY):
    """A film reel: a metal disc with a dark rim, a hub and round holes."""
    c.disc(cx, cy, r + 0.5, BLACK)
    c.disc(cx, cy, r - 0.5, metal)
    # Light on the upper left of the disc.
    for y in range(c.height):
        for x in range(c.width):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r - 1.6 < d <= r - 0.5 and (x + 0.5 - cx) + (y + 0.5 - cy) < -r * 0.4:
                c.px(x, y, WHITE)
    hole = max(1.0, r * 0.22)
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        c.disc(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55, hole, CHARCOAL)
    c.disc(cx, cy, max(1.0, r * 0.16), BLACK)


def band(c, x0, y0, angle, length, width, colour_at):
    """Fills a rotated band: `colour_at(u, v)` gives the colour at distance u
    along it and v across it (or None to leave the pixel alone)."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    for y in range(c.height):
        for x in range(c.width):
            dx, dy = x + 0.5 - x0, y + 0.5 - y0
            u = dx * ca + dy * sa
            v = -dx * sa + dy * ca
            if 0 <= u < length and 0 <= v < width:
                colour = colour_at(u, v)
                if colour is not None:
                    c.px(x, y, colour)


def film_colour(width, pitch, frames):
    """The colouring of a film strip `width` wide: dark edges pierced with
    sprocket holes every `pitch`, and picture frames whose colours cycle
    through `frames`."""
    edge = max(1.5, width * 0.25)

    def colour_at(u, v):
        d = min(v, width - v)
        if d < edge:
            m = u % pitch
            if pitch * 0.3 <= m < pitch * 0.75 and 0.9 <= d < edge - 0.4:
                return WHITE
            return CELLULOID
        m = u % (pitch * 2)
        if m < 1:
            return CELLULOID
        return frames[int(u // (pitch * 2)) % len(frames)]

    return colour_at


def card(c, x0, y0, x1, y1, paper=WHITE, header=None, lines=True):
    """An index card: white paper with a dark outline, an optional coloured
    header band and ruled lines."""
    c.box(x0, y0, x1, y1, paper, BLACK)
    top = y0 + 1
    if header is not None:
        c.hline(x0 + 1, x1 - 1, y0 + 1, header)
        c.hline(x0 + 1, x1 - 1, y0 + 2, header)
        top = y0 + 3
    if lines:
        for y in range(top + 1, y1 - 1, 2):
            c.hline(x0 + 2, x1 - 2, y, LIGHT_BLUE)


def small_window(c, x0, y0, x1, y1, title=NAVY, body=WHITE):
    """A window with a dark outline and a coloured title bar."""
    c.box(x0, y0, x1, y1, body, BLACK)
    c.hline(x0 + 1, x1 - 1, y0 + 1, title)
    c.hline(x0 + 1, x1 - 1, y0 + 2, title)
    c.hline(x0 + 1, x1 - 1, y0 + 3, BLACK)

