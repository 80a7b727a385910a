#!/bin/bash
# Placing a model: the tutorial's first yield waits for the first model, and while that model is
# still being placed it shows no income marker (nothing floats over the board); once placed the
# marker stands on it. The camera frames as much board across the model on a 9:16 phone (the
# headless screen) as on a 3:4 tablet.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

saved_player 8 island-intro-seen
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/ud.json" || fail "no readable save"
python3 - "$WORK/ud.json" <<'P'
import json, sys
d = json.load(open(sys.argv[1]))
d["lastislandDiamond"], d["islandDiamondObjIdx"] = 15, [1]
json.dump(d, open(sys.argv[1], "w"))
P
"$TOOL" save encode "$WORK/ud.json" "$WORK/home/ud.dat" || fail "encode"

run_script place <<S || fail "place run: $(tail -3 "$WORK/place.err")"
wait-loaded
tap-over btnIsland
island-wait
tap btnAddModel
wait 1.5
tap candidate_1
wait 1.5
dump $WORK/creating.json
tap btnPlace
wait 1.2
dump $WORK/placed.json
quit
S
python3 - "$WORK" <<'P' || fail "income marker"
import json, sys
w = sys.argv[1]
c, p = (json.load(open(f"{w}/{n}.json"))["island"] for n in ("creating", "placed"))
assert c["state"] == 0 and c["models"] and not c["models"][0]["diamondShown"], ("a marker over a model being placed", c["models"])
assert p["state"] == 2 and p["models"][0]["saved"] and p["models"][0]["diamondShown"], ("no marker on the placed model", p["models"])
P
python3 - "$WORK" <<'P' || fail "placement framing"
import json, sys
phone = json.load(open(sys.argv[1] + "/creating.json"))["island"]["camera"]
# The board in view across the screen grows with the distance times width over height; a 3:4
# tablet's near view stands 35 away.
assert not phone["isFar"], phone
assert phone["distance"] * 1080 / 1920 >= 35 * 3 / 4 - 0.5, phone
P
echo "island placing: ok"
