#!/usr/bin/env python3
"""The studio's analytics loop, end to end: the collector's answers, the game's real uploader
against it (repeated and refused batches), a small simulated cohort with the collector killed
halfway, the two stores giving the same report, and the 200-player fixture's figures.

usage: test_analytics.py --build BUILD [--data DATA] [--fixture FILE] [--players N --days D]"""
import argparse
import http.client
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import clickhouse_local  # noqa: E402
import cohort as simulation  # noqa: E402
import queries  # noqa: E402
import store as stores  # noqa: E402

PY = sys.executable
results = {"passed": 0, "failed": 0}


def check(ok, what):
    if ok:
        results["passed"] += 1
    else:
        results["failed"] += 1
        print("FAIL: " + what, flush=True)
    return ok


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


class Collector:
    def __init__(self, store, work):
        self.store, self.port = store, free_port()
        self.log = open(os.path.join(work, "collector-%d.log" % self.port), "ab")
        self.proc = None

    def start(self):
        self.proc = subprocess.Popen([PY, os.path.join(HERE, "collector"), "--store", self.store, "--port",
                                      str(self.port)], stdout=self.log, stderr=self.log)
        for _ in range(150):
            try:
                urllib.request.urlopen(self.url("/health"), timeout=1).read()
                return self
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("collector did not start")

    def url(self, path="/collect"):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def post(self, body, headers=None):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        c.request("POST", "/collect", body=body, headers=headers or {"Content-Type": "application/json"})
        r = c.getresponse()
        out = r.status, r.read()
        c.close()
        return out[0], (json.loads(out[1]) if out[1] else {})

    def stats(self):
        return json.loads(urllib.request.urlopen(self.url("/stats"), timeout=5).read())

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(20)


def event(i, device="dev1", run="100", **kw):
    e = {"id": "%s-%s-%d" % (device, run, i), "device": device, "time": "2027-03-0%dT10:00:00.%03dZ" % (1 + i % 3, i % 1000),
         "kind": "event", "name": "diamond", "properties": {"reason": "box", "num": i, "have": 100}}
    e.update(kw)
    return e


def count(store):
    return int(store.query("SELECT count(*) FROM events")[0][0])


def test_collector_answers(work):
    """Good batches 2xx and idempotent on ids; malformed ones 400 with nothing stored."""
    db = os.path.join(work, "answers.db")
    c = Collector("sqlite:" + db, work).start()
    try:
        batch = [event(i) for i in range(1, 51)]
        st, r = c.post(json.dumps(batch))
        check(st == 200 and r.get("stored") == 50, "a good batch: %s %s" % (st, r))
        st, r = c.post(json.dumps(batch))
        check(st == 200 and r.get("stored") == 0 and r.get("duplicates") == 50, "the same batch again: %s %s" % (st, r))
        # Half old, half new, one id twice within the batch.
        st, r = c.post(json.dumps(batch[25:] + [event(i) for i in range(51, 76)] + [event(60)]))
        check(st == 200 and r.get("stored") == 25, "an overlapping batch: %s %s" % (st, r))
        st, r = c.post("[]")
        check(st == 200 and r.get("stored") == 0, "an empty batch: %s" % st)
        bad = {
            "not JSON": "[{\"id\":",
            "an object, not an array": json.dumps(event(200)),
            "an event without an id": json.dumps([event(201), {k: v for k, v in event(202).items() if k != "id"}]),
            "an id with a quote": json.dumps([event(203, id="x'); DROP TABLE events;--")]),
            "no time": json.dumps([event(204, time=None)]),
            "a time that is no date": json.dumps([event(205, time="2027-02-30T10:00:00.000Z")]),
            "properties as a number": json.dumps([event(206, properties=7)]),
            "an event that is a list": json.dumps([event(207), [1, 2]]),
            "not UTF-8": b"[\xff\xfe]",
        }
        before = count(stores.open_store("sqlite:" + db))
        for what, body in bad.items():
            st, r = c.post(body if isinstance(body, bytes) else body.encode())
            check(st == 400 and not r.get("ok"), "%s: answered %s" % (what, st))
        check(count(stores.open_store("sqlite:" + db)) == before == 75, "a refused batch stored something")
        # Refused from its length alone, before the body is read.
        sock = socket.create_connection(("127.0.0.1", c.port), timeout=10)
        sock.sendall(b"POST /collect HTTP/1.1\r\nHost: x\r\nContent-Length: 5000000\r\n\r\n[")
        check(sock.recv(100).startswith(b"HTTP/1.1 413"), "an oversized batch was not refused")
        sock.close()
        s = c.stats()
        check(s["stored"] == 75 and s["refused"] == len(bad), "stats: %s" % s)
    finally:
        c.stop()
    # A restart keeps what was stored and still knows the ids.
    c = Collector("sqlite:" + db, work).start()
    try:
        st, r = c.post(json.dumps([event(i) for i in range(70, 80)]))
        check(st == 200 and r.get("stored") == 4, "after a restart: %s" % r)
        # The game's lines for events it let go carry how many in "count", both kinds alike.
        gone = [dict(event(i), kind=k, count=n) for i, k, n in ((90, "dropped", 12), (91, "rejected", 3))]
        st, r = c.post(json.dumps(gone))
        check(st == 200 and r.get("stored") == 2, "count lines: %s %s" % (st, r))
        counts = {e["kind"]: e.get("count") for e in stores.events_of(stores.open_store("sqlite:" + db))
                  if e["kind"] in ("dropped", "rejected")}
        check(counts == {"dropped": 12, "rejected": 3}, "count lines stored as %s" % counts)
    finally:
        c.stop()


def run_game(build, data, home, script, timeout=120):
    path = os.path.join(home, "..", os.path.basename(home) + ".txt")
    with open(path, "w") as f:
        f.write(script)
    return subprocess.run([os.path.join(build, "voxpaint"), "--headless", "--home", home, "--data", data,
                           "--script", path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          env=dict(os.environ, ALSOFT_DRIVERS="null"), timeout=timeout)


def queue_lines(home):
    q = os.path.join(home, "analytics_queue.jsonl")
    return [json.loads(l) for l in open(q) if l.strip()] if os.path.exists(q) else []


def waiting(home):
    """What a run left unsent, less the save report of its quit (recorded as the game stops,
    it goes with the next start)."""
    return [e for e in queue_lines(home) if not simulation.quit_report(e)]


def set_prefs(home, **kw):
    p = os.path.join(home, "prefs.json")
    prefs = json.load(open(p)) if os.path.exists(p) else {}
    prefs.update(kw)
    with open(p, "w") as f:
        json.dump(prefs, f)


def test_game_uploader(work, build, data):
    """The game's own uploader: everything arrives once, a batch sent again is not counted
    again, and a refused batch loses none of the good events."""
    db = os.path.join(work, "game.db")
    c = Collector("sqlite:" + db, work).start()
    home = os.path.join(work, "home")
    os.makedirs(home)
    st = stores.open_store("sqlite:" + db)
    send = "wait-loaded 30\nwait-analytics-sent 20\nquit\n"
    try:
        # Offline: the events wait in the queue.
        r = run_game(build, data, home, "wait-loaded 30\nanalytics-burst 250\nwait 0.1\nquit\n")
        queued = queue_lines(home)
        check(r.returncode == 0 and len(queued) > 250, "the offline run: %s" % r.stderr[-300:])
        set_prefs(home, analyticsUrl=c.url(), **{"analytics.backoffMax": 0.3})
        r = run_game(build, data, home, send)
        check(r.returncode == 0 and not waiting(home), "the queue was not sent")
        first = count(st)
        ids = {e["id"] for e in queued}
        stored = {row[0] for row in st.query("SELECT id FROM events")}
        check(ids <= stored and first == len(stored), "%d of the %d queued events stored" % (len(ids & stored), len(ids)))
        runs = {i.rpartition("-")[0] for i in stored - ids}
        check(len(runs) == 1, "the sending run's own events: %s" % runs)
        devices = st.query("SELECT count(DISTINCT device), min(device) FROM events")[0]
        check(devices[0] == "1" and len(devices[1]) == 16, "one install, one device id: %s" % devices)
        # The acks lost (a kill before the queue was rewritten): the old batches come again.
        with open(os.path.join(home, "analytics_queue.jsonl"), "w") as f:
            f.writelines(json.dumps(e) + "\n" for e in queued)
        r = run_game(build, data, home, send)
        s = c.stats()
        check(not waiting(home) and s["duplicates"] >= len(queued), "repeated batches: %s" % s)
        after = {row[0] for row in st.query("SELECT id FROM events")}
        check(count(st) == len(after) and after >= stored and all(i.rpartition("-")[0] not in runs | {
            e["id"].rpartition("-")[0] for e in queued} for i in after - stored), "a repeated batch was counted again")
        # One event the collector refuses among good ones: nothing good is lost, nothing bad stored.
        good = [dict(queued[0], id="planted-%d" % i, device="planted") for i in range(30)]
        badline = dict(good[0], id="planted-bad", time="yesterday")
        with open(os.path.join(home, "analytics_queue.jsonl"), "w") as f:
            f.writelines(json.dumps(e) + "\n" for e in good[:15] + [badline] + good[15:])
        r = run_game(build, data, home, "wait-loaded 30\nwait-analytics-sent 8\nquit\n")
        got = {row[0] for row in st.query("SELECT id FROM events WHERE device = 'planted'")}
        left = {e["id"] for e in waiting(home)}
        check("planted-bad" not in got, "the refused event was stored")
        check({g["id"] for g in good} <= got | left, "good events beside a refused one were lost")
        if left:
            print("note: the game's uploader keeps a refused batch whole (%d events wait)" % len(left))
    finally:
        c.stop()


def test_cohort(work, build, data, players, days, fixture_out):
    """A small cohort through the collector, killed and started again halfway."""
    out = os.path.join(work, "cohort")
    t = time.time()
    r = subprocess.run(["bash", os.path.join(HERE, "cohort.sh"), "-j", "4", "--restart", "--build", build, "--data", data,
                        str(players), str(days), out], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if not check(r.returncode == 0, "cohort.sh failed: %s" % r.stdout.decode()[-800:]):
        return None
    print("cohort %dx%d: %.1f s" % (players, days, time.time() - t))
    rep = json.load(open(os.path.join(out, "report.json")))
    fig = rep["figures"]
    cohort = json.load(open(os.path.join(out, "cohort.json")))
    check_figures(fig, cohort, "cohort")
    # The sessions ran on the game's clock: the events fall on the cohort's own days.
    check(fig["first_day"] == cohort["start"] and len(fig["days"]) <= days, "cohort days: %s" % fig["days"])
    for png in ("players", "retention", "first_session", "missions", "videos", "economy"):
        check(os.path.getsize(os.path.join(out, png + ".png")) > 5000, "no plot " + png)
    page = open(os.path.join(out, "report.html")).read()
    check(page.count("<img") == 6 and "Day-1 retention" in page, "the page lacks its plots or figures")
    return out


def check_figures(fig, cohort, what):
    """What any honest report of a cohort shows."""
    check(fig["players"] == cohort["players"], "%s: %d players seen of %d" % (what, fig["players"], cohort["players"]))
    check(cohort["failed_sessions"] == 0, "%s: %d sessions failed" % (what, cohort["failed_sessions"]))
    check(cohort["collector_restarts"] >= 1, "%s: the collector was not restarted" % what)
    # Counted once: each run's events numbered without holes, the games' queues empty.
    check(fig["delivery"]["missing"] == 0, "%s: %d events lost" % (what, fig["delivery"]["missing"]))
    check(cohort["undelivered"] == 0, "%s: %d events never delivered" % (what, cohort["undelivered"]))
    check(cohort.get("quit_reports_waiting", 0) <= cohort["players"], "%s: quit reports" % what)
    check(fig["delivery"]["runs"] >= cohort["sessions"], "%s: fewer runs than sessions" % what)
    mf = fig["mission_funnel"]
    check(len(mf) == 99 and mf[0] == 1.0 and all(a >= b for a, b in zip(mf, mf[1:])), "%s: mission funnel not monotone" % what)
    fs = [s["players"] for s in fig["first_session_funnel"]]
    check(all(a >= b for a, b in zip(fs, fs[1:])) and fs[0] <= fig["players"], "%s: first-session funnel %s" % (what, fs))
    ret = fig["retention"]
    shares = [ret["d1"]["share"], ret["d7"]["share"]] + list(ret["curve"].values()) + \
        list(ret["d1_by_install_day"].values()) + list(ret["d7_by_install_day"].values())
    check(all(s is None or 0.0 <= s <= 1.0 for s in shares), "%s: retention outside [0, 1]" % what)
    check(sum(fig["new_players"].values()) == fig["players"], "%s: new players do not add up" % what)
    check(all(fig["active_players"][d] >= fig["new_players"][d] for d in fig["days"]), "%s: fewer players than new ones" % what)
    check(fig["player_days"] >= fig["players"], "%s: player-days" % what)


def test_stores_agree(work, cohort_out):
    """The same events in ClickHouse give the same figures as SQLite."""
    ch = clickhouse_local.LocalClickHouse(os.path.join(work, "clickhouse"))
    why = ch.start(timeout=60)
    if why:
        print("NOTE: ClickHouse could not start (%s); only the SQLite store was tested" % why, flush=True)
        return
    try:
        sq = stores.open_store("sqlite:" + os.path.join(cohort_out, "analytics.db"))
        events = stores.events_of(sq)
        c = Collector("clickhouse:" + ch.url, work).start()
        try:
            for rep in range(2):  # the second time, every batch is a repeat
                for at in range(0, len(events), 100):
                    st, r = c.post(json.dumps(events[at:at + 100]))
                    check(st == 200, "ClickHouse collector answered %s" % st)
            s = c.stats()
            check(s["stored"] == len(events) and s["duplicates"] == len(events), "ClickHouse idempotence: %s" % s)
            st, _ = c.post(b"[{\"id\": 1}]")
            check(st == 400, "ClickHouse collector took a bad batch")
            a = queries.figures(queries.run_all(sq))
            b = queries.figures(queries.run_all(stores.open_store("clickhouse:" + ch.url)))
            for k in a:
                check(a[k] == b[k], "the stores differ on %s:\n sqlite %s\n clickhouse %s" % (k, str(a[k])[:300], str(b[k])[:300]))
            # The store gone: the collector says "later" (the game keeps the batch), not "refused".
            ch.stop()
            st, _ = c.post(json.dumps([event(1, device="late")]))
            check(st == 503, "with ClickHouse down the collector answered %s" % st)
        finally:
            c.stop()
    finally:
        ch.stop()


def test_fixture(path):
    """The 200-player, 14-day cohort's figures, as the page of record shows them."""
    if not check(os.path.exists(path), "no fixture at " + path):
        return
    fx = json.load(open(path))
    cohort = fx["cohort"]
    check(cohort["players"] == 200 and cohort["days"] == 14, "the fixture is not 200 x 14")
    check_figures(fx["sqlite"], cohort, "fixture")
    check(fx["sqlite"]["retention"]["d7"]["players"] > 0, "fixture: no one could be seen on day 7")
    if "clickhouse" in fx:
        check(fx["clickhouse"] == fx["sqlite"], "fixture: the stores disagree")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--data", default="")
    ap.add_argument("--fixture", default=os.path.join(HERE, "fixtures", "cohort_200x14.json"))
    ap.add_argument("--players", type=int, default=4)
    ap.add_argument("--days", type=int, default=3)
    ap.add_argument("--keep", action="store_true")
    a = ap.parse_args()
    data = a.data or os.path.join(a.build, "data")
    work = tempfile.mkdtemp(prefix="vp_studio_analytics.")
    try:
        test_fixture(a.fixture)
        test_collector_answers(work)
        test_game_uploader(work, a.build, data)
        out = test_cohort(work, a.build, data, a.players, a.days, None)
        if out:
            test_stores_agree(work, out)
    finally:
        if not a.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print("kept " + work)
    print("%d passed, %d failed" % (results["passed"], results["failed"]))
    sys.exit(1 if results["failed"] else 0)


if __name__ == "__main__":
    main()
