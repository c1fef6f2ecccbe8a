"""Checks the films of a printed list (the text pdftotext gives) against an exchange file:
the list holds every film of the file once, in the order a stable sort by KEY (titre,
genre, realisateur, refk7) makes of the PREVIOUS order (a file of titles, one a line; the
file's own order when it is "-"), comparing keys without regard to case. Writes the
printed order to ORDER. Usage: film_order.py TEXT EXPORT KEY PREVIOUS ORDER"""
import re
import sys

text, export, key, previous, order = sys.argv[1:6]
titles, fields = [], {"refk7": {}, "realisateur": {}, "genre": {}}
link = {"11": ("refk7", 1, 0), "12": ("realisateur", 0, 1), "14": ("genre", 0, 1)}
with open(export, encoding="cp1252") as f:
    for line in f:
        parts = re.findall(r'"((?:[^"])*)"', line)
        if parts and parts[0] == "02":
            titles.append(parts[1])
        elif parts and parts[0] in link:
            name, title, value = link[parts[0]]
            fields[name][parts[1 + title]] = parts[1 + value]
sort_key = (lambda t: t.casefold()) if key == "titre" else (lambda t: fields[key].get(t, "").casefold())

printed = []
with open(text, encoding="utf-8") as f:
    for line in f:
        m = re.match(r"Réf\. K7 (\S*) +- (.*\S)\s*$", line)
        if m:
            printed.append(m.group(2))
before = titles if previous == "-" else open(previous, encoding="utf-8").read().splitlines()
expected = sorted(before, key=sort_key)
with open(order, "w", encoding="utf-8") as f:
    f.write("\n".join(printed) + "\n")
if sorted(printed) != sorted(titles):
    sys.exit("the list does not hold the %d films once each: %s" % (len(titles), printed))
if printed != expected:
    sys.exit("printed by %s:\n  %s\nexpected:\n  %s" % (key, "\n  ".join(printed), "\n  ".join(expected)))
print("%d films by %s: %s ... %s" % (len(printed), key, printed[0], printed[-1]))
