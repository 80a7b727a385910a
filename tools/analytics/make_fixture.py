#!/usr/bin/env python3
"""The cohort fixture the tests check: a cohort's summary and its report figures from SQLite
and, moved through the collector into a local ClickHouse, from ClickHouse.

usage: make_fixture.py COHORT_OUT FIXTURE.json   (COHORT_OUT as cohort.sh wrote it)"""
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import clickhouse_local  # noqa: E402
import queries  # noqa: E402
import store as stores  # noqa: E402
from test_analytics import Collector  # noqa: E402


def main():
    out, fixture = sys.argv[1], sys.argv[2]
    cohort = json.load(open(os.path.join(out, "cohort.json")))
    sq = stores.open_store("sqlite:" + os.path.join(out, "analytics.db"))
    t = time.time()
    fx = {"cohort": {k: v for k, v in cohort.items() if k not in ("reached", "store")},
          "sqlite": queries.figures(queries.run_all(sq))}
    timing = {"sqlite_figures_seconds": round(time.time() - t, 3)}
    work = tempfile.mkdtemp(prefix="vp_fixture.")
    ch = clickhouse_local.LocalClickHouse(os.path.join(work, "clickhouse"))
    why = ch.start()
    if why:
        print("make_fixture: ClickHouse could not start (%s); SQLite figures only" % why, file=sys.stderr)
    else:
        try:
            c = Collector("clickhouse:" + ch.url, work).start()
            events = stores.events_of(sq)
            t = time.time()
            for at in range(0, len(events), 100):
                st, _ = c.post(json.dumps(events[at:at + 100]))
                assert st == 200, st
            timing["clickhouse_load_events_per_second"] = round(len(events) / (time.time() - t))
            c.stop()
            t = time.time()
            fx["clickhouse"] = queries.figures(queries.run_all(stores.open_store("clickhouse:" + ch.url)))
            timing["clickhouse_figures_seconds"] = round(time.time() - t, 3)
        finally:
            ch.stop()
    rep = os.path.join(out, "report.json")
    if os.path.exists(rep):
        timing["report_seconds"] = json.load(open(rep))["timing"]["seconds"]
    fx["timing"] = timing
    with open(fixture, "w") as f:
        json.dump(fx, f, indent=None, separators=(",", ":"), sort_keys=True)
        f.write("\n")
    print("make_fixture: %s (%d bytes), stores agree: %s" % (
        fixture, os.path.getsize(fixture), fx.get("clickhouse") == fx["sqlite"] if "clickhouse" in fx else "n/a"))


if __name__ == "__main__":
    main()
