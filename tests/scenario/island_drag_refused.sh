#!/bin/bash
# A placed model dragged onto another one: it follows the finger, its footprint turns red while
# it is over taken land, and let go there it goes back with a "no room" message; dragged across
# the other model to free land it lands there, and the other model's square looks as before.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

saved_player 8 island-intro-seen

run_script drag <<S || fail "drag run: $(tail -3 "$WORK/drag.err")"
wait-loaded
island-intro-seen
tap-over btnIsland
island-wait
$(place_new candidate_1)
$(place_new candidate_2)
dump $WORK/placed.json
island-tap-model 1
wait 1.2
island-drag 1 3 4 hold
wait 0.3
dump $WORK/over.json
island-drop
wait 0.3
dump $WORK/refused.json
island-drag 1 2 4 hold
wait 0.3
dump $WORK/free.json
island-drop
wait 0.3
tap-over btnPlace
wait 1.2
dump $WORK/moved.json
quit
S

python3 - "$WORK" <<'P' || fail "drags"
import json, sys
w = sys.argv[1]
d = lambda f: json.load(open(f"{w}/{f}.json"))
models = lambda f: {m["idx"]: m for m in d(f)["island"]["models"]}
texts = lambda f: [t["text"] for s in d(f)["screens"] for t in s["texts"]]
p = models("placed")
assert p[1]["record"] == [4, 4, 0] and p[2]["record"] == [3, 4, 0], (p[1], p[2])
rest2 = p[2]["nodeLooks"]
# Over model 2: the footprint is red (look 6); the model floats over it.
o = models("over")
assert o[1]["start"] == [4, 4] and o[1]["nodes"] == [[3, 4]] and o[1]["nodeLooks"] == [6], o[1]
assert abs(o[1]["screen"][1] - p[2]["screen"][1]) < abs(p[1]["screen"][1] - p[2]["screen"][1]) / 2, (o[1]["screen"], p[2]["screen"])
# Let go there: back on its own square, the reason said, model 2's square as it was.
r = models("refused")
assert r[1]["start"] == [4, 4] and r[1]["nodes"] == [[4, 4]] and r[1]["nodeLooks"] == [2], r[1]
assert "No room here! Drop it on free land." in texts("refused"), texts("refused")
assert r[2]["nodeLooks"] == rest2 and r[2]["record"] == [3, 4, 0], r[2]
# Across model 2 to free land: highlighted, not red; placed there.
f = models("free")
assert f[1]["nodes"] == [[2, 4]] and f[1]["nodeLooks"] == [2], f[1]
m = models("moved")
assert m[1]["record"] == [2, 4, 0] and m[2]["record"] == [3, 4, 0] and m[2]["nodeLooks"] == rest2, (m[1], m[2])
P
echo "island drag refused scenario passed"
