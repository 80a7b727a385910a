#!/usr/bin/env python3
"""Gathers the autoplay runs of tools/balance.sh into one report per mission and checks the
tuning rules.

    balance_report.py RUNS_DIR OUT.json

A try is one play of a mission by one player (reaction time, seed); "clean" is a win without
a revive. Rules (exit 1 when one fails):
  1. missions 1-10: every try of the 400 ms player is won;
  2. every mission: at least one clean win of the 250 ms player in its first five tries;
  3. no cliffs: no mission's 250 ms clean-win rate lies more than 40 points under the mean of
     its two neighbours (one at the ends).
"""
import glob
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tables"))
import content  # noqa: E402

GRADES = "sabcd"


def chapter(m):
    return content.CHAPTERS[(m - 1) // 10][0]


def gather(runs_dir):
    tries = {}  # (mission, reaction) -> [play by seed order]
    for path in sorted(glob.glob(os.path.join(runs_dir, "*.json"))):
        run = json.load(open(path, encoding="utf-8"))
        if run.get("error"):
            sys.exit("%s: %s" % (path, run["error"]))
        for p in run["missions"]:
            tries.setdefault((p["mission"], int(run["reaction_ms"])), []).append((run["seed"], p))
    return {k: [p for _, p in sorted(v, key=lambda e: e[0])] for k, v in tries.items()}


def summary(plays):
    wins = [p for p in plays if p["won"]]
    clean = [p for p in wins if p["revives"] == 0]
    grades = {}
    for p in wins:
        grades[p["grade"] or "-"] = grades.get(p["grade"] or "-", 0) + 1
    best = min((p["grade"] for p in wins if p["grade"]), key=GRADES.index, default="")
    n = max(1, len(plays))
    return {
        "tries": len(plays),
        "wins": len(wins),
        "clean_wins": len(clean),
        "win_rate": round(len(wins) / n, 3),
        "clean_rate": round(len(clean) / n, 3),
        "clean_first_five": sum(1 for p in plays[:5] if p["won"] and p["revives"] == 0),
        # Share of the time limit used, over wins (the level that took the largest share).
        "time_share": round(sum(p["worst_share"] for p in wins) / len(wins), 3) if wins else None,
        "time_used": round(sum(p["time_used"] for p in wins) / len(wins), 1) if wins else None,
        "time_limit": plays[0]["time_limit"] if plays else None,
        "grades": grades,
        "best_grade": best,
        "revives_mean": round(sum(p["revives"] for p in wins) / len(wins), 2) if wins else None,
        "revives_max": max((p["revives"] for p in plays), default=0),
        "losses": {e: sum(1 for p in plays if p["end"] == e) for e in ("wall", "time") if any(p["end"] == e for p in plays)},
        "skills": [sum(p["skills"][i] for p in plays) for i in range(4)],
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    tries = gather(sys.argv[1])
    reactions = sorted({r for _, r in tries})
    missions = sorted({m for m, _ in tries})
    out = {"reactions": reactions, "seeds": max(len(v) for v in tries.values()), "missions": []}
    for m in missions:
        row = {"mission": m, "chapter": chapter(m), "by_reaction": {}}
        for r in reactions:
            row["by_reaction"][str(r)] = summary(tries.get((m, r), []))
        out["missions"].append(row)

    def rate(m, r):
        return out["missions"][missions.index(m)]["by_reaction"][str(r)]["clean_rate"]

    failures = []
    for m in missions:
        s400 = out["missions"][missions.index(m)]["by_reaction"].get("400")
        if m <= 10 and s400 and s400["wins"] < s400["tries"]:
            failures.append("mission %d: the 400 ms player lost %d of %d tries" % (m, s400["tries"] - s400["wins"], s400["tries"]))
        s250 = out["missions"][missions.index(m)]["by_reaction"].get("250")
        if s250 and s250["clean_first_five"] == 0:
            failures.append("mission %d: no clean win of the 250 ms player in five tries" % m)
        if s250:
            near = [rate(n, 250) for n in (m - 1, m + 1) if n in missions]
            if near and sum(near) / len(near) - rate(m, 250) > 0.4 + 1e-9:
                failures.append("mission %d: 250 ms clean-win rate %.0f%% against %.0f%% around it (a cliff)" % (
                    m, 100 * rate(m, 250), 100 * sum(near) / len(near)))
    out["rules_failed"] = failures
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
    # Per chapter, the numbers the picture shows.
    for c in range(0, len(missions), 10):
        band = missions[c:c + 10]
        cells = []
        for r in reactions:
            rs = [out["missions"][missions.index(m)]["by_reaction"][str(r)] for m in band]
            cells.append("%d ms %3.0f%% clean %3.0f%% won, time %.2f" % (
                r, 100 * sum(s["clean_rate"] for s in rs) / len(rs), 100 * sum(s["win_rate"] for s in rs) / len(rs),
                sum(s["time_share"] or 0 for s in rs) / len(rs)))
        print("missions %2d-%2d %-15s %s" % (band[0], band[-1], chapter(band[0]), " | ".join(cells)))
    for line in failures:
        print("balance: " + line)
    print("balance: %s" % ("rules met" if not failures else "%d rule failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
