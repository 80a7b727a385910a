#!/bin/bash
# Dragging on the island: a drag that starts on the selected model moves it (no Move button
# first) while the island stays still, and Place keeps it there; a drag that starts on empty
# ground turns the island and lets the selection go.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

saved_player 8 island-intro-seen

run_script drag <<S || fail "drag run: $(tail -3 "$WORK/drag.err")"
wait-loaded
island-intro-seen
tap-over btnIsland
island-wait
tap-over btnAddModel
wait 1.5
tap-over candidate_1
wait 1.5
tap-over btnPlace
wait 1.2
island-tap-model 1
wait 1.2
dump $WORK/selected.json
island-drag 1 6 6
wait 0.3
dump $WORK/dragged.json
tap-over btnPlace
wait 1.2
dump $WORK/placed.json
island-tap-model 1
wait 1.2
drag 200 1300 700 1300 0.5
wait 1
dump $WORK/turned.json
quit
S

python3 - "$WORK" <<'P' || fail "drags"
import json, sys
w = sys.argv[1]
isl = lambda f: json.load(open(f"{w}/{f}.json"))["island"]
s, d, p, t = isl("selected"), isl("dragged"), isl("placed"), isl("turned")
assert s["state"] == 2 and s["selected"] == 1, (s["state"], s["selected"])
m = d["models"][0]
assert m["start"] == [6, 6] and m["positionState"] == 0, m
assert d["state"] == 1 and d["selected"] == 1, (d["state"], d["selected"])
assert d["camera"]["yaw"] == s["camera"]["yaw"] and d["camera"]["tilt"] == s["camera"]["tilt"], (s["camera"], d["camera"])
m = p["models"][0]
assert m["record"] == [6, 6, 0] and m["nodes"] == [[6, 6]], m
assert p["state"] == 2 and p["selected"] == 0, (p["state"], p["selected"])
assert t["camera"]["yaw"] != p["camera"]["yaw"], t["camera"]
assert t["selected"] == 0 and t["models"][0]["record"] == [6, 6, 0], t
P
echo "island drag scenario passed"
