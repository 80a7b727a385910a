#!/usr/bin/env bash
# The island's editing races, played through the real pointer path:
# 1. while the saved models are still loading (their files arrive late), the add-model button
#    does not open the list, so no new model takes squares a saved one claims a moment later;
# 2. a model chosen while the camera is still moving back (Cam) gets its focus and its Place
#    panel once the camera is there;
# 3. buying the land under a turned model keeps the model's claim on it.
set -u
. "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

run_script setup <<'S' || fail "setup: $(tail -3 "$WORK/setup.err")"
wait-loaded
island-intro-seen
player-set nowLv 99
focus-lost
wait 0.2
quit
S
cp -r "$WORK/home" "$WORK/fresh"

# Checks a dump's board: every claimed node belongs to one placed model, and every placed
# model claims its whole footprint.
board_ok() { python3 - "$1" <<'P'
import json, sys
isl = json.load(open(sys.argv[1]))["island"]
claimed = {}
for m in isl["models"]:
    if m["positionState"] != 1:
        continue
    assert len(m["nodes"]) == m["size"][0] * m["size"][1], ("footprint", m["idx"], m["nodes"])
    for n in m["nodes"]:
        assert tuple(n) not in claimed, ("node %s claimed by %s and %s" % (n, claimed[tuple(n)], m["idx"]))
        claimed[tuple(n)] = m["idx"]
assert isl["occupiedNodes"] == len(claimed), (isl["occupiedNodes"], len(claimed))
P
}

# 1. Saved models: model 1 last, on the square a new 1x1 model would take first (row 8, column 0).
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/ud.json" || fail "decode"
python3 - "$WORK/ud.json" <<'P'
import json, sys
u = json.load(open(sys.argv[1]))
recs = {}
def add(i, r, c):
    recs[str(i)] = {"idx": i, "zone": 0, "pos_x": r, "pos_y": c, "rot": 0}
for k, i in enumerate(range(3, 12)): add(i, 0, k)
for k, i in enumerate(range(12, 16)): add(i, 1, 2 * k)
for k, i in enumerate(range(16, 28)): add(i, 2 + 2 * (k // 4), 2 * (k % 4))
add(1, 8, 0)
u["islandDict"] = recs
json.dump(u, open(sys.argv[1], "w"))
P
"$TOOL" save encode "$WORK/ud.json" "$WORK/home/ud.dat" || fail "encode"
rc=0
run_script loading <<S || rc=$?
wait-loaded
island-intro-seen
data-hold vox
tap btnIsland
wait-shown btnAddModel 5
tap-over btnAddModel
wait 1
dump $WORK/during.json
data-release vox
island-wait
dump $WORK/loaded.json
tap-over btnAddModel
wait-shown candidate_2 5
wait 1
tap-over candidate_2
wait 1.5
tap-over btnPlace
wait 1.2
dump $WORK/placed.json
quit
S
python3 - "$WORK/during.json" <<'P' || fail "loading: the add-model list opened while the saved models were loading"
import json, sys
isl = json.load(open(sys.argv[1]))["island"]
assert isl["loading"] and isl["panelState"] != 3 and isl["state"] == 2, (isl["loading"], isl["panelState"], isl["state"])
P
[ $rc = 0 ] || fail "loading: $(tail -3 "$WORK/loading.err")"
board_ok "$WORK/loaded.json" || fail "loading: the board after the load"
board_ok "$WORK/placed.json" || fail "loading: the board after placing"
[ "$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['island']['models']))" "$WORK/placed.json")" = 27 ] || fail "loading: model 2 was not placed"

# 2. A model chosen while the camera moves back: its file arrives during the 0.7 s reset.
rm -rf "$WORK/home"; cp -r "$WORK/fresh" "$WORK/home"
run_script focus <<S || fail "focus: $(tail -3 "$WORK/focus.err")"
wait-loaded
island-intro-seen
tap btnIsland
island-wait
pinch 270 480 2
wait 1
tap-over btnAddModel
wait-shown candidate_2 5
wait 1
data-hold vox
tap-over candidate_2
wait-shown btnCam 5
tap-over btnCam
data-release vox
wait-shown btnPlace 3
dump $WORK/chosen.json
tap-over btnPlace
wait 1.2
dump $WORK/focusplaced.json
quit
S
[ "$(json_get "$WORK/focusplaced.json" "['island']['models'][0]['positionState']")" = 1 ] || fail "focus: model 2 was not placed"

# 3. A 2x1 model saved by the locked block 8 (row 5, columns 7-8) and turned onto it (its
# turned footprint takes row 6, column 8); then the block is bought.
rm -rf "$WORK/home"; cp -r "$WORK/fresh" "$WORK/home"
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/ud.json" || fail "decode"
python3 - "$WORK/ud.json" <<'P'
import json, sys
u = json.load(open(sys.argv[1]))
u["islandDict"] = {"12": {"idx": 12, "zone": 0, "pos_x": 5, "pos_y": 7, "rot": 0}}
json.dump(u, open(sys.argv[1], "w"))
P
"$TOOL" save encode "$WORK/ud.json" "$WORK/home/ud.dat" || fail "encode"
run_script buy <<S || fail "buy: $(tail -3 "$WORK/buy.err")"
wait-loaded
island-intro-seen
player-set diamond 500
island-lock 8
tap btnIsland
island-wait
island-tap-model 12
wait 1.2
tap-over RotateButton
wait 0.6
dump $WORK/turned.json
island-tap-model 12
wait 0.5
pinch 270 480 3
wait 1.5
island-tap-block 8
wait 0.5
tap btnBuy
wait 0.5
dump $WORK/bought.json
quit
S
board_ok "$WORK/turned.json" || fail "buy: the board after the turn"
[ "$(json_get "$WORK/turned.json" "['island']['models'][0]['nodes']")" = "[[5, 8], [6, 8]]" ] || fail "buy: the model did not turn onto the locked block"
[ "$(json_get "$WORK/bought.json" "['island']['blocks'][8]")" = 1 ] || fail "buy: block 8 was not bought"
board_ok "$WORK/bought.json" || fail "buy: the bought land lost the turned model's claim"
echo "island races ok"
