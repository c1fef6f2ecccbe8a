#!/usr/bin/env python3
# Redraws every picture of Bobinex: the icons, bitmaps and cursors into
# resources/, the pictures the help document shows into dist/aide/images/, and the
# desktop's application icons of the package into dist/package/icons/.
#     python3 resources/draw/draw_all.py
# The build does not run it; the PNG files it writes are committed. It stops
# with a message when README's cursor hotspots disagree with the drawings.

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import about  # noqa: E402
import buttons  # noqa: E402
import cursors  # noqa: E402
import icons  # noqa: E402
import menus  # noqa: E402
import preview  # noqa: E402

RESOURCES = os.path.dirname(HERE)
HELP_IMAGES = os.path.join(os.path.dirname(RESOURCES), "dist", "aide", "images")
DESKTOP_ICONS = os.path.join(os.path.dirname(RESOURCES), "dist", "package", "icons")


def pictures():
    """Every resource picture: file stem -> (canvas, whether it has alpha)."""
    out = {}
    for name, draw in icons.ICONS.items():
        out[name] = (draw(), True)
    for name, draw in cursors.CURSORS.items():
        out[name] = (draw(), True)
    for name, draw in menus.MENU_PICTURES.items():
        out[name] = (draw(), True)
    for name, draw in buttons.BUTTONS.items():
        out[name] = (draw(), False)
    out["bmp_998"] = (buttons.bmp_pattern(), False)
    out["bmp_1101"] = (about.about_picture(), False)
    return out


def check_hotspots():
    """README lists one line per cursor: file, x, y."""
    listed = {}
    with open(os.path.join(HERE, "README"), encoding="utf-8") as readme:
        for line in readme:
            parts = [p.strip() for p in line.split(",")]
            if len(parts) == 3 and parts[0].startswith("cur_") and parts[0].endswith(".png"):
                listed[parts[0][:-4]] = (int(parts[1]), int(parts[2]))
    if listed != cursors.HOTSPOTS:
        sys.exit("README hotspots %r differ from cursors.HOTSPOTS %r" % (listed, cursors.HOTSPOTS))


# Pictures the help document shows, under the names it uses.
HELP_COPIES = {
    "icon_bobx": "bobx", "icon_cover": "cover", "icon_film": "film",
    "icon_actress": "actress", "icon_chair": "chair", "icon_clap": "clap",
    "bmp_bobx": "menu_k7", "bmp_film": "menu_films", "bmp_chair": "menu_realisateurs",
    "bmp_actress": "menu_acteurs", "bmp_clap": "menu_genres",
    "bmp_7250": "ajouter", "bmp_7251": "modifier", "bmp_7252": "supprimer",
    "bmp_7253": "details", "bmp_7254": "cascade", "bmp_7255": "aide",
    "bmp_1101": "apropos", "cur_1000": "curseur_separateur", "cur_1": "curseur_depot",
    "cur_2": "curseur_refus",
}


def main():
    check_hotspots()
    os.makedirs(HELP_IMAGES, exist_ok=True)
    drawn = pictures()
    for name, (canvas, alpha) in drawn.items():
        canvas.save_png(os.path.join(RESOURCES, name + ".png"), alpha=alpha)
    for name, copy in HELP_COPIES.items():
        canvas, alpha = drawn[name]
        canvas.save_png(os.path.join(HELP_IMAGES, copy + ".png"), alpha=alpha)
    preview.toolbar().save_png(os.path.join(HELP_IMAGES, "barre.png"), alpha=False)
    os.makedirs(DESKTOP_ICONS, exist_ok=True)
    for size in icons.DESKTOP_SIZES:
        icons.icon_bobx(size).save_png(os.path.join(DESKTOP_ICONS, "bobinex-%d.png" % size), alpha=True)


if __name__ == "__main__":
    main()
