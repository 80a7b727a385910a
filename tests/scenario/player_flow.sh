#!/usr/bin/env bash
# A mission played headless from tap to start to raised progress; a locked single level that
# refuses to start; the four skills used in a running level, each bought when no charge is left.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/mission.xml

# Skip until the game registers the player's and the level's script actions and the record dump.
run_script probe <<EOF2
wait-loaded 30
wait-player nowLv 1 1
wait-level finished -1 1
dump $WORK/probe.json
quit
EOF2
if grep -q "unknown command" "$WORK/probe.err" ||
   ! python3 -c "import json,sys; sys.exit('userData' not in json.load(open(sys.argv[1])))" "$WORK/probe.json" 2>/dev/null; then
  skip "player or level script actions not registered"
fi

# Mission 1 (one level without enemies): hold fire until progress rises.
run_script mission <<EOF2 || fail "mission run: $(tail -5 "$WORK/mission.err")"
wait-loaded 30
mission
fire-hold
wait-player nowLv 2 120
dump $WORK/won.json
quit
EOF2
get() { json_get "$WORK/$1.json" "$2"; }
[ "$(get won "['userData']['nowLv']")" = 2 ] || fail "progress did not rise"
[ "$(get won "['player']['passed']")" = True ] || fail "passed not set"
best=$(get won "['userData']['scoreDicts']['1']['usetime']")
[ "$best" -gt 0 ] || fail "no best time recorded for level 1"
[ "$best" = "$(get won "['player']['m_nNowGameTimeLong']")" ] || fail "best time is not the run's time"
[ "$(get won "['userData']['scoreDicts']['1']['score']")" -ge 1640 ] || fail "score below 10 a cube"
[ "$(get won "['player']['taiziList']")" = "[[0.0, 0.0, 20.0]]" ] || fail "platform layout: $(get won "['player']['taiziList']")"

# A locked level does not start; unlocked, it runs and takes every skill.
run_script skills <<EOF2 || fail "skills run: $(tail -5 "$WORK/skills.err")"
wait-loaded 30
player-set diamond 1000
level 3
dump $WORK/locked.json
unlock 3
level 3
wait-level finished 0 10
dump $WORK/before.json
skill 3
skill 1
skill 4
skill 2
wait 3
dump $WORK/skills.json
quit
EOF2
[ "$(get locked "['player']['InGameing']")" = False ] || fail "a locked level started"
[ "$(get skills "['player']['InGameing']")" = True ] || fail "the unlocked level did not start"
enemies=$(get before "['level']['haveEnemy']")
[ "$enemies" -gt 0 ] || fail "level 3 has no enemies"
[ "$(get skills "['level']['haveEnemy']")" = $((enemies - 1)) ] || fail "the bomb took no enemy"
[ "$(get skills "['level']['freezeStat']")" -ge 1 ] || fail "rings not frozen"
[ "$(get skills "['level']['haveTimeAdd']")" = 20.0 ] || fail "no time added"
[ "$(get skills "['player']['skillShooted']")" = True ] || fail "no rapid-fire window"
[ "$(get skills "['level']['iNext']")" -gt 0 ] || fail "rapid fire built nothing"
for id in 1 2 3 4; do
  [ "$(get skills "['userData']['szOpenSkillGuide']['$id']")" = 3 ] || fail "skill $id not marked introduced"
done
# With no charges each use bought one at its store price.
prices=$(python3 -c "import sys,xml.etree.ElementTree as E; print(sum(int(s.get('price')) for s in E.parse(sys.argv[1]).getroot()))" "$DATA/xml/en/store.xml")
[ "$(get skills "['userData']['diamond']")" = $((1000 - prices)) ] || fail "the skills did not cost their price"
python3 -c "import json,sys; c=json.load(open(sys.argv[1]))['userData']['szSkillData']; sys.exit(0 if c == {'1': 0, '2': 0, '3': 0, '4': 0} else 1)" "$WORK/skills.json" \
  || fail "charges left: $(get skills "['userData']['szSkillData']")"

echo "player_flow: ok"
