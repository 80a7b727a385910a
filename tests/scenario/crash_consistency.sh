#!/usr/bin/env bash
# The short form of tools/crash_consistency.py: the real game killed at a few random moments of
# chests, store purchases, videos and island editing; each save left must be a record between
# steps, and a restart must load and keep it.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/box.xml

# The app sent to the background while a lid opens, then killed: the save holds the key spent
# and its prize paid together.
mkdir -p "$WORK/home"
cat > "$WORK/lid.txt" <<EOS
wait-loaded 30
ads-set autoPlay false
player-set keynum 3
player-set diamond 1000
result-panel 0
box-seed 7
tap btnBox
wait-shown uiBox 5
dump $WORK/lid_set.json
tap one_0
wait 0.2
app-pause
focus-lost
dump $WORK/lid_mid.json
wait 100000
EOS
"$GAME" --headless --home "$WORK/home" --data "$DATA" --script "$WORK/lid.txt" > "$WORK/lid.out" 2>&1 &
pid=$!
for _ in $(seq 3000); do [ -f "$WORK/lid_mid.json" ] && break; sleep 0.02; done
kill -9 $pid; wait $pid 2>/dev/null
[ -f "$WORK/lid_mid.json" ] || fail "the chest run did not get going: $(tail -3 "$WORK/lid.out")"
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/lid_saved.json" || fail "no readable save after the kill"
python3 - "$WORK" "$DATA/xml/en/box.xml" <<'P' || fail "a chest opening lost its prize"
import json, sys, xml.etree.ElementTree as ET
w = sys.argv[1]
rows = {int(b.get("id")): b.attrib for b in ET.parse(sys.argv[2]).getroot()}
before = json.load(open(f"{w}/lid_set.json"))
saved = json.load(open(f"{w}/lid_saved.json"))
prize = rows[before["UIBox"]["rBoxItem"][0]]
u0 = before["userData"]
assert saved["keynum"] == 2, ("key", saved["keynum"])
kind, data, rid = int(prize["rewardtype"]), int(prize["data"]), int(prize["rewardid"])
if kind == 0:
    assert saved["diamond"] == u0["diamond"] + data, ("diamonds", u0["diamond"], saved["diamond"], data)
elif kind == 1:
    have = lambda u: (u.get("szSkillData") or {}).get(str(rid), 0)
    assert have(saved) == have(u0) + data, ("skill", have(u0), have(saved), data)
elif kind == 3:
    assert rid in saved["islandGetModel"], ("island model", rid)
else:
    assert len(saved["szLuckSkin"]) > len(u0["szLuckSkin"]), "skin"
P
rm -rf "$WORK/home"
python3 "$(dirname "$0")/../../tools/crash_consistency.py" "$BIN" --data "$DATA" --kills 8 --seed 5 \
  > "$WORK/crash.out" 2>&1 || { tail -12 "$WORK/crash.out"; fail "crash consistency"; }
tail -1 "$WORK/crash.out"
