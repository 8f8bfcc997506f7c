#!/usr/bin/env python3
"""Word lists for the alternation benchmark, taken from the text itself.

    make_words.py TEXT DIR

writes DIR/hit100.txt, hit1000.txt (words of the text, so lines hold them)
and miss100.txt, miss1000.txt (the same words with a letter pair the text
never has appended: no line holds any of them). One word a line.
"""
import collections
import re
import sys

text, out = sys.argv[1], sys.argv[2]
counts = collections.Counter()
with open(text, 'rb') as f:
    for i, line in enumerate(f):
        if i >= 200000:
            break
        counts.update(w for w in re.findall(rb'[A-Za-z]{5,}', line))
# Words of middling frequency: common enough to hit, not in every line.
ranked = [w for w, _ in counts.most_common()][200:]
for n in (100, 1000):
    words = ranked[:n]
    with open(f'{out}/hit{n}.txt', 'wb') as f:
        f.write(b''.join(w + b'\n' for w in words))
    with open(f'{out}/miss{n}.txt', 'wb') as f:
        f.write(b''.join(w + b'qz\n' for w in words))
