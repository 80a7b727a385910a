"""Shape kit for the game's voxel models.

Models are put together from solids (boxes, ellipsoids, cylinders, cones, tori) painted in
order into a grid, then hollowed: a cube that no face of the model can show is dropped, so a
level only asks the player to build what can be seen. Axes are the game's: x right, y up,
z from the front (z = 0, the side the model faces) to the back.
"""
import math

# One shared palette, so every model speaks the same bright colours.
PALETTE = {
    'white': '#f7f7f2', 'cream': '#fff1c9', 'black': '#2b2d3a', 'grey': '#9aa0ad',
    'darkgrey': '#5d6270', 'lightgrey': '#cfd3da', 'red': '#e8424a', 'darkred': '#a8262f',
    'pink': '#ff8fb1', 'lightpink': '#ffc4d6', 'orange': '#ff9a2e', 'darkorange': '#d96a12',
    'yellow': '#ffd93b', 'gold': '#f2b61c', 'lime': '#9ee04a', 'green': '#4cbf4a',
    'darkgreen': '#2e8a3a', 'teal': '#2cc2b0', 'sky': '#7fd3ff', 'blue': '#3c8fe8',
    'navy': '#2a4a9a', 'purple': '#9a62e8', 'lavender': '#c9a8ff', 'brown': '#9a5f34',
    'darkbrown': '#6b3f22', 'tan': '#e0b07a', 'skin': '#ffd3b0', 'sand': '#f0d58c',
    'ice': '#c8f0ff', 'glass': '#a8e6ff', 'silver': '#d8dde6', 'magenta': '#e84aa8',
    'olive': '#8aa03a', 'beige': '#f2dcb4', 'salmon': '#ff9a80', 'mint': '#a8f0c8',
    'water': '#4ab0f0', 'grass': '#6acb4a', 'stone': '#b8b0a4', 'roof': '#d9523a',
}


class Grid:
    def __init__(self, sx, sy, sz):
        self.sx, self.sy, self.sz = sx, sy, sz
        self.cells = {}

    # -- painting ------------------------------------------------------------------------
    def set(self, x, y, z, c):
        if 0 <= x < self.sx and 0 <= y < self.sy and 0 <= z < self.sz:
            if c is None:
                self.cells.pop((x, y, z), None)
            else:
                self.cells[(x, y, z)] = c

    def get(self, x, y, z):
        return self.cells.get((x, y, z))

    def fill(self, test, c, box=None, only=None):
        """Paints every cell whose centre passes `test`; `only` limits it to cells of a colour
        (or any filled cell when only='*')."""
        x0, y0, z0, x1, y1, z1 = box or (0, 0, 0, self.sx - 1, self.sy - 1, self.sz - 1)
        for x in range(max(0, x0), min(self.sx - 1, x1) + 1):
            for y in range(max(0, y0), min(self.sy - 1, y1) + 1):
                for z in range(max(0, z0), min(self.sz - 1, z1) + 1):
                    if only is not None:
                        cur = self.cells.get((x, y, z))
                        if cur is None or (only != '*' and cur != only):
                            continue
                    if test(x, y, z):
                        self.set(x, y, z, c)
        return self

    def box(self, x0, y0, z0, x1, y1, z1, c, only=None):
        """Inclusive corners."""
        xa, xb = sorted((x0, x1)); ya, yb = sorted((y0, y1)); za, zb = sorted((z0, z1))
        return self.fill(lambda x, y, z: True, c, (xa, ya, za, xb, yb, zb), only)

    def ball(self, cx, cy, cz, rx, ry=None, rz=None, c='white', only=None):
        ry = rx if ry is None else ry
        rz = rx if rz is None else rz
        def t(x, y, z):
            return ((x + .5 - cx) / rx) ** 2 + ((y + .5 - cy) / ry) ** 2 + ((z + .5 - cz) / rz) ** 2 <= 1.0
        return self.fill(t, c, (int(cx - rx) - 1, int(cy - ry) - 1, int(cz - rz) - 1,
                                int(cx + rx) + 1, int(cy + ry) + 1, int(cz + rz) + 1), only)

    def cyl(self, cx, cz, y0, y1, r, c, axis='y', r1=None, only=None, rz=None):
        """A cylinder (or a cone when r1 differs) along an axis. For axis 'y' (cx, cz) is the
        centre in x and z; for 'x' it is (cy, cz); for 'z' it is (cx, cy). y0..y1 inclusive."""
        r1 = r if r1 is None else r1
        rz = 1.0 if rz is None else rz
        lo, hi = min(y0, y1), max(y0, y1)
        def radius(t):
            return r + (r1 - r) * ((t - y0) / (y1 - y0) if y1 != y0 else 0)
        def t(x, y, z):
            if axis == 'y':
                a, u, v = y, x + .5 - cx, (z + .5 - cz) / rz
            elif axis == 'x':
                a, u, v = x, y + .5 - cx, (z + .5 - cz) / rz
            else:
                a, u, v = z, x + .5 - cx, (y + .5 - cz) / rz
            rr = radius(a)
            return rr > 0 and u * u + v * v <= rr * rr
        R = int(max(r, r1) * max(1, rz)) + 2
        if axis == 'y':
            b = (int(cx) - R, lo, int(cz) - R, int(cx) + R, hi, int(cz) + R)
        elif axis == 'x':
            b = (lo, int(cx) - R, int(cz) - R, hi, int(cx) + R, int(cz) + R)
        else:
            b = (int(cx) - R, int(cz) - R, lo, int(cx) + R, int(cz) + R, hi)
        return self.fill(t, c, b, only)

    def torus(self, cx, cy, cz, R, r, c, axis='y', only=None):
        def t(x, y, z):
            px, py, pz = x + .5 - cx, y + .5 - cy, z + .5 - cz
            if axis == 'y':
                a, b, h = px, pz, py
            elif axis == 'z':
                a, b, h = px, py, pz
            else:
                a, b, h = py, pz, px
            q = math.hypot(a, b) - R
            return q * q + h * h <= r * r
        e = int(R + r) + 2
        return self.fill(t, c, (int(cx) - e, int(cy) - e, int(cz) - e, int(cx) + e, int(cy) + e, int(cz) + e), only)

    def line(self, p0, p1, c, r=0.5):
        """A rod of radius r between two points."""
        (x0, y0, z0), (x1, y1, z1) = p0, p1
        n = int(max(abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)) * 2) + 1
        for i in range(n + 1):
            t = i / n
            x, y, z = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, z0 + (z1 - z0) * t
            if r <= 0.5:
                self.set(int(round(x)), int(round(y)), int(round(z)), c)
            else:
                self.ball(x + .5, y + .5, z + .5, r, c=c)
        return self

    def recolor(self, test, c):
        for k in list(self.cells):
            if test(*k):
                self.cells[k] = c
        return self

    def mirror_x(self):
        """Copies the left half (x < sx/2) onto the right, for symmetric models."""
        for (x, y, z), c in list(self.cells.items()):
            if x < self.sx / 2:
                self.set(self.sx - 1 - x, y, z, c)
        return self

    def front(self, x, y, c, depth=1):
        """Paints onto the first filled cell seen from the front at (x, y)."""
        for z in range(self.sz):
            if (x, y, z) in self.cells:
                for d in range(depth):
                    if (x, y, z + d) in self.cells:
                        self.cells[(x, y, z + d)] = c
                return self
        return self

    def sprite(self, x0, y0, rows, colours, z=None, depth=1):
        """Paints a picture (rows top to bottom, one character a cell) onto the front surface,
        or at a fixed depth z when given. '.' leaves a cell alone."""
        h = len(rows)
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch == '.' or ch == ' ':
                    continue
                x, y = x0 + i, y0 + h - 1 - j
                if z is None:
                    self.front(x, y, colours[ch], depth)
                else:
                    for d in range(depth):
                        self.set(x, y, z + d, colours[ch])
        return self

    # -- finishing -----------------------------------------------------------------------
    def hollow(self):
        """Drops every cube whose six neighbours are all filled: nothing can show it."""
        keep = {}
        for (x, y, z), c in self.cells.items():
            n = 0
            for dx, dy, dz in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)):
                if (x + dx, y + dy, z + dz) in self.cells:
                    n += 1
            if n < 6:
                keep[(x, y, z)] = c
        self.cells = keep
        return self

    def trim(self):
        """Shrinks the grid to the filled cells."""
        if not self.cells:
            return self
        xs = [k[0] for k in self.cells]; ys = [k[1] for k in self.cells]; zs = [k[2] for k in self.cells]
        ox, oy, oz = min(xs), min(ys), min(zs)
        self.cells = {(x - ox, y - oy, z - oz): c for (x, y, z), c in self.cells.items()}
        self.sx, self.sy, self.sz = max(xs) - ox + 1, max(ys) - oy + 1, max(zs) - oz + 1
        return self

    def count(self):
        return len(self.cells)

    def blit(self, other, ox, oy, oz):
        """Paints another model into this one with its corner at (ox, oy, oz)."""
        for (x, y, z), c in other.cells.items():
            self.set(x + ox, y + oy, z + oz, c)
        return self
