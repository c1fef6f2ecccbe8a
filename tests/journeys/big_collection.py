"""Writes an exchange file of FILMS generated films, each on a cassette, with a director,
a genre and two actors: a collection large enough that importing it takes seconds.
Usage: big_collection.py FILMS FILE"""
import sys

films, path = int(sys.argv[1]), sys.argv[2]
with open(path, "w", encoding="cp1252", newline="\r\n") as f:
    actors = max(films // 10, 2)
    for a in range(actors):
        f.write('"01","Acteur%05d, Jean"\n' % a)
    for n in range(films):
        f.write('"02","FILM GENERE %06d","1990","0","0","100","","","0"\n' % n)
    for g in range(10):
        f.write('"03","Genre %d"\n' % g)
    for d in range(100):
        f.write('"04","Realisateur%03d, Paul"\n' % d)
    for k in range(films // 4 + 1):
        f.write('"05","G%05d","240","",""\n' % k)
    for n in range(films):
        t = "FILM GENERE %06d" % n
        f.write('"11","G%05d","%s"\n' % (n // 4, t))
        f.write('"12","%s","Realisateur%03d, Paul"\n' % (t, n % 100))
        f.write('"13","%s","Acteur%05d, Jean"\n' % (t, n % actors))
        f.write('"13","%s","Acteur%05d, Jean"\n' % (t, (n + 1) % actors))
        f.write('"14","%s","Genre %d"\n' % (t, n % 10))
