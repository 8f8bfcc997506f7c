#!/usr/bin/env python3
"""Draws the vorlixide icon, a page of text lines with one word replaced, as
a scalable SVG and as a PNG of a given size, from the one description below.

    make_icon.py svg OUTPUT.svg
    make_icon.py png SIZE OUTPUT.png
"""
import struct
import sys
import zlib

VIEW = 48  # the drawing's own units
# Rounded rectangles, drawn in order: x, y, width, height, corner radius,
# fill colour, stroke colour (or None), stroke width.
SHAPES = [
    (7, 3, 34, 42, 3, (0xFD, 0xFD, 0xFB), (0x5A, 0x64, 0x70), 2),  # the page
    (12, 10, 24, 3, 1.5, (0x9A, 0xA3, 0xAD), None, 0),
    (12, 17, 9, 3, 1.5, (0x9A, 0xA3, 0xAD), None, 0),
    (23, 15, 13, 7, 2, (0x2F, 0x7B, 0xD8), None, 0),  # the replaced word
    (12, 26, 24, 3, 1.5, (0x9A, 0xA3, 0xAD), None, 0),
    (12, 33, 17, 3, 1.5, (0x9A, 0xA3, 0xAD), None, 0),
]


def svg():
    def colour(c):
        return "#%02x%02x%02x" % c
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (VIEW, VIEW, VIEW, VIEW)]
    for x, y, w, h, r, fill, stroke, sw in SHAPES:
        extra = ' stroke="%s" stroke-width="%g"' % (colour(stroke), sw) if stroke else ""
        lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>'
                     % (x, y, w, h, r, colour(fill), extra))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def inside(px, py, x, y, w, h, r):
    """Whether the point lies in the rounded rectangle."""
    if w <= 0 or h <= 0:
        return False
    r = max(0.0, min(r, w / 2, h / 2))
    if not (x <= px <= x + w and y <= py <= y + h):
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def png(size):
    """RGBA pixels, 4 x 4 samples each, then the PNG file's bytes."""
    n = 4
    scale = VIEW / size
    rows = []
    for row in range(size):
        line = bytearray([0])  # filter type: none
        for col in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(n):
                for sx in range(n):
                    px = (col + (sx + 0.5) / n) * scale
                    py = (row + (sy + 0.5) / n) * scale
                    colour = None
                    for x, y, w, h, r, fill, stroke, sw in SHAPES:
                        if stroke and inside(px, py, x - sw / 2, y - sw / 2, w + sw, h + sw, r + sw / 2):
                            inner = inside(px, py, x + sw / 2, y + sw / 2, w - sw, h - sw, r - sw / 2)
                            colour = fill if inner else stroke
                        elif inside(px, py, x, y, w, h, r):
                            colour = fill
                    if colour:
                        for i in range(3):
                            acc[i] += colour[i]
                        acc[3] += 1
            alpha = acc[3] / (n * n)
            if acc[3]:
                line += bytes(round(acc[i] / acc[3]) for i in range(3))
            else:
                line += bytes(3)
            line.append(round(alpha * 255))
        rows.append(bytes(line))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) == 3 and argv[1] == "svg":
        with open(argv[2], "w", encoding="ascii") as f:
            f.write(svg())
    elif len(argv) == 4 and argv[1] == "png" and argv[2].isdigit():
        with open(argv[3], "wb") as f:
            f.write(png(int(argv[2])))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
