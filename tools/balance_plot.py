#!/usr/bin/env python3
"""Draws the difficulty curve of the balance report: per mission, the share of tries won
without a revive, one line per reaction time, over the chapters' bands; dots mark wins that
needed revives, and the lower panel the share of the time limit the wins used.

    balance_plot.py REPORT.json OUT.png
"""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {150: "#2a9d8f", 250: "#e9c46a", 400: "#e76f51"}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rep = json.load(open(sys.argv[1], encoding="utf-8"))
    ms = [m["mission"] for m in rep["missions"]]
    fig, (top, low) = plt.subplots(2, 1, figsize=(14, 8), sharex=True, gridspec_kw={"height_ratios": [3, 1.3]})
    # Chapter bands: ten missions each, named once.
    chapters = []
    for m in rep["missions"]:
        if not chapters or chapters[-1][0] != m["chapter"]:
            chapters.append([m["chapter"], m["mission"], m["mission"]])
        chapters[-1][2] = m["mission"]
    for i, (name, a, b) in enumerate(chapters):
        for ax in (top, low):
            ax.axvspan(a - 0.5, b + 0.5, color="#f1f3f8" if i % 2 else "#e3e7f1", zorder=0)
        top.text((a + b) / 2, 104, name, ha="center", va="bottom", fontsize=8, color="#555")
    for r in rep["reactions"]:
        c = COLOURS.get(r, None)
        clean = [m["by_reaction"][str(r)]["clean_rate"] * 100 for m in rep["missions"]]
        won = [m["by_reaction"][str(r)]["win_rate"] * 100 for m in rep["missions"]]
        top.plot(ms, clean, color=c, lw=1.8, label="%d ms, won without revive" % r, zorder=3)
        top.scatter(ms, won, color=c, s=9, alpha=0.6, zorder=2)
        share = [m["by_reaction"][str(r)]["time_share"] for m in rep["missions"]]
        low.plot(ms, [s * 100 if s is not None else float("nan") for s in share], color=c, lw=1.2)
    top.scatter([], [], color="#888", s=9, label="dots: won, revives allowed")
    top.set_ylim(-3, 110)
    top.set_ylabel("tries won (%)")
    top.set_title("Difficulty over the 99 missions (%d seeds per reaction time)" % rep["seeds"], pad=18)
    top.legend(loc="upper center", bbox_to_anchor=(0.5, -0.02), fontsize=8, ncol=4, frameon=False)
    low.set_ylim(0, 105)
    low.set_ylabel("time limit used (%)")
    low.set_xlabel("mission")
    low.set_xlim(ms[0] - 0.5, ms[-1] + 0.5)
    for ax in (top, low):
        ax.grid(axis="y", color="#ccc", lw=0.5)
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=110)


if __name__ == "__main__":
    main()
