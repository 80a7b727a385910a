#!/bin/bash
# Editing the island: two models placed, one moved by a drag to another node, one taken off,
# a locked block bought from near, the daily income collected x3, and a tap just after the
# reward pop-up closes does not reach the island.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

island_player 8 500

run_script edit --ads loadTime=0.5 <<S || fail "edit run: $(tail -3 "$WORK/edit.err")"
clock-set 2026-06-01 23:59:40
wait-loaded
tap btnIsland
island-wait
dump $WORK/enter.json
$(place_new candidate_1)
tap btnAddModel
wait 1
tap candidate_2
wait 1.5
tap btnPlace
wait 1.2
dump $WORK/two.json
island-tap-model 2
wait 1.2
tap btnMove
wait 0.3
island-drag 2 1 1
wait 0.3
tap btnPlace
wait 1.2
dump $WORK/moved.json
island-tap-model 1
wait 1.2
tap btnDelete
wait 1.2
dump $WORK/deleted.json
pinch 270 480 3
wait 1.5
island-tap-block 8
wait 0.5
tap btnBuy
wait 0.5
dump $WORK/bought.json
clock-set 2026-06-02 00:00:05
wait 1.5
tap btnGetDiamond
wait 0.5
dump $WORK/before.json
tap btnGet
wait 0.5
dump $WORK/collected.json
tap oBG
island-tap-model 2
dump $WORK/blocked.json
wait 0.5
island-tap-model 2
wait 1.2
dump $WORK/after.json
quit
S

j() { json_get "$1" "$2"; }
[ "$(j $WORK/enter.json "['island']['locks']")" = 1 ] || fail "block 8 not locked"
python3 - "$WORK" <<'P' || fail "footprints"
import json, sys
w = sys.argv[1]
isl = lambda f: json.load(open(f"{w}/{f}.json"))["island"]
two = {m["idx"]: m["record"] for m in isl("two")["models"]}
# New models go to the free footprint nearest the centre, the front row first.
assert two == {1: [4, 4, 0], 2: [3, 4, 0]}, two
moved = {m["idx"]: m for m in isl("moved")["models"]}
assert moved[2]["record"] == [1, 1, 0] and moved[2]["nodes"] == [[1, 1]], moved[2]
d = isl("deleted")
assert [m["idx"] for m in d["models"]] == [2] and 1 in d["available"], d
assert d["occupiedNodes"] == 1, d["occupiedNodes"]
b = isl("bought")
assert b["blocks"][8] == 1 and b["locks"] == 0, (b["blocks"], b["locks"])
P
d0=$(j $WORK/deleted.json "['userData']['diamond']")
d1=$(j $WORK/bought.json "['userData']['diamond']")
[ $((d0 - d1)) = 100 ] || fail "the block cost $((d0 - d1))"
w=$(j $WORK/before.json "['island']['waiting']")
[ "$w" -gt 0 ] || fail "no income waiting after midnight"
c0=$(j $WORK/before.json "['userData']['diamond']")
c1=$(j $WORK/collected.json "['userData']['diamond']")
[ $((c1 - c0)) = $((3 * w)) ] || fail "x3 collection gave $((c1 - c0)) for $w waiting"
[ "$(j $WORK/blocked.json "['island']['selected']")" = 0 ] || fail "the tap after the reward pop-up reached the island"
[ "$(j $WORK/after.json "['island']['selected']")" = 2 ] || fail "a later tap did not select the model"
echo "island edit scenario passed"
