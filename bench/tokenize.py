#!/usr/bin/env python3
"""The tokenize benchmark in Python, step for step as bench/tokenize.pas:
read the text line by line into one string, split it at blanks (a trailing
empty piece dropped, as tokenize does), rejoin with blanks, compare. With
"general" the bracket- and quote-aware tokenizer runs, written in plain
Python (Python has no built-in for it).

Usage: python3 bench/tokenize.py <dir> [general]
"""
import sys


def general(s, sep, openers, closers, quote):
    """The general tokenizer's rules for one bracket pair and one quote."""
    pieces, expected = [], []
    i, start, n = 0, 0, len(s)
    while i < n:
        c = s[i]
        if not expected and s.startswith(sep, i):
            pieces.append(s[start:i])
            i += len(sep)
            start = i
        elif c == quote:
            j = s.find(quote, i + 1)
            i = n if j < 0 else j + 1
        elif c == openers:
            expected.append(closers)
            i += 1
        elif c == closers:
            if not expected or expected[-1] != c:
                return []
            expected.pop()
            i += 1
        else:
            i += 1
    if start < n:
        pieces.append(s[start:])
    return pieces


def main():
    folder = sys.argv[1]
    mode = sys.argv[2] if len(sys.argv) > 2 else "split"
    s = ""
    with open(folder + "/tokenize_input.txt", encoding="latin-1", newline="") as f:
        for line in f:
            s += line.rstrip("\r\n")
            s += "\n"
    if mode == "general":
        a = general(s, " ", "(", ")", '"')
    else:
        a = s.split(" ")
        if a and a[-1] == "":
            a.pop()
    n = len(a)
    r = ""
    for i in range(n):
        if i > 0:
            r += " "
        r += a[i]
    print(f"{n} Stuecke, {len(s)} Zeichen")
    print("gleich" if r == s else "verschieden")


if __name__ == "__main__":
    main()
