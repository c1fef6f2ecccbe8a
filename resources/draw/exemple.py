#!/usr/bin/env python3
# Writes dist/exemple.txt, the sample collection shipped with Bobinex: twelve
# films on five cassettes, as an exchange file laid out exactly as the export
# writes one (CP1252 bytes, CR LF ends, all records in key order first, then
# the links), so that "Import" of it into an empty collection gives a
# collection whose export is this same file.
# It then reads the file back and stops with a message on any fault.
#     python3 resources/draw/exemple.py [OUTPUT]

import datetime
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "dist", "exemple.txt")

# Names of persons are stored last name first.
ACTEURS = [
    "Arletty", "Auteuil, Daniel", "Bardot, Brigitte", "Barrault, Jean-Louis",
    "Béart, Emmanuelle", "Belmondo, Jean-Paul", "Deneuve, Catherine", "Eastwood, Clint",
    "Gabin, Jean", "Léaud, Jean-Pierre", "Moreau, Jeanne", "Morgan, Michèle",
    "Piccoli, Michel", "Seberg, Jean", "Tati, Jacques",
]
REALISATEURS = [
    "Carné, Marcel", "Demy, Jacques", "Godard, Jean-Luc", "Leone, Sergio",
    "Renoir, Jean", "Sautet, Claude", "Tati, Jacques", "Truffaut, François",
]
GENRES = ["Comédie", "Comédie musicale", "Drame", "Guerre", "Policier", "Western"]

# Reference, tape length in minutes (the forms take 0 to 240; the longer
# programmes are recorded at half speed), borrower, loan date ("" when not
# lent), then the films it holds in the order they were recorded.
CASSETTES = [
    ("VHS001", 240, "Sophie", "05 03 1994", ["LES QUATRE CENTS COUPS", "JULES ET JIM"]),
    ("VHS002", 240, "Paul", "28 02 1994", ["A BOUT DE SOUFFLE", "LE MEPRIS"]),
    ("VHS003", 180, "", "", ["LA GRANDE ILLUSION", "QUAI DES BRUMES"]),
    ("VHS004", 240, "Claire", "11 03 1994",
     ["LES ENFANTS DU PARADIS", "LE BON, LA BRUTE ET LE TRUAND"]),
    ("VHS005", 240, "Marc", "01 03 1994",
     ["LES PARAPLUIES DE CHERBOURG", "UN COEUR EN HIVER", "LES VACANCES DE M. HULOT",
      "MON ONCLE"]),
]

# Title: year, not dubbed, black and white, running time, date of the last
# play or recording ("" for none), free text, number, director, genre, cast.
FILMS = {
    "LES QUATRE CENTS COUPS": (1959, 1, 1, 99, "12 09 1993", "Cannes 1959", 0.0,
                               "Truffaut, François", "Drame", ["Léaud, Jean-Pierre"]),
    "JULES ET JIM": (1962, 1, 1, 105, "12 09 1993", "", 0.0,
                     "Truffaut, François", None, ["Moreau, Jeanne"]),
    "A BOUT DE SOUFFLE": (1960, 1, 1, 90, "03 01 1994", "Nouvelle Vague", 89.9,
                          "Godard, Jean-Luc", "Policier",
                          ["Belmondo, Jean-Paul", "Seberg, Jean"]),
    "LE MEPRIS": (1963, 1, 0, 103, "", "", 0.0, None, None,
                  ["Bardot, Brigitte", "Piccoli, Michel"]),
    "LA GRANDE ILLUSION": (1937, 1, 1, 114, "21 11 1993", "Chef-d'œuvre", 120.0,
                           "Renoir, Jean", "Guerre", ["Gabin, Jean"]),
    "QUAI DES BRUMES": (1938, 1, 1, 91, "21 11 1993", "Dialogues de Prévert", 0.0,
                        "Carné, Marcel", "Drame", ["Gabin, Jean", "Morgan, Michèle"]),
    "LES ENFANTS DU PARADIS": (1945, 1, 1, 190, "25 12 1993", "En deux époques", 149.5,
                               "Carné, Marcel", "Drame",
                               ["Arletty", "Barrault, Jean-Louis"]),
    "LE BON, LA BRUTE ET LE TRUAND": (1966, 0, 0, 161, "02 02 1994", "Version française",
                                      59.9, "Leone, Sergio", "Western",
                                      ["Eastwood, Clint"]),
    "LES PARAPLUIES DE CHERBOURG": (1964, 1, 0, 91, "", "Palme d'or 1964", 0.0,
                                    "Demy, Jacques", "Comédie musicale",
                                    ["Deneuve, Catherine"]),
    "UN COEUR EN HIVER": (1992, 1, 0, 105, "14 02 1994", "César 1993", 99.0,
                         "Sautet, Claude", "Drame",
                         ["Auteuil, Daniel", "Béart, Emmanuelle"]),
    "LES VACANCES DE M. HULOT": (1953, 1, 1, 114, "", "", 0.0, "Tati, Jacques", "Comédie",
                                 ["Tati, Jacques"]),
    "MON ONCLE": (1958, 1, 0, 116, "30 01 1994", "", 0.0, None, "Comédie", ["Tati, Jacques"]),
}

# Field limits of the records (characters, terminating zero not counted).
NAME_MAX, TITLE_MAX, REF_MAX, BORROWER_MAX, TEXT_MAX, LINE_MAX = 20, 35, 6, 10, 70, 99

# What the forms let a user type: titles are kept in capitals without
# accents, borrowers in plain letters, references in letters and digits, so that every film and cassette of the
# sample can be changed in its form without a refusal. Accents live in the
# names, genres and free texts, which these rules do not touch.
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
TITLE_CHARS = " " + LETTERS + "-0123456789!'(),."
BORROWER_CHARS = " -." + LETTERS
REF_CHARS = LETTERS + "0123456789 .,%"


def key(text):
    """Records are kept in byte order of their CP1252 keys."""
    return text.encode("cp1252")


def general_number(value):
    """The stored single-precision number in the general form: six
    significant digits, exponent only below 1e-4 or from 1e6 on."""
    stored = struct.unpack("<f", struct.pack("<f", value))[0]
    return "%g" % stored


def check_date(text):
    if text:
        day, month, year = (int(p) for p in text.split(" "))
        datetime.date(year, month, day)  # raises on an impossible date


def line(*fields):
    for f in fields:
        if '"' in f:
            raise ValueError("a field may not hold a double quote: %r" % f)
    text = ",".join('"%s"' % f for f in fields)
    if len(text) > LINE_MAX:
        raise ValueError("line longer than %d characters: %s" % (LINE_MAX, text))
    return text


def check_collection():
    for name in ACTEURS + REALISATEURS + GENRES:
        assert len(name) <= NAME_MAX, name
    on_cassettes = [t for c in CASSETTES for t in c[4]]
    assert sorted(on_cassettes) == sorted(FILMS), "every film is on exactly one cassette"
    for ref, duree, borrower, date, _ in CASSETTES:
        assert len(ref) <= REF_MAX and len(borrower) <= BORROWER_MAX, ref
        assert all(ch in BORROWER_CHARS for ch in borrower), borrower
        assert all(ch in REF_CHARS for ch in ref), ref
        assert bool(borrower) == bool(date), ref
        assert 0 <= duree <= 240, ref
        check_date(date)
    for title, (year, _, _, duree, date, text, _, director, genre, cast) in FILMS.items():
        assert 1880 <= year <= 2079 and 0 <= duree <= 240, title
        assert len(title) <= TITLE_MAX and len(text) <= TEXT_MAX, title
        assert title == title.upper() and all(ch in TITLE_CHARS for ch in title), title
        assert director is None or director in REALISATEURS, title
        assert genre is None or genre in GENRES, title
        assert all(a in ACTEURS for a in cast), title
        check_date(date)


def exchange_lines():
    out = [line("01", a) for a in sorted(ACTEURS, key=key)]
    for title in sorted(FILMS, key=key):
        year, vo, nb, duree, date, text, valeur = FILMS[title][:7]
        out.append(line("02", title, str(year), str(vo), str(nb), str(duree), date, text,
                        general_number(valeur)))
    out += [line("03", g) for g in sorted(GENRES, key=key)]
    out += [line("04", r) for r in sorted(REALISATEURS, key=key)]
    cassettes = sorted(CASSETTES, key=lambda c: key(c[0]))
    for ref, duree, borrower, date, _ in cassettes:
        out.append(line("05", ref, str(duree), borrower, date))
    for ref, _, _, _, titles in cassettes:
        out += [line("11", ref, t) for t in titles]
    for title in sorted(FILMS, key=key):
        director, genre, cast = FILMS[title][7:]
        if director:
            out.append(line("12", title, director))
        out += [line("13", title, a) for a in cast]
        if genre:
            out.append(line("14", title, genre))
    return out


def read_back(path):
    """Reads a written file the way the import finds its fields (between
    double quotes) and checks what the import relies on: CR LF ends, CP1252
    text, short lines, records before links and both ends of every link.
    Returns the number of lines of each code."""
    with open(path, "rb") as f:
        data = f.read()
    assert data.endswith(b"\r\n"), "the last line ends with CR LF"
    lines = data[:-2].split(b"\r\n")
    assert all(b"\n" not in l and b"\r" not in l for l in lines), "CR LF ends only"
    keys = {"01": set(), "02": set(), "03": set(), "04": set(), "05": set()}
    counts = {}
    last_code, last_film = "00", b""
    for raw in lines:
        text = raw.decode("cp1252")
        assert len(text) <= LINE_MAX, text
        fields = text.split('"')[1::2]
        code = fields[0]
        # Records by code, then the cassettes' films, then film by film (in
        # key order) its director, cast and genre.
        if code <= "11":
            assert code >= last_code, "out of the export's order: " + text
        else:
            film = key(fields[1])
            assert film >= last_film, "out of the export's order: " + text
            assert film > last_film or code >= last_code, "out of the export's order: " + text
            last_film = film
        last_code = code
        counts[code] = counts.get(code, 0) + 1
        if code in keys:
            assert all(key(fields[1]) > key(k) for k in keys[code]), "records in key order: " + text
            keys[code].add(fields[1])
        else:
            owner = {"11": "05", "12": "02", "13": "02", "14": "02"}[code]
            assert fields[1] in keys[owner], "link to a missing record: " + text
            other = {"11": "02", "12": "04", "13": "01", "14": "03"}[code]
            assert fields[2] in keys[other], "link to a missing record: " + text
    return counts


def main():
    check_collection()
    output = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    data = b"".join(l.encode("cp1252") + b"\r\n" for l in exchange_lines())
    with open(output, "wb") as f:
        f.write(data)
    counts = read_back(output)
    assert counts == {"01": len(ACTEURS), "02": len(FILMS), "03": len(GENRES),
                      "04": len(REALISATEURS), "05": len(CASSETTES),
                      "11": len(FILMS), "12": sum(1 for f in FILMS.values() if f[7]),
                      "13": sum(len(f[9]) for f in FILMS.values()),
                      "14": sum(1 for f in FILMS.values() if f[8])}, counts


if __name__ == "__main__":
    main()
