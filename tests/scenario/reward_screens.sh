#!/usr/bin/env bash
# The chest, sign-in and settings screens as a player reaches them: a level won with three keys
# and "Open chests" on the win panel, two sets opened with keys, a video and diamonds (every
# reward type in the save, key score counting again afterwards); the daily reward on day 1 and,
# with the clock moved on, on day 8 at double amounts; settings switched and still switched
# after a restart.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/box.xml
need_data Lang/en.xml
taps() { for p in "$@"; do echo "tap $p"; done; }

# 1. Chests from the win panel.
run_script chests <<EOS || fail "chest run: $(tail -3 "$WORK/chests.err")"
wait-loaded 30
wait-hidden Logo 5
# Only the videos asked for play (the service would otherwise play each new one by itself).
ads-set autoPlay false
player-set keynum 3
player-set diamond 0
tap ImageBegin
wait-shown uiGameing 5
press uiGameingCenterBack
wait-level lastFailStat 0 60
release uiGameingCenterBack
wait-shown btnBox 30
dump $WORK/won.json
box-seed 7
tap btnBox
wait-shown uiBox 5
dump $WORK/set1.json
$(taps one_0 one_1 one_2)
wait 1
dump $WORK/nokeys.json
wait-video ready 15
wait 1.1
tap btnAd
wait-video playing 5
wait 12
dump $WORK/video.json
$(taps one_3 one_4 one_5)
wait 1
tap btnBuy
wait 0.3
tap bOkBut
wait 0.3
$(taps one_6 one_7 one_8)
wait 1
dump $WORK/set1done.json
# The island model won is presented over the chests.
wait-shown uiIslandshow 5
tap btnClose
wait-hidden uiIslandshow 5
tap btnNext
wait 1
dump $WORK/lobby.json
player-set keynum 3
box-seed 3
result-panel 0
tap btnBox
wait-shown uiBox 5
dump $WORK/set2.json
$(taps one_8 one_7 one_6)
wait 1
wait-video ready 15
wait 1.1
tap btnAd
wait 12
$(taps one_5 one_4 one_3)
wait 1
wait-video ready 15
wait 1.1
tap btnAd
wait 12
$(taps one_2 one_1 one_0)
wait 1
dump $WORK/set2done.json
tap btnNext
wait 1
tap ImageBegin
wait-shown uiGameing 5
press uiGameingCenterBack
wait 1
release uiGameingCenterBack
dump $WORK/after.json
focus-lost
quit
EOS
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/ud.json" || fail "no readable save"
python3 - "$WORK" "$DATA/xml/en/box.xml" "$DATA/xml/en/skin.xml" <<'PY' || fail "chests"
import json, sys, xml.etree.ElementTree as ET
work = sys.argv[1]
rows = {int(b.get("id")): {k: (int(v) if v.lstrip("-").isdigit() else v) for k, v in b.attrib.items()} for b in ET.parse(sys.argv[2]).getroot()}
chest_skins = {int(s.get("lucknum")): int(s.get("id")) for s in ET.parse(sys.argv[3]).getroot() if s.get("lucktype") == "5"}
d = lambda n: json.load(open(f"{work}/{n}.json"))
errors = []
def check(ok, what):
    if not ok: errors.append(what)
won, s1, nokeys, s1d, lobby, s2, s2d, after = map(d, ["won", "set1", "nokeys", "set1done", "lobby", "set2", "set2done", "after"])
ud = json.load(open(f"{work}/ud.json"))
check(won["userData"]["keynum"] == 3, "the win did not keep three keys")
for name, s in (("set 1", s1), ("set 2", s2)):
    b = s["UIBox"]
    check(b["shown"] and b["keys"] == 3 and b["keysShown"] == 3, f"{name}: not opened with three keys")
    check(len(b["chests"]) == 9 and len(b["rBoxItem"]) == 9, f"{name}: not nine chests")
    check(b["rollHightItem"] not in b["rBoxItem"][:3], f"{name}: the grand prize among the first three")
    check(rows[b["rollHightItem"]]["type"] != 1, f"{name}: no grand prize")
check(nokeys["UIBox"]["keys"] == 0 and nokeys["UIBox"]["buttons"]["btnAd"] and nokeys["UIBox"]["buttons"]["btnBuy"], "no key offers after three chests")
check(not nokeys["UIBox"]["buttons"]["txtReadme"], "the hint stays without keys")
video = d("video")
check(video["UIBox"]["keys"] == 3 and video["UIBox"]["keysShown"] == 3, "the video gave no keys")
check(video["userData"]["ADRewardNum"] == 1, "the video was not counted")
for name, s in (("set 1", s1d), ("set 2", s2d)):
    b = s["UIBox"]
    check(b["rBoxItem"] == [] and b["buttons"]["btnNext"], f"{name}: the set did not end with Next")
    check(all(c["opened"] for c in b["chests"]), f"{name}: a chest stayed closed")
check(not lobby["UIBox"]["shown"], "the chest screen stayed open")
# The record holds every reward of both sets, in the order drawn.
given = s1["UIBox"]["rBoxItem"] + s2["UIBox"]["rBoxItem"]
got = {r: [c["id"] for c in s["UIBox"]["chests"]] for r, s in (("1", s1d), ("2", s2d))}
check(sorted(got["1"]) == sorted(s1["UIBox"]["rBoxItem"]), "set 1 paid other rewards")
diamonds = sum(rows[i]["data"] for i in given if rows[i]["rewardtype"] == 0) - 100  # three keys bought
check(ud["diamond"] == diamonds, f"diamonds {ud['diamond']}, expected {diamonds}")
skills = {}
for i in given:
    if rows[i]["rewardtype"] == 1: skills[str(rows[i]["rewardid"])] = skills.get(str(rows[i]["rewardid"]), 0) + rows[i]["data"]
for k, v in skills.items():
    check(ud["szSkillData"].get(k, 0) >= v, f"skill {k}: {ud['szSkillData'].get(k)} < {v}")
kinds = {rows[i]["rewardtype"] for i in given}
check(kinds == {0, 1, 2, 3}, f"not every reward type in the two sets: {kinds}")
highs = [s1["UIBox"]["rollHightItem"], s2["UIBox"]["rollHightItem"]]
check(ud["keysHight"] == highs, f"keysHight {ud['keysHight']} != {highs}")
for h in highs:
    r = rows[h]
    if r["rewardtype"] == 3: check(r["rewardid"] in ud["islandGetModel"], "the island model is not in the record")
    if r["rewardtype"] == 2: check(chest_skins[r["rewardid"]] in ud["szLuckSkin"], "the chest skin is not in the record")
check(rows[highs[0]]["rewardtype"] == 3, "set 1 has no island model (the seed no longer gives one)")
check(ud["keynum"] == 0, "keys left after the sets")
events = s2d["analytics"]["events"]
for e in ("box_in", "box_nothx", "island_getmodel", "LuckSkin", "FirstFinishNext"):
    check(e in events, f"no analytics event {e}")
check(after["player"]["nowkeyscore"] > 0, "key score does not count again after the chests")
if errors:
    print("\n".join(errors)); sys.exit(1)
PY

# 2. Daily reward on day 1 and on day 8.
rm -rf "$WORK/home"
# The video button waits for a loaded video (its ad icon checks once a second).
video() { echo "wait-video ready 15"; echo "wait 1.1"; echo "tap btnSignAd"; echo "wait 12"; echo "tap oBG"; }
day() { echo "clock-days 1"; echo "tap btnSign"; taps btnGet oBG; video; echo "tap btnSignClose"; }
run_script sign <<EOS || fail "sign-in run: $(tail -3 "$WORK/sign.err")"
wait-loaded 30
wait-hidden Logo 5
ads-set autoPlay false
tap btnSign
wait 0.5
dump $WORK/day1.json
$(taps btnGet oBG)
$(video)
dump $WORK/day1b.json
tap btnSignClose
wait 0.5
dump $WORK/day1c.json
$(for i in 2 3 4 5 6 7; do day; done)
clock-days 1
tap btnSign
wait 0.5
dump $WORK/day8.json
$(taps btnGet oBG)
$(video)
dump $WORK/day8b.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "sign-in"
import json, sys
work = sys.argv[1]
d = lambda n: json.load(open(f"{work}/{n}.json"))
errors = []
def check(ok, what):
    if not ok: errors.append(what)
d1, d1b, d1c, d8, d8b = map(d, ["day1", "day1b", "day1c", "day8", "day8b"])
s = d1["UISign"]
check(s["shown"] and s["dayOpen"] and s["adOpen"], "day 1: rewards not open")
check([c["amount"] for c in s["days"]] == ["x50", "x1", "x1", "x1", "x100", "x1", "x200"], f"day 1 amounts {[c['amount'] for c in s['days']]}")
check(s["adText"] == "+100", "day 1 bonus")
check(d1b["userData"]["diamond"] - d1["userData"]["diamond"] == 150, "day 1 paid wrong")
check(d1b["UISign"]["days"][0]["taken"] and not d1b["UISign"]["dayOpen"], "day 1 not marked taken")
check(not d1c["UISign"]["newIconSign"], "red dot with nothing open")
today = lambda dump: [i for i, c in enumerate(dump["UISign"]["days"]) if c["today"]]
check(today(d1) == [0] and today(d1b) == [0], f"today is not marked on day 1: {today(d1)} {today(d1b)}")
check(today(d8) == [0], f"today is not marked on day 8: {today(d8)}")
s = d8["UISign"]
check(d8["userData"]["logindaycount"] == 8 and d8["userData"]["logindaysigncount"] == 7, "not day 8")
check([c["amount"] for c in s["days"]] == ["x100", "x2", "x2", "x2", "x200", "x2", "x400"], f"day 8 amounts {[c['amount'] for c in s['days']]}")
check(s["adText"] == "+200" and not any(c["taken"] for c in s["days"]), "day 8: a new cycle")
check(d8b["userData"]["diamond"] - d8["userData"]["diamond"] == 300, "day 8 did not pay double")
check(d8b["UISign"]["days"][0]["taken"], "day 8 did not mark day 1 of the cycle")
sk = d8b["userData"]["szSkillData"]
check(all(sk.get(k) == 2 for k in ("1", "2", "3")), f"skills over the week {sk}")
if errors:
    print("\n".join(errors)); sys.exit(1)
PY

# 3. Settings switched, then the game restarted.
rm -rf "$WORK/home"
run_script setup1 <<EOS || fail "settings run: $(tail -3 "$WORK/setup1.err")"
wait-loaded 30
wait-hidden Logo 5
tap btnSetup
wait 0.5
$(taps btnSoundClose btnVibrateClose btnQualityOpen btnFPS)
dump $WORK/setup1.json
tap btnSetupClose
quit
EOS
run_script setup2 <<EOS || fail "restart run: $(tail -3 "$WORK/setup2.err")"
wait-loaded 30
wait-hidden Logo 5
tap btnSetup
wait 0.5
dump $WORK/setup2.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "settings"
import json, sys
work = sys.argv[1]
for n in ("setup1", "setup2"):
    j = json.load(open(f"{work}/{n}.json"))
    u, s = j["userData"], j["UISetup"]
    rec = (u["setupSound"], u["setupVibrate"], u["setupQuality"], u["fpsShow"])
    assert rec == (0, 0, 1, 1), f"{n}: record {rec}"
    sw = s["switches"]
    assert sw["btnSoundOpen"] and not sw["btnSoundClose"] and sw["btnVibrateOpen"] and sw["btnQualityClose"], f"{n}: {sw}"
    assert s["qualityLevel"] == 1 and s["fpsCounter"], f"{n}: quality {s['qualityLevel']}, counter {s['fpsCounter']}"
events = json.load(open(f"{work}/setup1.json"))["analytics"]["events"]
for e in ("FirstSetting", "FirstSettingSound", "FirstSettingVibration"):
    assert e in events, f"no analytics event {e}"
PY
echo "reward screens: ok"
