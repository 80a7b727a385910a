#!/usr/bin/env python3
"""Reads an 8-bit RGB/RGBA PNG (no external modules) and checks pixels.

usage: pngcheck.py FILE WIDTH HEIGHT [X Y CHANNEL ...]
Each X Y CHANNEL triple (channel r, g, b or sky) says which colour must dominate there, with
X and Y as fractions of the picture. Exits non-zero with a message on the first failure.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                sys.exit(f"{path}: unsupported PNG format")
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        # The game's screenshots are unfiltered: those rows are taken as they stand.
        for i in range(stride if f else 0):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def main():
    path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    w, h, bpp, rows = read_png(path)
    if (w, h) != (want_w, want_h):
        sys.exit(f"{path}: {w}x{h}, expected {want_w}x{want_h}")
    colours, other, total = set(), 0, 0
    corner = bytes(rows[0][0:3])
    for y in range(0, h, 5):
        for x in range(0, w, 5):
            px = bytes(rows[y][x * bpp:x * bpp + 3])
            colours.add(px)
            other += px != corner
            total += 1
    if len(colours) < 4 or other < total * 0.03:
        sys.exit(f"{path}: looks blank ({len(colours)} colours, {100 * other / total:.1f}% not background)")
    args = sys.argv[4:]
    for i in range(0, len(args), 3):
        fx, fy, ch = float(args[i]), float(args[i + 1]), args[i + 2]
        # Average a small patch so one stray pixel cannot decide.
        cx, cy = int(fx * (w - 1)), int(fy * (h - 1))
        acc = [0, 0, 0]
        n = 0
        for y in range(max(0, cy - 3), min(h, cy + 4)):
            for x in range(max(0, cx - 3), min(w, cx + 4)):
                for k in range(3):
                    acc[k] += rows[y][x * bpp + k]
                n += 1
        r, g, b = (v / n for v in acc)
        ok = {
            "r": r > 120 and r > g * 1.8 and r > b * 1.8,
            "g": g > 120 and g > r * 1.8 and g > b * 1.8,
            "b": b > 120 and b > r * 1.8 and b > g * 1.5,
            "sky": b > 150 and g > 100 and r > 60 and b > r,
        }[ch]
        if not ok:
            sys.exit(f"{path}: at ({fx}, {fy}) expected {ch}, got rgb({r:.0f}, {g:.0f}, {b:.0f})")
    print(f"{path}: {w}x{h}, {len(colours)} colours, pixels as expected")


main()
