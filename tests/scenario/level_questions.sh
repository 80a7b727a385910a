#!/usr/bin/env bash
# What a level asks before it costs the player something, through the real pointer path: a skill
# with no charge left asks before it spends diamonds and the in-level back button asks before it
# throws the level away, the level standing still (clock, rings) while asked and going on after
# a no; the AR button toggles the AR view, which shows one back arrow; a time-out's result card
# follows within a short beat; a reward pop-up never opens under the fire finger and says how to
# go on.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/store.xml

SKILL=UIMain/uiGameing/skillAnchor/uiMainSkill/tfSkillList/1
run_script ask <<EOS || fail "ask run: $(tail -3 "$WORK/ask.err")"
wait-loaded 30
player-set nowLv 3
player-set diamond 500
tap ImageBegin
wait-shown uiGuide 10
wait 0.5
tap btnClose
wait 2
dump $WORK/start.json
tap-over $SKILL
wait 0.3
dump $WORK/ask1.json
wait 1
dump $WORK/ask2.json
tap-over bNoBut
wait 0.5
dump $WORK/no.json
tap-over $SKILL
wait 0.3
tap-over bOkBut
wait 0.3
dump $WORK/yes.json
tap-over btnReturnMain
wait 0.3
dump $WORK/back1.json
wait 1
dump $WORK/back2.json
tap-over bNoBut
wait 0.5
dump $WORK/stay.json
tap-over btnReturnMain
wait 0.3
tap-over bOkBut
wait 1
dump $WORK/left.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "questions in a level"
import json, sys
w = sys.argv[1]
d = {n: json.load(open(f"{w}/{n}.json")) for n in ("start", "ask1", "ask2", "no", "yes", "back1", "back2", "stay", "left")}
popup = lambda s: next((x for x in s["screens"] if x["name"] == "uiYesno"), None)
texts = lambda s: [t["text"] for x in s["screens"] for t in x["texts"]]
diamonds = lambda s: s["userData"]["diamond"]
yaws = lambda s: [r["yaw"] for r in s["level"]["rings"]]
errors = []
def check(ok, what):
    if not ok: errors.append(what)
start = diamonds(d["start"])
check(d["start"]["userData"]["szSkillData"].get("1", 0) == 0, "the bomb has charges: nothing to buy")
# A tap on a skill with no charge asks; nothing is spent and the level stands still meanwhile.
check(popup(d["ask1"]) is not None and "Spend 60 diamonds on 1 x Bomb?" in texts(d["ask1"]), f"skill: no question {texts(d['ask1'])}")
check(diamonds(d["ask1"]) == start and diamonds(d["ask2"]) == start, "skill: diamonds spent before the yes")
check(d["ask1"]["level"]["haveTime"] == d["ask2"]["level"]["haveTime"], "skill: the clock ran while asked")
check(yaws(d["ask1"]) == yaws(d["ask2"]), "skill: the rings turned while asked")
check(popup(d["no"]) is None and diamonds(d["no"]) == start, "skill: no spent or stayed open")
check(d["no"]["level"]["haveTime"] < d["ask2"]["level"]["haveTime"], "skill: the clock did not go on after no")
check(popup(d["yes"]) is None and diamonds(d["yes"]) == start - 60, f"skill: yes spent {start - diamonds(d['yes'])}")
# Back asks; no keeps the level, yes leaves it.
check(popup(d["back1"]) is not None and "Leave the level?" in texts(d["back1"]) and "Keep playing" in texts(d["back1"]), f"back: {texts(d['back1'])}")
check(d["back1"]["player"]["InGameing"] and d["back2"]["level"]["haveTime"] == d["back1"]["level"]["haveTime"], "back: the level went on or left while asked")
check(popup(d["stay"]) is None and d["stay"]["player"]["InGameing"], "back: no did not keep the level")
check(d["stay"]["level"]["haveTime"] < d["back2"]["level"]["haveTime"], "back: the clock did not go on after no")
check(not d["left"]["player"]["InGameing"] and d["left"]["level"]["lastFailStat"] == 4, f"back: yes did not leave {d['left']['level']['lastFailStat']}")
if errors: sys.exit("\n".join(errors))
PY

# The AR button toggles, with one back arrow in AR.
run_script ar <<EOS || fail "ar run: $(tail -3 "$WORK/ar.err")"
wait-loaded 30
tap ImageBegin
wait 2.5
tap-over btnArPlay
wait 0.5
dump $WORK/ar_on.json
tap-over btnArPlay
wait 0.5
dump $WORK/ar_off.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "AR toggle"
import json, sys
w = sys.argv[1]
on, off = (json.load(open(f"{w}/{n}.json")) for n in ("ar_on", "ar_off"))
parts = lambda s: {p for x in s["screens"] for p in x["parts"]} | {x["name"] for x in s["screens"]}
assert on["player"]["isAR"] and "uiVrMain" in parts(on), "AR did not open"
assert "btnReturnMain" not in parts(on) and "btnReturn" in parts(on), "AR shows two back arrows (or none)"
assert not off["player"]["isAR"] and "uiVrMain" not in parts(off), "a second tap did not leave AR"
assert "btnReturnMain" in parts(off) and off["player"]["InGameing"], "the level's back arrow did not come back"
PY

# Leaving the app mid-level (to the background, or the focus lost) pauses the level under a
# "Paused" pop-up: the clock and the rings wait until "Keep playing". The lobby just waits.
run_script away <<EOS || fail "away run: $(tail -3 "$WORK/away.err")"
wait-loaded 30
focus-lost
wait 0.5
dump $WORK/away_lobby.json
tap ImageBegin
wait 4
app-pause
frames 1
dump $WORK/away0.json
app-resume
wait 2
dump $WORK/away1.json
tap-over bOkBut
wait 1
dump $WORK/away2.json
focus-lost
wait 1
dump $WORK/away3.json
focus-gained
wait 1
dump $WORK/away4.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "away from the game"
import json, sys
w = sys.argv[1]
d = {n: json.load(open(f"{w}/{n}.json")) for n in ("away_lobby", "away0", "away1", "away2", "away3", "away4")}
popup = lambda s: next((x for x in s["screens"] if x["name"] == "uiYesno"), None)
texts = lambda s: [t["text"] for x in s["screens"] for t in x["texts"]]
yaws = lambda s: [r["yaw"] for r in s["level"]["rings"]]
time = lambda s: s["level"]["haveTime"]
assert popup(d["away_lobby"]) is None, "a pop-up in the lobby"
assert popup(d["away1"]) is not None and "Paused" in texts(d["away1"]) and "Keep playing" in texts(d["away1"]), texts(d["away1"])
assert time(d["away1"]) == time(d["away0"]) and yaws(d["away1"]) == yaws(d["away0"]), "the level ran on in the background"
assert popup(d["away2"]) is None and time(d["away2"]) < time(d["away1"]), "keep playing did not go on"
assert popup(d["away3"]) is not None and popup(d["away4"]) is not None, "focus lost: no pause, or focus back skipped it"
assert time(d["away4"]) == time(d["away3"]), "the level ran on without the focus"
PY

# A time-out: the result card within a short beat of the clock's 00:00.
run_script timeout <<EOS || fail "timeout run: $(tail -3 "$WORK/timeout.err")"
wait-loaded 30
tap ImageBegin
wait-level lastFailStat 1 200
wait 0.1
dump $WORK/t0.json
wait 0.5
dump $WORK/t1.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "time-out"
import json, sys
w = sys.argv[1]
t0, t1 = (json.load(open(f"{w}/{n}.json")) for n in ("t0", "t1"))
assert t0["hud"]["time"] == "00:00", t0["hud"]["time"]
shown = lambda s: any("tfmDead" in x["parts"] for x in s["screens"])
assert shown(t1), "no result card 0.6 s after the time ran out"
PY

# The reward pop-up waits for the fire finger to lift, then says how to go on.
run_script gift <<EOS || fail "gift run: $(tail -3 "$WORK/gift.err")"
wait-loaded 30
tap ImageBegin
wait 2.5
press 270 600
wait 0.3
itemgain 0 zs +5
wait 0.5
dump $WORK/g_held.json
release 270 600
wait 0.3
dump $WORK/g_up.json
tap 270 600
wait 0.3
dump $WORK/g_closed.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "reward pop-up"
import json, sys
w = sys.argv[1]
held, up, closed = (json.load(open(f"{w}/{n}.json")) for n in ("g_held", "g_up", "g_closed"))
parts = lambda s: {p for x in s["screens"] for p in x["parts"]}
texts = lambda s: [t["text"] for x in s["screens"] for t in x["texts"]]
assert held["hud"]["backMouseDown"] and "oBG" not in parts(held), "the pop-up opened under the fire finger"
assert "oBG" in parts(up) and "You got" in texts(up) and "Tap to continue" in texts(up), texts(up)
assert "oBG" not in parts(closed), "a tap did not close it"
PY
echo "level questions: ok"
