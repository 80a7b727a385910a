#!/usr/bin/env python3
"""Writes every model of the game as a `voxtool build` source and compiles it.

    build_models.py --sources DIR [--voxtool PATH --vox DIR --boxdata DIR] [--counts FILE]

Each module below holds the models of one kind in its MODELS table (name -> function that
paints a Grid). Level, island and skin models go to the data folder's vox/; chest prize
models (drawn only for their pictures) go to the vox/ of a separate data-shaped folder, from
which the picture tool draws boxpic/. Level models imported from MagicaVoxel files
(`voxtool import`) are already sources: imported/<name>.voxsrc, compiled as they stand.
"""
import argparse
import importlib
import glob
import os
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from voxgen import PALETTE  # noqa: E402

LEVEL_MODULES = ['level_animals', 'level_food', 'level_vehicles', 'level_buildings', 'level_plants',
                 'level_characters', 'level_objects', 'level_sea', 'level_fantasy']
KINDS = [('level', m) for m in LEVEL_MODULES] + [('island', 'island_models'), ('skin', 'skin_models'),
                                                 ('box', 'box_models')]
MAX_LEVEL_CUBES = 2708  # a level model must fit one build mesh
IMPORTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'imported')
KEYS = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'


def collect():
    models = []
    seen = {}
    for kind, module in KINDS:
        mod = importlib.import_module(module)
        for name, make in mod.MODELS.items():
            if name in seen:
                raise SystemExit(f'model {name} is defined in both {seen[name]} and {module}')
            seen[name] = module
            models.append((kind, name, make))
    return models


def finish(grid):
    grid.hollow()
    grid.trim()
    return grid


def source_text(name, kind, grid):
    used = sorted({c for c in grid.cells.values()})
    if len(used) > len(KEYS):
        raise SystemExit(f'{name}: too many colours')
    out = [f'# {name} ({kind} model), written by build_models.py; edit the Python, not this file.',
           f'size {grid.sx} {grid.sy} {grid.sz}']
    for c in used:
        out.append(f'color {c} {PALETTE[c]}')
    key = {c: KEYS[i] for i, c in enumerate(used)}
    for c in used:
        out.append(f'key {key[c]} {c}')
    for y in range(grid.sy):
        rows = []
        for z in range(grid.sz - 1, -1, -1):
            row = ''.join(key.get(grid.cells.get((x, y, z)), '.') for x in range(grid.sx)).rstrip('.')
            rows.append('  ' + (row or '.'))
        if all(r.strip() == '.' for r in rows):
            continue
        out.append(f'layer {y}')
        out.extend(rows)
        out.append('end')
    return '\n'.join(out) + '\n'


def vox_facts(path):
    """(cubes, size x, size y, size z in game axes) of a VOX file with one model."""
    data = open(path, 'rb').read()
    pos, size, cubes = 20, (0, 0, 0), 0
    while pos + 12 <= len(data):
        cid, n, m = data[pos:pos + 4], *struct.unpack_from('<ii', data, pos + 4)
        if cid == b'SIZE':
            x, y, z = struct.unpack_from('<iii', data, pos + 12)
            size = (x, z, y)
        elif cid == b'XYZI':
            cubes += struct.unpack_from('<i', data, pos + 12)[0]
        pos += 12 + n + m
    return (cubes,) + size


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--sources', required=True)
    ap.add_argument('--voxtool')
    ap.add_argument('--vox')
    ap.add_argument('--boxdata')
    ap.add_argument('--counts')
    a = ap.parse_args()
    os.makedirs(a.sources, exist_ok=True)
    problems = []
    counts = []
    for kind, name, make in collect():
        grid = finish(make())
        n = grid.count()
        counts.append((kind, name, n, grid.sx, grid.sy, grid.sz))
        if n == 0:
            problems.append(f'{name}: empty model')
        if kind == 'level' and n > MAX_LEVEL_CUBES:
            problems.append(f'{name}: {n} cubes, a level model holds at most {MAX_LEVEL_CUBES}')
        src = os.path.join(a.sources, name + '.voxsrc')
        text = source_text(name, kind, grid)
        old = open(src).read() if os.path.exists(src) else None
        if old != text:
            with open(src, 'w') as f:
                f.write(text)
        if a.voxtool:
            dest = os.path.join(a.boxdata, 'vox') if kind == 'box' else a.vox
            os.makedirs(dest, exist_ok=True)
            r = subprocess.run([a.voxtool, 'build', src, '-o', os.path.join(dest, name + '.vox')],
                               capture_output=True, text=True)
            if r.returncode != 0:
                problems.append(f'{name}: voxtool build failed: {r.stderr.strip()}')
    python_names = {name for _, name, _ in collect()}
    for src_in in sorted(glob.glob(os.path.join(IMPORTED, '*.voxsrc'))):
        name = os.path.basename(src_in)[:-len('.voxsrc')]
        if name in python_names:
            problems.append(f'{name}: imported model has the name of a painted one')
            continue
        text = open(src_in).read()
        src = os.path.join(a.sources, name + '.voxsrc')
        if (open(src).read() if os.path.exists(src) else None) != text:
            with open(src, 'w') as f:
                f.write(text)
        if not a.voxtool:
            continue
        out = os.path.join(a.vox, name + '.vox')
        r = subprocess.run([a.voxtool, 'build', src, '-o', out], capture_output=True, text=True)
        if r.returncode != 0:
            problems.append(f'{name}: voxtool build failed: {r.stderr.strip()}')
            continue
        n, sx, sy, sz = vox_facts(out)
        counts.append(('level', name, n, sx, sy, sz))
        if n > MAX_LEVEL_CUBES:
            problems.append(f'{name}: {n} cubes, a level model holds at most {MAX_LEVEL_CUBES}')
    if a.counts:
        with open(a.counts, 'w') as f:
            f.write('kind\tname\tcubes\tsize\n')
            for kind, name, n, sx, sy, sz in counts:
                f.write(f'{kind}\t{name}\t{n}\t{sx}x{sy}x{sz}\n')
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
