#!/usr/bin/env python3
"""The studio collector's throughput: events per second it stores with the collector held to
one core (taskset), fed batches of 100 game-form events by client processes on other cores.

usage: bench/analytics_collector.py [--store sqlite|clickhouse] [--events 200000] [--clients 4]"""
import argparse
import http.client
import json
import multiprocessing
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "analytics"))
import clickhouse_local  # noqa: E402


def batch(client, n, size=100):
    # As the game writes them: a device, its run, numbered events with small properties.
    out = []
    for i in range(n * size, (n + 1) * size):
        out.append({"id": "%016x-1798900000000-%d" % (client, i + 1), "device": "%016x" % client,
                    "time": "2027-03-%02dT10:%02d:%02d.%03dZ" % (1 + i % 14, i % 60, i % 59, i % 1000),
                    "kind": "event", "name": ("relife", "diamond", "ShowVideoAds", "box_in")[i % 4],
                    "properties": {"idx": 1 + i % 99, "type": 1, "reason": "box", "prog": 40, "num": 5}})
    return json.dumps(out).encode()


def client(port, who, batches, q, ready, go):
    bodies = [batch(who, n) for n in range(batches)]
    ready.put(1)
    go.wait()
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    for b in bodies:
        c.request("POST", "/collect", body=b, headers={"Content-Type": "application/json"})
        r = c.getresponse()
        r.read()
        assert r.status == 200, r.status
    q.put(len(bodies) * 100)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--store", default="sqlite", choices=["sqlite", "clickhouse"])
    ap.add_argument("--events", type=int, default=200000)
    ap.add_argument("--clients", type=int, default=4)
    ap.add_argument("--core", type=int, default=0)
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="vp_bench_collector.")
    ch = None
    if a.store == "sqlite":
        spec = "sqlite:" + os.path.join(work, "bench.db")
    else:
        ch = clickhouse_local.LocalClickHouse(os.path.join(work, "ch"))
        why = ch.start()
        if why:
            sys.exit("bench: ClickHouse could not start: " + why)
        spec = "clickhouse:" + ch.url
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    proc = subprocess.Popen(["taskset", "-c", str(a.core), sys.executable, os.path.join(ROOT, "tools", "analytics", "collector"),
                             "--store", spec, "--port", str(port), "--quiet"])
    for _ in range(100):
        try:
            urllib.request.urlopen("http://127.0.0.1:%d/health" % port, timeout=1).read()
            break
        except OSError:
            time.sleep(0.1)
    per = max(1, a.events // 100 // a.clients)
    q, ready, go = multiprocessing.Queue(), multiprocessing.Queue(), multiprocessing.Event()
    procs = [multiprocessing.Process(target=client, args=(port, w + 1, per, q, ready, go)) for w in range(a.clients)]
    for p in procs:
        p.start()
    for _ in procs:
        ready.get()
    t = time.time()
    go.set()
    total = sum(q.get() for _ in procs)
    for p in procs:
        p.join()
    dt = time.time() - t
    stats = json.loads(urllib.request.urlopen("http://127.0.0.1:%d/stats" % port).read())
    proc.terminate()
    proc.wait()
    if ch:
        ch.stop()
    assert stats["stored"] == total, stats
    print(json.dumps({"store": a.store, "events": total, "seconds": round(dt, 2),
                      "events_per_second_one_core": round(total / dt)}))


if __name__ == "__main__":
    main()
