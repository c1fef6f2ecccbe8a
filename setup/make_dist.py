#!/usr/bin/env python3
"""Makes the distribution folder: the installer, its SETUP.INI and Bobinex's files,
compressed to SZDD with the szdd tool, with "SizeNeeded" counted from what the
installation will write.

    make_dist.py --out DIR --setup PATH --szdd PATH --root SOURCE_ROOT
                 --program PATH [--tool PATH]

--program is the program the group's item starts (bobx, or a stand-in while bobx is
not built); --tool adds bobx-exchange beside it.
"""

import argparse
import os
import shutil
import subprocess
import sys

BLOCK = 4096  # files take whole blocks on the target disk


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--setup", required=True)
    parser.add_argument("--szdd", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--tool")
    return parser.parse_args()


def shipped_files(args):
    """(source path, installed name, description, overwrite) in installation order."""
    root = args.root
    files = [(args.program, os.path.basename(args.program), "le programme Bobinex", "y")]
    if args.tool and os.path.abspath(args.tool) != os.path.abspath(args.program):
        files.append((args.tool, os.path.basename(args.tool), "l'outil d'échange", "y"))
    files += [
        (os.path.join(root, "dist", "bobinot.dbd"), "bobinot.dbd", "le schéma de la base", "n"),
        (os.path.join(root, "dist", "exemple.txt"), "exemple.txt", "l'exemple de collection", "n"),
        (os.path.join(root, "resources", "icon_bobx.png"), "bobx.png", "l'icône de Bobinex", "y"),
    ]
    help_root = os.path.join(root, "dist", "aide")
    for folder, subfolders, names in sorted(os.walk(help_root)):
        subfolders.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            installed = os.path.relpath(path, os.path.join(root, "dist")).replace(os.sep, "/")
            files.append((path, installed, "l'aide " + name, "y"))
    return files


def compress(szdd, path):
    """Compresses `path` beside itself with szdd; returns the compressed file's name."""
    before = set(os.listdir(os.path.dirname(path)))
    subprocess.run([szdd, path], check=True)
    made = set(os.listdir(os.path.dirname(path))) - before
    if len(made) != 1:
        sys.exit("make_dist: szdd made %s for %s" % (sorted(made), path))
    os.remove(path)
    return made.pop()


def blocks(size):
    return (size + BLOCK - 1) // BLOCK * BLOCK


def main():
    args = parse_args()
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    shutil.copy2(args.setup, os.path.join(args.out, "setup"))

    lines = []
    needed = 0
    for source, installed, description, overwrite in shipped_files(args):
        target = os.path.join(args.out, installed)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target)
        needed += blocks(os.path.getsize(target))
        folder = os.path.dirname(installed)
        packed = compress(args.szdd, target)
        key = folder + "/" + packed if folder else packed
        lines.append("%s=%s,y,%s" % (key, description, overwrite))

    program = os.path.basename(args.program)
    item = "%s=Bobinex,bobx.png" % program
    with open(os.path.join(args.root, "dist", "SETUP.INI.in"), encoding="utf-8") as template:
        text = template.read()
    text = (text.replace("@SIZE_NEEDED@", str(needed))
                .replace("@FILES@", "\n".join(lines))
                .replace("@ITEMS@", item))
    # Profile files are Windows ANSI, as the installer reads them.
    with open(os.path.join(args.out, "SETUP.INI"), "wb") as ini:
        ini.write(text.encode("cp1252"))
    print("make_dist: %s (%d files, %d bytes needed)" % (args.out, len(lines), needed))


if __name__ == "__main__":
    main()
