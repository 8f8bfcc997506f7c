#!/usr/bin/env python3
"""Writes the input of the tokenize benchmark: about 50 MB of text lines of
words separated by blanks, with balanced bracket groups "(a b)" and quoted
phrases "x y" now and then, so that the general tokenizer (brackets and
quotes) has work to do and still finds every piece. Seeded: the same bytes
on every run.

Usage: python3 bench/make_text.py <dir> [megabytes]   -> <dir>/tokenize_input.txt
"""
import os
import random
import sys

WORDS = ("der die das und oder nicht ein eine mit auf fuer von zu im am "
         "Muster Zeichen Zeile Datei Ausdruck Klammer Wert Liste Text "
         "tokenize replace match span any cat alt rep 42 3.14 x y z "
         "Laenge Anfang Ende Stueck Trenner Schluessel Abschnitt").split()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    megabytes = float(sys.argv[2]) if len(sys.argv) > 2 else 50.0
    target = int(megabytes * 1000 * 1000)
    rng = random.Random(20261215)
    path = os.path.join(folder, "tokenize_input.txt")
    written = 0
    with open(path, "w", encoding="latin-1", newline="\n") as out:
        while written < target:
            items = []
            for _ in range(rng.randint(6, 16)):
                r = rng.random()
                if r < 0.05:
                    items.append("(" + " ".join(rng.choice(WORDS) for _ in range(3)) + ")")
                elif r < 0.08:
                    items.append('"' + " ".join(rng.choice(WORDS) for _ in range(2)) + '"')
                else:
                    items.append(rng.choice(WORDS))
            line = " ".join(items) + "\n"
            out.write(line)
            written += len(line)
    print(f"{path}: {written} bytes")


if __name__ == "__main__":
    main()
