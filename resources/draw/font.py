# Two pixel alphabets for the lettering in Bobinex's pictures: a 5 rows high
# capital alphabet (mostly 3 wide) for the captions of the picture menu, and the 5 x 7
# letters of the "BobX" title, drawn enlarged in the about box.

SMALL = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "C": [".##", "#..", "#..", "#..", ".##"],
    "E": ["###", "#..", "##.", "#..", "###"],
    "F": ["###", "#..", "##.", "#..", "#.."],
    "G": [".##", "#..", "#.#", "#.#", ".##"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", ".##"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    ".": ["...", "...", "...", "...", ".#."],
}

# Accented capitals: the base letter and the accent drawn two rows above it.
SMALL_ACCENTS = {"É": ("E", ["..#"])}

BIG = {
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
}


def _small_glyph(ch):
    base, accent = (SMALL_ACCENTS[ch] if ch in SMALL_ACCENTS else (ch, None))
    return SMALL[base], accent


def small_width(text):
    """Width in pixels of `text` in the small alphabet (1 pixel between letters)."""
    widths = [len(_small_glyph(ch)[0][0]) + 1 for ch in text]
    return sum(widths) - 1 if widths else 0


def draw_small(canvas, x, y, text, colour):
    """Writes `text` with its capitals' top row at `y`; accents go at y - 2."""
    for ch in text:
        glyph, accent = _small_glyph(ch)
        canvas.sprite(x, y, glyph, {"#": colour})
        if accent:
            canvas.sprite(x, y - 2, accent, {"#": colour})
        x += len(glyph[0]) + 1


def big_cells(text, scale, gap):
    """The lit cells of `text` in the big alphabet, each `scale` pixels square,
    as a set of (x, y) pixels relative to the text's top-left corner."""
    cells = set()
    x = 0
    for ch in text:
        glyph = BIG[ch]
        for j, row in enumerate(glyph):
            for i, bit in enumerate(row):
                if bit == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            cells.add((x + i * scale + dx, j * scale + dy))
        x += len(glyph[0]) * scale + gap
    return cells, x - gap
