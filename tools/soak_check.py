#!/usr/bin/env python3
"""Checks the samples of an autoplay report (memory and live objects after every mission and
island round trip) for growth with the number of missions played.

    soak_check.py REPORT.json [WARMUP] [--counts-only]

Samples before WARMUP missions (default a fifth of the run, at least 2) are the pools and
caches filling up. After it, each counter's peak over the last half of the run may exceed its
peak over the first half only by noise: RSS 3 MiB, live objects 3 % + 30, textures and meshes 3.
Prints the figures at the first, a third, two thirds and the last mission; exits 1 on growth.
With --counts-only RSS is shown but not judged (sanitizer builds hold freed memory back).
"""
import json
import sys

NOISE = {"rss_kb": lambda v: 3 * 1024, "objects": lambda v: 0.03 * v + 30, "textures": lambda v: 3, "meshes": lambda v: 3}


def main():
    args = [a for a in sys.argv[1:] if a != "--counts-only"]
    counts_only = len(args) != len(sys.argv) - 1
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    rep = json.load(open(args[0], encoding="utf-8"))
    if rep.get("error"):
        print("soak: the run stopped: " + rep["error"])
        return 1
    samples = rep["samples"]
    played = len(rep["missions"])
    if played < 4 or len(samples) < 4:
        print("soak: too short to judge (%d missions)" % played)
        return 1
    warm = int(args[1]) if len(args) == 2 else max(2, played // 5)
    at = {}
    for s in samples:
        at[s["missions"]] = s  # the last sample after that many missions
    marks = sorted({1, max(1, played // 3), max(1, 2 * played // 3), played})
    for m in marks:
        s = at.get(m)
        if s:
            print("soak: after mission %3d: RSS %6.1f MiB, objects %6d, textures %4d, meshes %4d, round trips %d" % (
                m, s["rss_kb"] / 1024, s["objects"], s["textures"], s["meshes"], s["round_trips"]))
    after = [s for s in samples if s["missions"] >= warm]
    half = len(after) // 2
    first, last = after[:half], after[half:]
    grew = []
    for key, noise in NOISE.items():
        a = max(s[key] for s in first)
        b = max(s[key] for s in last)
        verdict = "grew" if b > a + noise(a) else "flat"
        print("soak: %-8s peak %10.0f in missions %d-%d, %10.0f in %d-%d: %s" % (
            key, a, first[0]["missions"], first[-1]["missions"], b, last[0]["missions"], last[-1]["missions"], verdict))
        if verdict == "grew" and not (counts_only and key == "rss_kb"):
            grew.append(key)
    print("soak: %d missions, %d round trips, %s" % (played, rep["round_trips"], "grows: " + ", ".join(grew) if grew else "flat"))
    return 1 if grew else 0


if __name__ == "__main__":
    sys.exit(main())
