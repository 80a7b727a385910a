#!/usr/bin/env python3
"""A simulated player cohort (see cohort.sh): N bot players install the game over the days,
come back or not, and play a few short sessions a day on the game's own clock, each session a
headless autoplay run of the real game posting to the collector through the game's uploader.

Players differ in reaction time, missions per session, sessions per day, patience and whether
they look in on the island; a player who lost the last mission is less likely to come back. Everything follows the seed."""
import argparse
import concurrent.futures
import datetime
import json
import os
import random
import signal
import socket
import subprocess
import sys
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


class Collector:
    """The studio's collector as its own process, so it can be killed and started again."""

    def __init__(self, store, port, log):
        self.store, self.port, self.log = store, port, log
        self.proc = None

    def start(self):
        self.proc = subprocess.Popen([sys.executable, os.path.join(HERE, "collector"), "--store", self.store,
                                      "--port", str(self.port)], stdout=self.log, stderr=self.log)
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                urllib.request.urlopen("http://127.0.0.1:%d/health" % self.port, timeout=1).read()
                return
            except OSError:
                if self.proc.poll() is not None:
                    raise RuntimeError("the collector exited with %d" % self.proc.returncode)
                time.sleep(0.1)
        raise RuntimeError("the collector did not start")

    def kill(self):
        # As a crash would: no clean shutdown, replies in flight are lost.
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def quit_report(e):
    """The save report the game records as it quits: only a later start sends it."""
    return (isinstance(e, dict) and e.get("kind") == "user" and isinstance(e.get("properties"), dict)
            and set(e["properties"]) == {"onlinesecavg", "rewardcountavg", "onlinetime"})


def make_players(n, days, rng):
    players = []
    for i in range(n):
        # Installs: a launch-day spike, then a steady trickle.
        install = 0 if rng.random() < 0.3 else rng.randrange(days)
        players.append({
            "name": "p%03d" % i,
            "install": install,
            "reaction": int(min(700, max(140, rng.lognormvariate(5.55, 0.35)))),  # ms, median ~250
            "missions": rng.choice([1, 1, 2, 2, 3, 4]),       # missions a session, at most
            "sessions": rng.choice([1, 1, 2, 2, 3, 4]),       # sessions a day, at most
            "loyalty": rng.uniform(0.35, 0.95),               # chance to come back the next day
            "curious": rng.random() < 0.5,                    # looks in on the island once it is open
            "mission": 1,                                      # the progress: next mission to play
            "active": True,
            "lastLost": False,
        })
    return players


def run_session(build, data, home, clock, p, seed, last, timeout):
    first = p["mission"]
    lastm = min(last, first + p["missions"] - 1)
    report = os.path.join(home, "session.json")
    cmd = [os.path.join(build, "voxpaint"), "--headless", "--autoplay", "--home", home, "--clock", clock,
           "--missions", "%d-%d" % (first, lastm), "--reaction", str(p["reaction"]), "--seed", str(seed),
           "--stop-on-loss", "--report", report]
    if p.get("curious") and first >= 5:
        cmd += ["--round-trips", "1"]
    if data:
        cmd += ["--data", data]
    env = dict(os.environ, ALSOFT_DRIVERS="null")
    with open(os.path.join(home, "sessions.log"), "ab") as log:
        log.write(("== %s %s\n" % (clock, " ".join(cmd[1:]))).encode())
        log.flush()
        try:
            rc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=log, env=env, timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            rc = -1
    try:
        missions = json.load(open(report)).get("missions", [])
    except (OSError, ValueError):
        missions = []
    return {"ok": rc == 0, "rc": rc, "missions": missions}


def play_day(args, p, date, rng_seed):
    """One player's sessions of one day, one after another (a phone runs one game at a time)."""
    rng = random.Random(rng_seed)
    home = os.path.join(args.out, "players", p["name"])
    os.makedirs(home, exist_ok=True)
    prefs = os.path.join(home, "prefs.json")
    if not os.path.exists(prefs):
        with open(prefs, "w") as f:
            json.dump({"analyticsUrl": "http://127.0.0.1:%d/collect" % args.port, "analytics.backoffMax": 1.0,
                       "ads.loadTime": 0.3}, f)
    n = rng.randint(1, p["sessions"])
    hours = sorted(rng.sample(range(8, 23), n))
    out = []
    for h in hours:
        clock = "%s %02d:%02d:%02d" % (date, h, rng.randrange(60), rng.randrange(60))
        seed = rng.randrange(1, 10**9)
        if p["mission"] > 99:
            break  # the whole game played: nothing left for a session
        r = run_session(args.build, args.data, home, clock, p, seed, 99, args.session_timeout)
        out.append(r)
        won = [m for m in r["missions"] if m.get("won")]
        lost = [m for m in r["missions"] if not m.get("won")]
        if won:
            p["mission"] = max(p["mission"], max(m["mission"] for m in won) + 1)
        p["lastLost"] = bool(lost)
        # A loss sours the rest of the day as well.
        if lost and rng.random() < 0.5:
            break
    return p, out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("players", type=int)
    ap.add_argument("days", type=int)
    ap.add_argument("out")
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--data", default="")
    ap.add_argument("--jobs", "-j", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--store", default="")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--start", default="2027-03-01", help="the first day, YYYY-MM-DD")
    ap.add_argument("--restart", action="store_true", help="kill the collector halfway and start it again")
    ap.add_argument("--session-timeout", type=float, default=300)
    args = ap.parse_args()
    if args.players < 1 or args.days < 1:
        sys.exit("cohort: N and DAYS must be at least 1")
    os.makedirs(args.out, exist_ok=True)
    args.store = args.store or "sqlite:" + os.path.join(args.out, "analytics.db")
    args.port = free_port()
    rng = random.Random(args.seed)
    players = make_players(args.players, args.days, rng)
    start = datetime.date.fromisoformat(args.start)
    log = open(os.path.join(args.out, "collector.log"), "ab")
    collector = Collector(args.store, args.port, log)
    collector.start()
    began = time.time()
    # The restart falls on the install day nearest the middle: someone surely plays then.
    restart_day = min({p["install"] for p in players}, key=lambda d: (abs(d - args.days // 2), d))
    summary = {"players": args.players, "days": args.days, "start": args.start, "store": args.store,
               "sessions": 0, "failed_sessions": 0, "missions_played": 0, "collector_restarts": 0}
    try:
        for day in range(args.days):
            date = (start + datetime.timedelta(days=day)).isoformat()
            today = [p for p in players if p["install"] == day or (p["install"] < day and p["active"])]
            seeds = {p["name"]: rng.randrange(10**9) for p in today}
            restart_at = max(1, len(today) // 2) if args.restart and day == restart_day else -1
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                futures = [pool.submit(play_day, args, p, date, seeds[p["name"]]) for p in today]
                done = 0
                for f in concurrent.futures.as_completed(futures):
                    p, sessions = f.result()
                    done += 1
                    if done == restart_at:
                        collector.kill()
                        time.sleep(1.5)
                        collector.start()
                        summary["collector_restarts"] += 1
                    summary["sessions"] += len(sessions)
                    summary["failed_sessions"] += sum(1 for s in sessions if not s["ok"])
                    summary["missions_played"] += sum(len(s["missions"]) for s in sessions)
            # Who comes back tomorrow.
            for p in players:
                if p["install"] <= day and p["active"]:
                    stay = p["loyalty"] * (0.6 if p["lastLost"] else 1.0)
                    p["active"] = rng.random() < stay
            print("cohort: day %d (%s): %d players played" % (day + 1, date, len(today)), file=sys.stderr, flush=True)
    finally:
        collector.stop()
    # What the games still hold: every session waits for its events to be taken, so nothing
    # but the save report of each player's last quit (it would go with the next start).
    undelivered = quits = 0
    for p in players:
        q = os.path.join(args.out, "players", p["name"], "analytics_queue.jsonl")
        if os.path.exists(q):
            for line in open(q):
                if not line.strip():
                    continue
                try:
                    e = json.loads(line)
                except ValueError:
                    e = None
                if quit_report(e):
                    quits += 1
                else:
                    undelivered += 1
    summary["undelivered"] = undelivered
    summary["quit_reports_waiting"] = quits
    summary["seconds"] = round(time.time() - began, 1)
    summary["reached"] = {p["name"]: p["mission"] for p in players}
    with open(os.path.join(args.out, "cohort.json"), "w") as f:
        json.dump(summary, f, indent=1)
    print("cohort: %d sessions (%d failed), %d missions, %.0f s" % (
        summary["sessions"], summary["failed_sessions"], summary["missions_played"], summary["seconds"]), file=sys.stderr)


if __name__ == "__main__":
    main()
