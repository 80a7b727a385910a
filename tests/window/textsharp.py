#!/usr/bin/env python3
"""Text sharpness of a screenshot: the share of glyph edge pixels at full contrast.

An edge is a step of at least 24 luminance levels between two neighbouring pixels inside a
text's box; it is at full contrast when that one step covers at least half the luminance range
of the four pixels around it on the same line (a crisp glyph edge turns in one or two pixels, a
blurred or scaled-up one spreads over three or four).

usage: textsharp.py SHOT.png DUMP.json PART [PART ...]   -> prints PART share edges, exits 0
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
exec(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "pngcheck.py")).read().split("def main")[0])


def luma(png):
    w, h, bpp, rows = read_png(png)
    return w, h, [[0.299 * r[x * bpp] + 0.587 * r[x * bpp + 1] + 0.114 * r[x * bpp + 2] for x in range(w)] for r in rows]


def sharpness(img, rect):
    w, h, L = img
    x0, y0, x1, y1 = (int(v) for v in rect)
    x0, y0, x1, y1 = max(2, x0), max(2, y0), min(w - 3, x1), min(h - 3, y1)
    edges = full = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            for dx, dy in ((1, 0), (0, 1)):
                step = abs(L[y + dy][x + dx] - L[y][x])
                if step < 24:
                    continue
                line = [L[y + k * dy][x + k * dx] for k in range(-1, 3)]
                edges += 1
                full += step >= 0.5 * (max(line) - min(line))
    return (full / edges if edges else 0.0), edges


def boxes(dump):
    return {p["name"]: p["rect"] for p in json.load(open(dump)).get("layout", [])}


if __name__ == "__main__":
    img = luma(sys.argv[1])
    b = boxes(sys.argv[2])
    for part in sys.argv[3:]:
        if part not in b:
            print(part, "missing")
            continue
        share, n = sharpness(img, b[part])
        print(f"{part} {share:.2f} {n}")
