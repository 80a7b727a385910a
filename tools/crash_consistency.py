#!/usr/bin/env python3
"""Crash consistency of the player's record: the real game, headless, is killed (SIGKILL) at
random moments of a session of chests, store purchases, rewarded videos and island editing, with
saves inside those steps (focus loss while a chest opens, the 120 s cadence). After each kill the
save on disk must be a record the game passes through between steps (a key spent with its prize,
diamonds spent with the items bought, a video's count with its diamonds, no island model lost or
doubled), and a restart must load it and keep it.

  tools/crash_consistency.py BUILD [--kills N] [--seed S] [--data DIR] [--report FILE.json]

BUILD holds voxpaint and voxtool (and the data folder unless --data is given). The session is
the same every run (fixed clock, chest draw and videos), so a killed run is a prefix of one
reference run; the reference run's records between steps are the consistent ones.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KINDS = ("chest", "store", "video", "island")
STORE_ROW = "UIMain/uiStore/oBody/fit/oDaoJuPanel/scroll/oList/{}/oBody"
ADS = "videoLength=1,closeDelay=0.2,loadTime=0.5"


def session_steps():
    """The session, as steps of script lines; the record is consistent between steps."""
    s = []
    s.append(["player-set keynum 3", "ads-set autoPlay false"])
    s.append(["result-panel 0", "box-seed 7", "tap btnBox", "wait-shown uiBox 5"])

    def chests(first):
        # A save while each lid opens: the moment a key and its prize could part.
        return [[f"tap one_{i}", "wait 0.2", "focus-lost", "wait 0.7"] for i in range(first, first + 3)]

    s += chests(0)
    s.append(["tap btnBuy", "wait 0.3", "tap bOkBut", "wait 0.3"])
    s += chests(3)
    s.append(["tap btnBuy", "wait 0.3", "tap bOkBut", "wait 0.3"])
    s += chests(6)
    kinds = ["chest"] * len(s)
    s.append(["wait-shown uiIslandshow 5", "tap btnClose", "wait-hidden uiIslandshow 5"])
    s.append(["tap btnNext", "wait 1"])
    # Store: two purchases of each of two skills, then a video for diamonds.
    s.append(["tap btnStore", "wait 0.5"])
    for row in (1, 2, 1, 2):
        s.append([f"tap {STORE_ROW.format(row)}/bBuyBut", "wait 0.3", "tap bOkBut", "wait 0.3"])
        s.append(["focus-lost"])
    kinds += ["store"] * (len(s) - len(kinds))
    s.append(["wait-video ready 15", "wait 1.1", "tap bGkspbtn", "wait-video playing 5", "wait 2.5"])
    s.append(["wait-video ready 15", "wait 1.1", "tap bGkspbtn", "wait-video playing 5", "wait 2.5"])
    kinds += ["video"] * (len(s) - len(kinds))
    s.append(["tap btnStore", "wait 0.5"])
    # Island: place two models, move one, take one off, the next day's income collected.
    s.append(["tap btnIsland", "island-wait"])
    s.append(["tap btnAddModel", "wait 1.5", "tap candidate_1", "wait 1.5", "tap btnPlace", "wait 1.2"])
    s.append(["tap btnAddModel", "wait 1", "tap candidate_2", "wait 1.5", "tap btnPlace", "wait 1.2"])
    s.append(["focus-lost"])
    s.append(["pinch 270 480 3", "wait 1.5"])  # near enough to pick a model
    s.append(["island-tap-model 2", "wait 1.2", "tap btnMove", "wait 0.3", "island-drag 2 4 4", "wait 0.3",
              "tap btnPlace", "wait 1.2"])
    s.append(["focus-lost"])
    s.append(["island-tap-model 1", "wait 1.2", "tap btnDelete", "wait 1.2"])
    s.append(["clock-set 2026-06-03 00:00:05", "wait 1.5"])
    s.append(["tap btnGetDiamond", "wait 0.5", "tap btnGet", "wait 0.5"])
    s.append(["focus-lost", "wait 200"])  # the cadence saves on its own
    kinds += ["island"] * (len(s) - len(kinds))
    return list(zip(kinds, s))


def script_text(steps, dump_dir=None):
    lines = ["clock-set 2026-06-02 10:00:00", "wait-loaded 30", "island-intro-seen"]
    if dump_dir:
        lines.append(f"dump {dump_dir}/step_000.json")
    for i, (_, step) in enumerate(steps, 1):
        lines += step
        if dump_dir:
            lines.append(f"dump {dump_dir}/step_{i:03d}.json")
    lines.append("quit")
    return "\n".join(lines) + "\n"


def base_record():
    return {"regTime": "2026-05-01T10:00:00", "releaseno": 6, "isNew": 0, "nowLv": 8, "diamond": 1000,
            "lastDay": 0, "logindaycount": 3, "logindaylink": 1, "szLuckSkillList": [1, 2, 3, 4],
            "szSkillData": {}, "islandBuy": [1] * 9, "keynum": 0, "nLookVideo": 0}


def projection(ud):
    """The record's economy: what a step changes together."""
    skills = {str(k): v for k, v in (ud.get("szSkillData") or {}).items() if v}
    return json.dumps({
        "diamond": ud.get("diamond"), "keynum": ud.get("keynum"), "skills": skills,
        "skins": sorted(ud.get("szLuckSkin") or []), "keysHight": sorted(ud.get("keysHight") or []),
        "islandGetModel": sorted(ud.get("islandGetModel") or []),
        "placed": sorted(int(k) for k in (ud.get("islandDict") or {})),
        "waiting": ud.get("lastislandDiamond"), "videos": ud.get("nLookVideo"),
    }, sort_keys=True)


class Game:
    def __init__(self, build, data, work):
        self.game = os.path.join(build, "voxpaint")
        self.tool = os.path.join(build, "voxtool")
        self.data = data
        self.work = work

    def args(self, home, script):
        return [self.game, "--headless", "--home", home, "--data", self.data, "--script", script, "--ads", ADS]

    def fresh_home(self, name):
        home = os.path.join(self.work, name)
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        rec = os.path.join(self.work, "base.json")
        with open(rec, "w") as f:
            json.dump(base_record(), f)
        subprocess.run([self.tool, "save", "encode", rec, os.path.join(home, "ud.dat")], check=True)
        return home

    def decode(self, path):
        r = subprocess.run([self.tool, "save", "decode", path], capture_output=True, text=True)
        return json.loads(r.stdout) if r.returncode == 0 else None

    def write(self, name, text):
        p = os.path.join(self.work, name)
        with open(p, "w") as f:
            f.write(text)
        return p


def island_problems(dump):
    """Island models never lost or doubled: each obtained model is placed or waiting, once."""
    ud, isl = dump["userData"], dump.get("island") or {}
    placed = {int(k) for k in (ud.get("islandDict") or {})}
    waiting = isl.get("available", [])
    out = []
    if placed & set(waiting):
        out.append(f"models both placed and waiting: {sorted(placed & set(waiting))}")
    if len(waiting) != len(set(waiting)):
        out.append(f"a model waits twice: {waiting}")
    for m in ud.get("islandGetModel") or []:
        if m not in placed and m not in waiting:
            out.append(f"prize model {m} lost")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("--kills", type=int, default=30)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--data")
    ap.add_argument("--report")
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="vp_crash.")
    g = Game(a.build, a.data or os.path.join(a.build, "data"), work)
    steps = session_steps()

    # The reference run: the consistent records, and how long a run takes.
    ref_dir = os.path.join(work, "ref")
    os.makedirs(ref_dir)
    home = g.fresh_home("ref_home")
    script = g.write("ref.txt", script_text(steps, ref_dir))
    t0 = time.time()
    r = subprocess.run(g.args(home, script), capture_output=True, text=True)
    length = time.time() - t0
    if r.returncode != 0:
        print("reference run failed:", r.stderr[-2000:], file=sys.stderr)
        return 2
    states = {}
    # When each step ended in the reference run (its dump's time), so that kills spread over the
    # steps rather than over wall time, which the island's loading would take most of.
    ends = []
    for i in range(len(steps) + 1):
        p = os.path.join(ref_dir, f"step_{i:03d}.json")
        ends.append(os.path.getmtime(p) - t0)
        with open(p) as f:
            states.setdefault(projection(json.load(f)["userData"]), i)
    states.setdefault(projection(base_record()), 0)

    # The killed runs dump as the reference run does, so that they keep its pace.
    scratch = os.path.join(work, "scratch")
    os.makedirs(scratch)
    kill_script = g.write("kill.txt", script_text(steps, scratch))
    check = g.write("check.txt", "clock-set 2026-06-02 10:00:00\nwait-loaded 30\nisland-intro-seen\ntap btnIsland\nisland-wait\n"
                                 f"dump {work}/check.json\nlog {work}/check.log\nquit\n")
    results = []
    failures = 0
    for k in range(a.kills):
        home = g.fresh_home("kill_home")
        # The kinds of step in turn, a step of that kind drawn uniformly, then a moment inside it.
        kind = KINDS[k % len(KINDS)]
        step_at = rng.choice([i for i, (kd, _) in enumerate(steps, 1) if kd == kind])
        at = rng.uniform(ends[step_at - 1], max(ends[step_at], ends[step_at - 1] + 0.001))
        p = subprocess.Popen(g.args(home, kill_script), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(at)
        finished = p.poll() is not None
        if not finished:
            p.send_signal(signal.SIGKILL)
        p.wait()
        rec = g.decode(os.path.join(home, "ud.dat"))
        problems = []
        step = None
        if rec is None:
            problems.append("the save does not decode")
        else:
            step = states.get(projection(rec))
            if step is None:
                problems.append("the save is no record between steps: " + projection(rec))
        r = subprocess.run(g.args(home, check), capture_output=True, text=True)
        if r.returncode != 0:
            problems.append("the restart failed: " + r.stderr[-500:])
        else:
            with open(os.path.join(work, "check.json")) as f:
                dump = json.load(f)
            log = open(os.path.join(work, "check.log"), encoding="utf-8", errors="replace").read()
            if "存档文件失败" in log or "for repair" in log:
                problems.append("the restart did not read the save")
            problems += island_problems(dump)
            # The crafted first record is completed by the game's own load (its skins).
            if rec is not None and step != 0:
                kept = json.loads(projection(dump["userData"]))
                saved = json.loads(projection(rec))
                for key in ("diamond", "keynum", "skills", "skins", "keysHight", "islandGetModel", "placed"):
                    if kept[key] != saved[key]:
                        problems.append(f"the restart changed {key}: {saved[key]} -> {kept[key]}")
        failures += bool(problems)
        results.append({"kill": k, "at": round(at, 3), "kind": kind, "during": step_at, "finished": finished, "savedStep": step,
                        "problems": problems})
        label = "ok" if not problems else "FAIL " + "; ".join(problems)
        what = kind + ": " + " ".join(steps[step_at - 1][1])[:36]
        print(f"kill {k + 1:3d} at {at:6.3f}s during step {step_at:2d} ({what}), save = step {step}: {label}", flush=True)
    summary = {"kills": a.kills, "failed": failures, "runSeconds": round(length, 3), "steps": len(steps),
               "consistentRecords": len(states), "stepsKilled": sorted({x["during"] for x in results}),
               "failedByKind": {kd: sum(1 for x in results if x["kind"] == kd and x["problems"]) for kd in KINDS},
               "killsByKind": {kd: sum(1 for x in results if x["kind"] == kd) for kd in KINDS},
               "results": results}
    if a.report:
        with open(a.report, "w") as f:
            json.dump(summary, f, indent=1)
    print(f"{a.kills - failures} passed, {failures} failed")
    if not a.keep:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("work folder", work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
