#!/usr/bin/env bash
# Each daily reward once per calendar day through whole runs: island income over midnight and a
# restart, the game left open over midnight with the sign-in screen opened first, a clock set
# back and forward, a clock back from a later year; waiting amounts near the int limit saturate.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/island.xml
SAVE="$WORK/home/ud.dat"
mkdir -p "$WORK/home"
# A player at mission 8 with two models placed (5 diamonds a day each), as of the evening of
# 2026-06-01 ($1 extra JSON members).
craft() {
  python3 - "$WORK/rec.json" "$1" <<'P'
import json, sys
d = {"regTime": "2026-05-01T10:00:00", "releaseno": 6, "nowLv": 8, "diamond": 1000, "isNew": 0,
     "lastDay": 0, "logindaycount": 3, "logindaylink": 1, "lastislandDay": 0, "lastislandDiamond": 0,
     "islandDict": {"1": {"idx": 1, "zone": 0, "pos_x": 0, "pos_y": 8, "rot": 0},
                    "2": {"idx": 2, "zone": 0, "pos_x": 1, "pos_y": 8, "rot": 0}},
     "islandBuy": [1] * 9}
d.update(json.loads(sys.argv[2]))
json.dump(d, open(sys.argv[1], "w"))
P
  "$TOOL" save encode "$WORK/rec.json" "$SAVE" || fail "cannot craft the save"
  rm -f "$SAVE.1"
}
# Day number of a date, as the record counts it.
dayno() { python3 -c "import datetime,sys; print((datetime.date.fromisoformat(sys.argv[1]) - datetime.date(1, 1, 1)).days)" "$1"; }
D1=$(dayno 2026-06-01)
j() { json_get "$1" "$2"; }
ud() { j "$WORK/$1.json" "['userData']['$2']"; }

# 1. On the island over midnight, collect, restart the same day: one day's income.
craft "{\"lastDay\": $D1, \"lastislandDay\": $D1}"
run_script midnight <<EOS || fail "midnight: $(tail -3 "$WORK/midnight.err")"
clock-set 2026-06-01 23:59:58
wait-loaded
island-intro-seen
tap btnIsland
island-wait
clock-set 2026-06-02 00:00:03
wait 1.5
dump $WORK/m_waiting.json
tap btnGetDiamond
wait 0.5
tap btnGet
wait 0.5
dump $WORK/m_collected.json
focus-lost
quit
EOS
run_script restart <<EOS || fail "restart: $(tail -3 "$WORK/restart.err")"
clock-set 2026-06-02 08:00:00
wait-loaded
island-intro-seen
dump $WORK/m_restart.json
focus-lost
quit
EOS
[ "$(ud m_waiting lastislandDiamond)" = 10 ] || fail "midnight on the island: $(ud m_waiting lastislandDiamond) waiting, not 10"
[ $(( $(ud m_collected diamond) - $(ud m_waiting diamond) )) = 30 ] || fail "the collection did not pay 30"
[ "$(ud m_restart lastislandDiamond)" = 0 ] || fail "a restart the same day paid the income again"
[ "$(ud m_restart logindaycount)" = "$(ud m_collected logindaycount)" ] || fail "a restart the same day counted another login day"

# 2. The game open over midnight in the lobby, the sign-in screen opened first: income waits.
craft "{\"lastDay\": $D1, \"lastislandDay\": $D1}"
run_script signfirst <<EOS || fail "signfirst: $(tail -3 "$WORK/signfirst.err")"
clock-set 2026-06-01 23:59:58
wait-loaded
island-intro-seen
clock-set 2026-06-02 00:00:03
tap btnSign
wait 0.5
dump $WORK/s_sign.json
tap btnSignClose
wait 0.5
tap btnIsland
island-wait
dump $WORK/s_island.json
focus-lost
quit
EOS
[ "$(ud s_sign logindaycount)" = 4 ] || fail "midnight did not begin a login day"
[ "$(j $WORK/s_sign.json "['UISign']['dayOpen']")" = True ] || fail "the new day's sign-in is not open"
[ "$(ud s_island lastislandDiamond)" = 10 ] || fail "the day's island income was never paid ($(ud s_island lastislandDiamond))"

# 3. Clock set back to the evening before and forward again: no second or third payment.
craft "{\"lastDay\": $D1, \"lastislandDay\": $D1}"
run_script back <<EOS || fail "back: $(tail -3 "$WORK/back.err")"
clock-set 2026-06-02 09:00:00
wait-loaded
island-intro-seen
tap btnIsland
island-wait
tap btnGetDiamond
wait 0.5
tap btnGet
wait 0.5
dump $WORK/b_first.json
tap btnCommReturn
wait 1
clock-set 2026-06-01 23:59:58
tap btnIsland
island-wait
clock-set 2026-06-02 00:00:03
wait 1.5
dump $WORK/b_again.json
focus-lost
quit
EOS
run_script back2 <<EOS || fail "back2: $(tail -3 "$WORK/back2.err")"
clock-set 2026-06-01 22:00:00
wait-loaded
island-intro-seen
clock-set 2026-06-02 10:00:00
wait 1.5
dump $WORK/b_later.json
focus-lost
quit
EOS
[ $(( $(ud b_first diamond) - 1000 )) = 30 ] || fail "the day's income was not paid once"
[ "$(ud b_again lastislandDiamond)" = 0 ] || fail "clock back and forward over midnight paid the income again"
[ "$(ud b_later lastislandDiamond)" = 0 ] || fail "a start on the evening before, then forward, paid the income again"
[ "$(ud b_later logindaycount)" = 4 ] || fail "clock back and forward counted login days again ($(ud b_later logindaycount))"

# 4. One start in a later year, then the clock corrected: closed that day, open the next.
for year in 2031 9999; do
  craft "{\"lastDay\": $D1, \"lastislandDay\": $D1}"
  run_script future <<EOS || fail "future: $(tail -3 "$WORK/future.err")"
clock-set $year-12-31 10:00:00
wait-loaded
island-intro-seen
tap btnSign
wait 0.5
tap btnGet
wait 0.5
tap btnSignClose
focus-lost
quit
EOS
  run_script corrected <<EOS || fail "corrected: $(tail -3 "$WORK/corrected.err")"
clock-set 2026-06-02 10:00:00
wait-loaded
island-intro-seen
tap btnSign
wait 0.5
dump $WORK/f_today.json
tap btnSignClose
clock-set 2026-06-03 00:00:02
wait 0.5
tap btnSign
wait 0.5
dump $WORK/f_next.json
tap btnSignClose
tap btnIsland
island-wait
dump $WORK/f_island.json
focus-lost
quit
EOS
  [ "$(j $WORK/f_today.json "['UISign']['dayOpen']")" = False ] || fail "$year: the sign-in reopened the day the clock came back"
  [ "$(j $WORK/f_next.json "['UISign']['dayOpen']")" = True ] || fail "$year: the sign-in stays closed after the clock came back"
  [ "$(ud f_island lastislandDiamond)" = 10 ] || fail "$year: the island income stays closed after the clock came back"
  [ "$(ud f_next nLookVideo)" = 10 ] || fail "$year: the free videos were not refilled the next real day"
done

# 5. Amounts near the int limit saturate instead of wrapping.
craft "{\"lastDay\": $D1, \"lastislandDay\": $(dayno 2026-06-02), \"lastislandDiamond\": 800000000, \"diamond\": 0, \"logindaysigncount\": 2147483000, \"logindaysign\": 0}"
run_script big <<EOS || fail "big: $(tail -3 "$WORK/big.err")"
clock-set 2026-06-02 10:00:00
wait-loaded
island-intro-seen
tap btnSign
wait 0.5
dump $WORK/g_sign.json
tap btnGet
wait 0.5
dump $WORK/g_signed.json
tap btnSignClose
player-set diamond 0
tap btnIsland
island-wait
tap btnGetDiamond
wait 0.5
tap btnGet
wait 0.5
dump $WORK/g_island.json
focus-lost
quit
EOS
python3 - "$WORK" <<'P' || fail "saturation"
import json, sys
w = sys.argv[1]
d = lambda n: json.load(open(f"{w}/{n}.json"))
sign, signed, isl = d("g_sign"), d("g_signed"), d("g_island")
amounts = [c["amount"] for c in sign["UISign"]["days"]]
assert all(a.startswith("x") and "-" not in a for a in amounts), amounts
gain = signed["userData"]["diamond"] - sign["userData"]["diamond"]
skills = signed["userData"]["szSkillData"]
assert gain > 0 or any(v > 0 for v in skills.values()), ("the late sign-in paid nothing", gain, skills)
assert isl["userData"]["diamond"] == 2147483647, ("x3 of 800,000,000", isl["userData"]["diamond"])
assert isl["userData"]["lastislandDiamond"] == 0
P
echo "daily rewards ok"
