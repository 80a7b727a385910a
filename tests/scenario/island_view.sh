#!/bin/bash
# The island's view: locked land shows, and sells, from the standard view as well as from near;
# the player's diamonds are on screen and follow a purchase; a model let go at the edge of the
# screen brings the view along so it is back in the middle.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

island_player 8 500

run_script view <<S || fail "view run: $(tail -3 "$WORK/view.err")"
wait-loaded
island-intro-seen
tap btnIsland
island-wait
dump $WORK/far.json
island-tap-block 8
wait 0.5
dump $WORK/buy.json
tap btnBuy
wait 0.5
dump $WORK/bought.json
$(place_new candidate_1)
island-tap-model 1
wait 1.2
tap btnMove
wait 0.3
dump $WORK/grab.json
focus-lost
quit
S
# From where the model sits to a point near the screen's bottom-right corner, let go there
# (the headless screen is 1080 x 1920).
read -r X Y < <(python3 -c "import json,sys; m=[m for m in json.load(open(sys.argv[1]))['island']['models'] if m['idx']==1][0]; print(*m['screen'])" "$WORK/grab.json")
run_script drag <<S || fail "drag run: $(tail -3 "$WORK/drag.err")"
wait-loaded
island-intro-seen
tap btnIsland
island-wait
island-tap-model 1
wait 1.2
tap btnMove
wait 0.3
dump $WORK/grab2.json
drag $X $Y 1040 1860 0.6
wait 0.6
dump $WORK/dragged.json
quit
S

python3 - "$WORK" <<'P' || fail "island view"
import json, sys
w = sys.argv[1]
far, buy, bought, grab, dragged = (json.load(open(f"{w}/{n}.json")) for n in ("far", "buy", "bought", "grab2", "dragged"))
texts = lambda d: {t["part"]: t["text"] for s in d["screens"] for t in s["texts"]}
parts = lambda d: {p for s in d["screens"] for p in s["parts"]}
i = far["island"]
assert i["camera"]["isFar"] and i["locks"] == 1 and i["locksShown"], ("locked land hidden from the standard view", i["camera"], i["locksShown"])
assert texts(far).get("islandDiamondNum") == "500", texts(far).get("islandDiamondNum")
assert "uiIslandbuy" in parts(buy), "a tap on locked land from the standard view did not offer it"
assert bought["island"]["locks"] == 0 and bought["island"]["blocks"][8] == 1, bought["island"]["blocks"]
assert texts(bought).get("islandDiamondNum") == "400", texts(bought).get("islandDiamondNum")
# Let go at the corner, the model moved and the view glided after it: back in the middle.
m0 = [m for m in grab["island"]["models"] if m["idx"] == 1][0]
m1 = [m for m in dragged["island"]["models"] if m["idx"] == 1][0]
assert m1["start"] != m0["start"], ("the model did not move", m0["start"], m1["start"])
f0, f1 = grab["island"]["camera"]["focus"], dragged["island"]["camera"]["focus"]
assert abs(f1[0] - f0[0]) + abs(f1[1] - f0[1]) > 3, ("the view stayed put", f0, f1)
x, y = m1["screen"]
assert 200 < x < 880 and 340 < y < 1580, ("the dragged model stays at the edge", m1["screen"])
P
echo "island view: ok"
