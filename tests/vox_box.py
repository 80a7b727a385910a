#!/usr/bin/env python3
"""Writes a small MagicaVoxel file for the tests: an SX x SY x SZ box of cubes, one colour per
layer (colour index 1 + z), as a player's own model would arrive.
    python3 tests/vox_box.py OUT.vox SX SY SZ"""
import struct
import sys


def chunk(cid, content=b'', children=b''):
    return cid + struct.pack('<ii', len(content), len(children)) + content + children


def box(sx, sy, sz):
    cells = [(x, y, z, 1 + z) for x in range(sx) for y in range(sy) for z in range(sz)]
    xyzi = struct.pack('<i', len(cells)) + b''.join(struct.pack('<4B', *c) for c in cells)
    body = chunk(b'SIZE', struct.pack('<3i', sx, sy, sz)) + chunk(b'XYZI', xyzi)
    return b'VOX ' + struct.pack('<i', 150) + chunk(b'MAIN', b'', body)


if __name__ == '__main__':
    out, sx, sy, sz = sys.argv[1], *map(int, sys.argv[2:5])
    with open(out, 'wb') as f:
        f.write(box(sx, sy, sz))
