#!/bin/bash
# The island from the lobby: enter at mission 4 with one model available, place it (row 8, the
# lowest free columns), turn it, collect the income after a simulated midnight through the
# rewarded video (x9), leave, and find the island as it was left after a restart.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

run_script setup <<'S' || fail "setup run: $(tail -3 "$WORK/setup.err")"
wait-loaded
island-intro-seen
player-set nowLv 4
focus-lost
wait 0.2
quit
S

run_script play --ads loadTime=0.5,videoLength=1,closeDelay=0.3 <<S || fail "play run: $(tail -3 "$WORK/play.err")"
clock-set 2026-06-01 23:59:50
wait-loaded
island-intro-seen
tap btnIsland
island-wait
dump $WORK/enter.json
$(place_new candidate_1)
dump $WORK/placed.json
island-tap-model 1
wait 1.2
tap RotateButton
wait 0.5
dump $WORK/turned.json
island-tap-node 0 0
wait 0.3
clock-set 2026-06-02 00:00:05
wait 1.5
dump $WORK/midnight.json
tap btnGetDiamond
wait 0.5
tap btnGet3
wait-video loading 10
wait 1.5
dump $WORK/collected.json
tap btnCommReturn
wait 0.5
dump $WORK/left.json
focus-lost
quit
S

j() { json_get "$1" "$2"; }
[ "$(j $WORK/enter.json "['island']['open']")" = True ] || fail "island not open"
[ "$(j $WORK/enter.json "['island']['available']")" = "[1]" ] || fail "model 1 not available"
[ "$(j $WORK/placed.json "['island']['models'][0]['record']")" = "[4, 4, 0]" ] || fail "not placed at the board's centre"
[ "$(j $WORK/placed.json "['island']['state']")" = 2 ] || fail "not back to Free after placing"
[ "$(j $WORK/turned.json "['island']['models'][0]['rotation']")" = 1 ] || fail "not turned"
[ "$(j $WORK/turned.json "['island']['models'][0]['record'][2]")" = 1 ] || fail "turn not recorded"
[ "$(j $WORK/midnight.json "['island']['waiting']")" -gt 0 ] || fail "no income after midnight"
w=$(j $WORK/midnight.json "['island']['waiting']")
d0=$(j $WORK/midnight.json "['userData']['diamond']")
d1=$(j $WORK/collected.json "['userData']['diamond']")
[ $((d1 - d0)) = $((9 * w)) ] || fail "x9 collection gave $((d1 - d0)) for $w waiting"
[ "$(j $WORK/collected.json "['island']['waiting']")" = 0 ] || fail "income still waiting"
# The countdown (the clock stands still here): to midnight, the turn itself even though the
# game's own day check computed the income first, then on to the next midnight.
count() { python3 -c "
import json,sys
d=json.load(open(sys.argv[1]))
print([t['text'] for s in d['screens'] for t in s['texts'] if t['part']=='txtGetDiamond'])" "$1"; }
[ "$(count $WORK/turned.json)" = "['Next income in 00:00:10']" ] || fail "before midnight: $(count $WORK/turned.json)"
[ "$(count $WORK/midnight.json)" = "['Next income in 00:00:00']" ] || fail "at midnight: $(count $WORK/midnight.json)"
[ "$(j $WORK/midnight.json "['island']['models'][0]['diamondShown']")" = True ] || fail "no income marker on the model after midnight"
[ "$(count $WORK/collected.json)" = "['Next income in 23:59:55']" ] || fail "after the collection: $(count $WORK/collected.json)"
[ "$(j $WORK/left.json "['island']['open']")" = False ] || fail "island still open after return"

run_script again <<S || fail "restart run: $(tail -3 "$WORK/again.err")"
wait-loaded
island-intro-seen
tap btnIsland
island-wait
dump $WORK/again.json
quit
S
[ "$(j $WORK/again.json "['island']['models'][0]['record']")" = "[4, 4, 1]" ] || fail "island not as left: $(j $WORK/again.json "['island']['models']")"
[ "$(j $WORK/again.json "['island']['occupiedNodes']")" = 1 ] || fail "restored footprint"
echo "island scenario passed"
