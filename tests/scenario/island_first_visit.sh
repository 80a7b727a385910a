#!/bin/bash
# A player's first island visit outside the tutorial opens the island's help by itself, once:
# it is kept in the save, so neither a second visit nor a restart shows it again. A new model
# lands in the middle of the board the camera looks at, and the model list closes up behind a
# placed model instead of keeping its hole. The help says what the island does: with all land
# owned it names the collect button, with land locked it says how to buy it.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

saved_player 8

run_script first <<S || fail "first run: $(tail -3 "$WORK/first.err")"
wait-loaded
tap-over btnIsland
island-wait
dump $WORK/intro.json
tap-over btnClose
wait 0.5
tap-over btnAddModel
wait 1.5
dump $WORK/list1.json
tap-over candidate_1
wait 1.5
tap-over btnPlace
wait 1.2
dump $WORK/placed.json
tap-over btnAddModel
wait 1.5
dump $WORK/list2.json
quit
S
run_script again <<S || fail "restart run: $(tail -3 "$WORK/again.err")"
wait-loaded
tap-over btnIsland
island-wait
dump $WORK/again.json
island-lock 8
tap-over btnHelp
wait 0.5
dump $WORK/locked.json
quit
S

python3 - "$WORK" <<'P' || fail "first island visit"
import json, sys
w = sys.argv[1]
d = {n: json.load(open(f"{w}/{n}.json")) for n in ("intro", "list1", "placed", "list2", "again", "locked")}
help_shown = lambda s: any("uiIslandhelp" in x["parts"] or x["name"] == "uiIslandhelp" for x in s["screens"])
assert help_shown(d["intro"]), "no introduction on the first visit"
texts = [t["text"] for x in d["intro"]["screens"] for t in x["texts"]]
assert any("diamonds each day" in t for t in texts), texts
assert any(t.startswith("Tap a model, then drag it") for t in texts), texts
assert "Collect what your models made with the diamond button." in texts, texts
assert not any("lock" in t for t in texts), "a land line with no locked land: %s" % texts
locked = [t["text"] for x in d["locked"]["screens"] for t in x["texts"]]
assert "Tap a lock to buy that piece of land." in locked, locked
assert "FirstIslandIntro" in d["placed"]["userData"]["szFristActionEvent"], "the introduction is not in the record"
assert not help_shown(d["again"]), "the introduction showed again after a restart"
# Placed where the camera looks: the board's centre, on screen.
m = d["placed"]["island"]["models"][0]
assert m["record"] == [4, 4, 0], m
assert 0 < m["screen"][0] < 1080 and 0 < m["screen"][1] < 1920, m["screen"]
# The list: model 2 takes the place model 1's entry had.
rect = lambda s, name: next(p["rect"] for p in s["layout"] if p["name"] == name)
assert rect(d["list2"], "candidate_2") == rect(d["list1"], "candidate_1"), (rect(d["list1"], "candidate_1"), rect(d["list2"], "candidate_2"))
P
echo "island first visit: ok"
