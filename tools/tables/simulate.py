"""Plays the ring motion of each enemy row the way the level runs it and measures how often
walls stand in the line of fire (slot 0 at yaw 0), so time limits follow the real rings."""
import math

import enemies


def ring_yaw(motion, duration, dt=1 / 60.0):
    dis = [d for d, _ in motion]
    speed = [s for _, s in motion]
    n = len(dis)
    k, rnd, last, v0, t0 = 0, 0, 0.0, speed[-1], 0.0
    out = []

    def segment():
        nxt = dis[k] + dis[-1] * rnd
        v1 = speed[k]
        a = (math.copysign(v1 * v1, v1) - math.copysign(v0 * v0, v0)) / (2 * abs(nxt - last))
        return nxt, a

    nxt, a = segment()
    fwd = nxt > last
    last_pass = -3.4e38 if fwd else 3.4e38
    t = 0.0
    while t < duration:
        t += dt
        s = t - t0
        p = last + v0 * s + a * s * s / 2
        ended = (p > nxt or (a < 0 and p < last_pass)) if fwd else (p < nxt or (a > 0 and p > last_pass))
        if ended:
            p = nxt
            last, t0, v0 = nxt, t, speed[k]
            k += 1
            if k == n:
                k, rnd = 0, rnd + 1
            nxt, a = segment()
            fwd = nxt > last
            last_pass = -3.4e38 if fwd else 3.4e38
        last_pass = p
        out.append(p)
    return out


def blocked_share(row, duration=180.0):
    """(share of frames with a wall on the line of fire, longest blocked stretch in seconds)."""
    dt = 1 / 60.0
    frames = int(duration / dt)
    blocked = [False] * frames
    for ring in row[1:]:
        if not ring:
            continue
        groups, motion = ring
        walls = set()
        for first, end in groups:
            walls.update(range(first, end))
        for i, p in enumerate(ring_yaw(motion, duration, dt)[:frames]):
            slot = int(((-p) % 360) / 5.0) % 72
            if slot in walls:
                blocked[i] = True
    run = best = 0
    for b in blocked:
        run = run + 1 if b else 0
        best = max(best, run)
    return sum(blocked) / frames, best * dt


if __name__ == "__main__":
    for i, row in enumerate(enemies.ROWS, start=1):
        share, longest = blocked_share(row)
        print("%2d %-20s static %.2f  played %.2f  longest block %.1fs" % (i, row[0], enemies.coverage(row), share, longest))


def line_profile(row, duration=180.0):
    """Per frame: 0 free, 1 a bonus slot in the line of fire, 2 a wall in it."""
    dt = 1 / 60.0
    frames = int(duration / dt)
    state = [0] * frames
    for ring in row[1:]:
        if not ring:
            continue
        groups, motion = ring
        walls, flanks = set(), set()
        for first, end in groups:
            walls.update(range(first, end))
            for k in range(1, 4):
                flanks.add((end - 1 + k) % 72)
                flanks.add((first - k) % 72)
        for i, p in enumerate(ring_yaw(motion, duration, dt)[:frames]):
            slot = int(((-p) % 360) / 5.0) % 72
            if slot in walls:
                state[i] = 2
            elif slot in flanks and state[i] == 0:
                state[i] = 1
    return state


REACTION = 0.3  # seconds of each open window a player loses watching the next wall come


def row_stats(row, duration=180.0):
    """(usable share of time to fire, bonus share of shots, mean open window in seconds)."""
    state = line_profile(row, duration)
    open_frames = [s for s in state if s != 2]
    bonus = sum(1 for s in open_frames if s == 1) / max(1, len(open_frames))
    windows, run = [], 0
    for s in state + [2]:
        if s != 2:
            run += 1
        elif run:
            windows.append(run / 60.0)
            run = 0
    if not windows:
        return 0.0, 0.0, 0.0
    if len(windows) == 1 and windows[0] >= duration - 0.1:
        return 1.0, 0.0, windows[0]
    usable = sum(max(0.0, w - REACTION) for w in windows) / duration
    return usable, bonus, sum(windows) / len(windows)
