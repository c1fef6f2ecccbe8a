#!/usr/bin/env python3
# Mock-ups for looking at the pictures where they are used: the tool bar with
# its six buttons painted as the program paints them (face, centred picture,
# black outline, two-pixel bevel) and the sort list beside them, and a patch
# of form background tiled from bitmap 998. Run alone, it writes them into the
# directory given (default /tmp), with one button also shown pressed; the
# help document shows the plain tool bar (draw_all.py writes it).

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import buttons  # noqa: E402
from canvas import BLACK, DARK_GREY, GREY, WHITE, Canvas  # noqa: E402


def paint_button(bar, picture, left, top, pressed):
    w, h = 27, 22
    bar.rect(left, top, left + w - 1, top + h - 1, GREY)
    bx = left + (w - picture.width) // 2 + pressed
    by = top + (h - picture.height) // 2 + pressed
    bar.paste(picture, bx, by)
    bar.frame(left, top, left + w - 1, top + h - 1, BLACK)
    l, t, r, b = left + 1, top + 1, left + w - 2, top + h - 2
    tl, br = (DARK_GREY, WHITE) if pressed else (WHITE, DARK_GREY)
    for i in range(1 if pressed else 2):
        bar.vline(l + i, t + i, b - i, tl)
        bar.hline(l + i, r - i, t + i, tl)
        if not pressed:
            bar.hline(l + i + 1, r - i, b - i, br)
            bar.vline(r - i, t + i, b - i, br)


def sort_list(bar, left, top, width, height):
    """The drop-down sort list: a sunken white field and its arrow button."""
    right, bottom = left + width - 1, top + height - 1
    bar.rect(left, top, right, bottom, WHITE)
    bar.hline(left, right, top, DARK_GREY)
    bar.vline(left, top, bottom, DARK_GREY)
    bar.hline(left + 1, right - 1, top + 1, BLACK)
    bar.vline(left + 1, top + 1, bottom - 1, BLACK)
    bar.hline(left, right, bottom, WHITE)
    bar.vline(right, top, bottom, WHITE)
    bx = right - 17
    bar.box(bx, top + 2, right - 2, bottom - 2, GREY, None, light=WHITE, shade=DARK_GREY)
    bar.frame(bx, top + 2, right - 2, bottom - 2, BLACK)
    for k in range(4):
        bar.hline(bx + 5 + k, bx + 11 - k, top + 9 + k, BLACK)


def toolbar(pressed_demo=False):
    bar = Canvas(330, 36, GREY)
    bar.frame(0, 0, 329, 35, BLACK)
    bar.hline(1, 328, 1, WHITE)
    bar.vline(1, 1, 34, WHITE)
    bar.hline(1, 328, 34, DARK_GREY)
    bar.vline(328, 1, 34, DARK_GREY)
    order = [("bmp_7255", 7), ("bmp_7254", 40), ("bmp_7251", 73), ("bmp_7250", 106),
             ("bmp_7252", 139), ("bmp_7253", 172)]
    for name, x in order:
        paint_button(bar, buttons.BUTTONS[name](), x, 7, 0)
    if pressed_demo:
        paint_button(bar, buttons.BUTTONS["bmp_7250"](), 260, 7, 1)
    sort_list(bar, 205, 7, 110 if not pressed_demo else 50, 22)
    return bar


def background():
    tile = buttons.bmp_pattern()
    c = Canvas(64, 32)
    for y in range(0, 32, 8):
        for x in range(0, 64, 8):
            c.paste(tile, x, y)
    return c


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    toolbar(pressed_demo=True).save_png(os.path.join(out, "preview_toolbar.png"), alpha=False)
    background().save_png(os.path.join(out, "preview_background.png"), alpha=False)
