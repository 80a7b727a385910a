#!/usr/bin/env bash
# The analytics queue and its collector, against a small HTTP server on 127.0.0.1: batches
# arrive complete and in order; with the server down the events wait in the queue and arrive
# once it is back; a game killed mid-run loses none of the events it had queued; a collector
# that refuses some events never keeps the others from arriving.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml
HERE="$(cd "$(dirname "$0")" && pwd)"
PORT=$(python3 -c "import socket; s=socket.socket(); s.bind(('127.0.0.1',0)); print(s.getsockname()[1])")
SERVER=
start_server() { python3 "$HERE/collector.py" "$PORT" "$WORK/batches.jsonl" "$@" & SERVER=$!; 
  for _ in $(seq 50); do python3 -c "import socket; socket.create_connection(('127.0.0.1',$PORT),0.1)" 2>/dev/null && return; sleep 0.1; done
  fail "the collector did not start"; }
stop_server() { [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null; wait "$SERVER" 2>/dev/null; SERVER=; }
trap 'stop_server; stop_started; rm -rf "$WORK"' EXIT
prefs() { mkdir -p "$WORK/home"; printf '{"analyticsUrl":"http://127.0.0.1:%s/collect","analytics.backoffMax":0.3}' "$PORT" > "$WORK/home/prefs.json"; }
# Checks the batches: each a whole JSON array within the limits, the ids of one run in order
# and none twice; prints the number of events.
check_batches() { python3 - "$WORK/batches.jsonl" <<'EOF'
import json, sys
seen, last = set(), {}
n = 0
for line in open(sys.argv[1]):
    b = json.loads(line)
    assert len(b["events"]) <= 100, "a batch of %d events" % len(b["events"])
    assert b["bytes"] <= 64 * 1024, "a batch of %d bytes" % b["bytes"]
    for e in b["events"]:
        assert e["id"] not in seen, "sent twice: " + e["id"]
        seen.add(e["id"])
        run, _, seq = e["id"].rpartition("-")
        if seq.isdigit():
            assert int(seq) > last.get(run, 0), "out of order: " + e["id"]
            last[run] = int(seq)
        n += 1
print(n)
EOF
}

# 1. Online: a burst of 250 events and the game's own arrive in batches, in order.
prefs; start_server
run_script online <<EOS || fail "online: $(tail -3 "$WORK/online.err")"
wait-loaded 30
tap ImageBegin
wait 1
analytics-burst 250
wait-analytics-sent 10
dump $WORK/online.json
quit
EOS
stop_server
[ "$(json_get "$WORK/online.json" "['analytics']['queueLength']")" = 0 ] || fail "online: the queue was not sent"
total=$(check_batches) || fail "online: bad batches"
rec=$(json_get "$WORK/online.json" "['analytics']['recordedThisRun']")
[ "$total" = "$rec" ] || [ "$total" = $((rec + 1)) ] || fail "online: $total of the run's $rec events arrived"
[ "$(wc -l < "$WORK/batches.jsonl")" -ge 3 ] || fail "online: 250 events in fewer than 3 batches"
grep -q '"name": "TapToStart"' "$WORK/batches.jsonl" || fail "online: no TapToStart"
# Only the quit's save report, made after the last send, may wait in the queue.
python3 -c "
import json,sys
left=[json.loads(l) for l in open(sys.argv[1]).read().splitlines()]
sys.exit(0 if all(e['kind']=='user' for e in left) and len(left)<=1 else 1)" "$WORK/home/analytics_queue.jsonl" \
  || fail "online: the queue file still holds events"

# 2. Offline, then the collector comes back while the game runs.
rm -rf "$WORK/home" "$WORK/batches.jsonl"; prefs
run_script offline <<EOS &
wait-loaded 30
analytics-burst 120
wait 1
dump $WORK/offline.json
wait-analytics-sent 15
dump $WORK/back.json
quit
EOS
GAMEPID=$!
for _ in $(seq 100); do [ -f "$WORK/offline.json" ] && break; sleep 0.1; done
[ -f "$WORK/offline.json" ] || fail "offline: the game did not get going"
sleep 1
[ ! -f "$WORK/batches.jsonl" ] || fail "offline: something arrived with no server"
start_server
wait $GAMEPID || fail "offline: $(tail -3 "$WORK/offline.err")"
stop_server
[ "$(json_get "$WORK/offline.json" "['analytics']['queueLength']")" -ge 120 ] || fail "offline: the events were not queued"
[ "$(json_get "$WORK/back.json" "['analytics']['queueLength']")" = 0 ] || fail "offline: the queue did not drain once back"
total=$(check_batches) || fail "offline: bad batches"
# The quit's save report may make it out too.
rec=$(json_get "$WORK/back.json" "['analytics']['recordedThisRun']")
[ "$total" = "$rec" ] || [ "$total" = $((rec + 1)) ] || fail "offline: $total of $rec arrived"
# The upload's state changes are logged once each, not at every retry.
[ "$(grep -c 'posting to the collector failed' "$WORK/offline.err")" = 1 ] || fail "offline: the failing upload was not logged once"
[ "$(grep -c 'posting to the collector recovered' "$WORK/offline.err")" = 1 ] || fail "offline: the recovery was not logged once"

# 3. Killed mid-run with no collector: what was queued arrives at the next start.
rm -rf "$WORK/home" "$WORK/batches.jsonl"; prefs
printf 'wait-loaded 30\nanalytics-burst 300\nwait 100000\n' > "$WORK/kill.txt"
"$GAME" --headless --home "$WORK/home" --data "$DATA" --script "$WORK/kill.txt" > "$WORK/kill.out" 2> "$WORK/kill.err" &
GAMEPID=$!
Q="$WORK/home/analytics_queue.jsonl"
for _ in $(seq 100); do [ -f "$Q" ] && [ "$(grep -c test_burst "$Q")" -ge 300 ] && break; sleep 0.1; done
kill -0 $GAMEPID 2>/dev/null || fail "kill: the game ended by itself: $(tail -3 "$WORK/kill.err")"
kill -9 $GAMEPID; wait $GAMEPID 2>/dev/null
# A kill can cut a line; plant one to be sure the next start skips it.
printf '{"id":"cut-1","time":"2026' >> "$Q"
queued=$(python3 -c "
import json,sys
n=0
for l in open(sys.argv[1]):
    try: json.loads(l); n+=1
    except Exception: pass
print(n)" "$Q")
[ "$queued" -ge 300 ] || fail "kill: only $queued events queued"
start_server
run_script after <<EOS || fail "after: $(tail -3 "$WORK/after.err")"
wait-loaded 30
wait-analytics-sent 10
dump $WORK/after.json
quit
EOS
stop_server
grep -q "skipped 1 damaged line" "$WORK/after.err" "$WORK/after.out" || fail "after: the cut line was not reported"
total=$(check_batches) || fail "after: bad batches"
# Every event but those still waiting at the dump (recorded after the last post) has arrived;
# events recorded while quitting may go out too.
expected=$((queued + $(json_get "$WORK/after.json" "['analytics']['recordedThisRun']") - $(json_get "$WORK/after.json" "['analytics']['queueLength']")))
[ "$total" -ge "$expected" ] || fail "after: $total of the $expected events that left the queue arrived"

# 4. A collector that refuses: 500 to its first two posts, 413 to batches over 30 events and 400
# to any batch holding an event it never takes (a "{}" line, events named bad_*). The refused
# events are found and dropped with a counted "rejected" line (in the log, and in the queue for
# the collector); all the others arrive, in order.
rm -rf "$WORK/home" "$WORK/batches.jsonl"; prefs
python3 - "$WORK/home/analytics_queue.jsonl" <<'EOF'
import json, sys
with open(sys.argv[1], "w") as f:
    for i in range(1, 251):
        if i == 10:
            f.write("{}\n")
            continue
        name = "bad_%d" % i if i in (40, 41, 170) else "e%d" % i
        f.write(json.dumps({"id": "old-%d" % i, "time": "2026-01-01T00:00:00.000Z", "kind": "event",
                            "name": name, "properties": None}) + "\n")
EOF
start_server --refuse-name bad_ --max-events 30 --fail-first 2
run_script refused <<EOS || fail "refused: $(tail -3 "$WORK/refused.err")"
wait-loaded 30
analytics-burst 40
wait-analytics-sent 20
dump $WORK/refused.json
quit
EOS
stop_server
r() { json_get "$WORK/refused.json" "['analytics']['$1']"; }
[ "$(r queueLength)" = 0 ] || fail "refused: $(r queueLength) events still queued"
[ "$(r rejected)" = 4 ] || fail "refused: $(r rejected) events rejected, not 4"
total=$(check_batches) || fail "refused: bad batches"
# Events recorded while quitting, after the dump, may go out too.
[ "$total" -ge $((246 + $(r recordedThisRun))) ] || fail "refused: $total events arrived"
python3 - "$WORK/batches.jsonl" <<'EOF' || fail "refused: the queued events did not all arrive in order"
import json, sys
got = [e["id"] for l in open(sys.argv[1]) for e in json.loads(l)["events"] if e.get("id", "").startswith("old-")]
assert got == ["old-%d" % i for i in range(1, 251) if i not in (10, 40, 41, 170)], got
EOF
python3 - "$WORK/batches.jsonl" <<'EOF' || fail "refused: the collector was not told how many were rejected"
import json, sys
n = sum(e["count"] for l in open(sys.argv[1]) for e in json.loads(l)["events"] if e.get("kind") == "rejected")
assert n == 4, n
EOF
logged=$(grep -oE 'rejected [0-9]+ event' "$WORK/refused.err" | awk '{s += $2} END {print s + 0}')
[ "$logged" = 4 ] || fail "refused: the log counts $logged rejected events"
[ "$(grep -c 'posting to the collector failed (HTTP 500)' "$WORK/refused.err")" = 1 ] || fail "refused: the 500s were not logged once"
echo "refusing collector: $((250 + $(r recordedThisRun))) events sent in $(r posts) posts, $(r rejected) refused, $(r delivered) delivered"
echo "analytics collector ok"
