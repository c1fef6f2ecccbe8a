# A tiny pixel canvas and PNG writer for Bobinex's own pictures.
# Standard library only (zlib, struct), so that redrawing a picture needs
# nothing but Python 3. Coordinates are pixels, rectangles are inclusive.

import math
import struct
import zlib

CLEAR = (0, 0, 0, 0)

# The sixteen colours of the classic VGA palette, plus a few mixed tones
# (skin, wood, cream) that the desktops of the time dithered or mapped.
BLACK = (0, 0, 0, 255)
DARK_RED = (128, 0, 0, 255)
DARK_GREEN = (0, 128, 0, 255)
OLIVE = (128, 128, 0, 255)
NAVY = (0, 0, 128, 255)
PURPLE = (128, 0, 128, 255)
TEAL = (0, 128, 128, 255)
GREY = (192, 192, 192, 255)
DARK_GREY = (128, 128, 128, 255)
RED = (255, 0, 0, 255)
GREEN = (0, 255, 0, 255)
YELLOW = (255, 255, 0, 255)
BLUE = (0, 0, 255, 255)
MAGENTA = (255, 0, 255, 255)
CYAN = (0, 255, 255, 255)
WHITE = (255, 255, 255, 255)

SKIN = (255, 204, 160, 255)
SKIN_SHADE = (224, 160, 112, 255)
WOOD = (176, 112, 48, 255)
WOOD_DARK = (112, 64, 16, 255)
WOOD_LIGHT = (224, 168, 96, 255)
CREAM = (255, 240, 200, 255)
GOLD = (255, 200, 0, 255)
CHARCOAL = (48, 48, 48, 255)
ORANGE = (255, 128, 0, 255)
LIGHT_BLUE = (128, 192, 255, 255)
PALE_GREY = (224, 224, 224, 255)


def rgb(r, g, b):
    return (r, g, b, 255)


class Canvas:
    """A width x height grid of RGBA pixels; drawing outside it is clipped."""

    def __init__(self, width, height, background=CLEAR):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    # --- single pixels and straight lines -------------------------------

    def px(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def hline(self, x0, x1, y, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.px(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.px(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        """Bresenham line, both end points included."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.px(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, points, colour):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, colour)

    # --- rectangles -----------------------------------------------------

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def box(self, x0, y0, x1, y1, fill, outline=BLACK, light=None, shade=None):
        """A filled box with a dark outline and, when given, a light top-left
        and a shaded bottom-right line just inside it: the raised look."""
        self.rect(x0, y0, x1, y1, fill)
        if light is not None:
            self.hline(x0 + 1, x1 - 1, y0 + 1, light)
            self.vline(x0 + 1, y0 + 1, y1 - 1, light)
        if shade is not None:
            self.hline(x0 + 1, x1 - 1, y1 - 1, shade)
            self.vline(x1 - 1, y0 + 1, y1 - 1, shade)
        if outline is not None:
            self.frame(x0, y0, x1, y1, outline)

    # --- round shapes ---------------------------------------------------

    def ellipse(self, cx, cy, rx, ry, colour):
        """Filled ellipse around a centre that may fall between pixels."""
        for y in range(self.height):
            for x in range(self.width):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.px(x, y, colour)

    def disc(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def ring(self, cx, cy, r_out, r_in, colour):
        for y in range(self.height):
            for x in range(self.width):
                d = math.hypot(x - cx, y - cy)
                if r_in < d <= r_out:
                    self.px(x, y, colour)

    def outline_shape(self, inside, colour):
        """Draws `colour` on every pixel outside the shape that touches it
        (4-neighbourhood); `inside(x, y)` tells whether a pixel is in it."""
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if inside(x, y):
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= nx < self.width and 0 <= ny < self.height and inside(nx, ny):
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.px(x, y, colour)

    def outline_opaque(self, colour, diagonal=False):
        """Rings every opaque area with `colour` on its transparent side."""
        opaque = [[p[3] > 0 for p in row] for row in self.pixels]
        steps = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            steps += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if opaque[y][x]:
                    continue
                for dx, dy in steps:
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.width and 0 <= ny < self.height and opaque[ny][nx]:
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.px(x, y, colour)

    # --- polygons -------------------------------------------------------

    def polygon(self, points, colour):
        """Filled polygon (even-odd rule, pixel centres sampled)."""
        n = len(points)
        for y in range(self.height):
            yc = y + 0.5
            xs = []
            for i in range(n):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(math.ceil(a - 0.5), math.floor(b - 0.5) + 1):
                    self.px(x, y, colour)

    # --- sprites and fills ------------------------------------------------

    def sprite(self, x, y, rows, palette):
        """Copies an ASCII drawing; characters missing from `palette` (such as
        '.') leave the canvas untouched."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in palette:
                    self.px(x + i, y + j, palette[ch])

    def flood(self, x, y, colour):
        target = self.get(x, y)
        if target == colour:
            return
        stack = [(x, y)]
        while stack:
            cx, cy = stack.pop()
            if 0 <= cx < self.width and 0 <= cy < self.height and self.pixels[cy][cx] == target:
                self.pixels[cy][cx] = colour
                stack += [(cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)]

    def paste(self, other, x, y):
        """Draws another canvas over this one; transparent pixels are skipped."""
        for j in range(other.height):
            for i in range(other.width):
                p = other.pixels[j][i]
                if p[3] > 0:
                    self.px(x + i, y + j, p)

    # --- output -----------------------------------------------------------

    def save_png(self, path, alpha=True):
        """Writes an 8-bit PNG: RGBA when `alpha`, else RGB (opaque pictures)."""
        channels = 4 if alpha else 3
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)  # filter type None for every scanline
            for p in row:
                raw.extend(p[:channels])
        colour_type = 6 if alpha else 2
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, colour_type, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(_chunk(b"IHDR", header))
            out.write(_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            out.write(_chunk(b"IEND", b""))


def _chunk(kind, data):
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)
