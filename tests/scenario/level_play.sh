#!/usr/bin/env bash
# Playing levels headless: a mission won by holding fire, a wall hit ending the next mission,
# a broken model leaving a level that can still be left.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml
need_data xml/en/enemy.xml

run_script play <<EOS || fail "play: $(tail -5 "$WORK/play.err")"
wait-loaded 30
mission 1
wait-level finished 0 5
dump $WORK/begun.json
fire-hold
wait-level lastFailStat 0 60
dump $WORK/won.json
fire-release
wait-level finished -1 10
dump $WORK/spun.json
wait 4
mission 2
wait-level finished 0 5
fire-hold
wait-level lastFailStat 2 10
fire-release
dump $WORK/lost.json
quit
EOS
lv() { json_get "$1" "['level']$2"; }
[ "$(lv "$WORK/begun.json" "['iNext']")" = 0 ] || fail "mission 1 did not build its model"
[ "$(lv "$WORK/begun.json" "['cubes']")" -gt 0 ] || fail "no cubes"
[ "$(lv "$WORK/won.json" "['prog']")" = 100 ] || fail "won without every cube: $(lv "$WORK/won.json" "")"
[ "$(lv "$WORK/won.json" "['finished']")" = 1 ] || fail "a won level is not ended"
[ "$(lv "$WORK/spun.json" "['colorfinished']")" = True ] || fail "no win spin"
[ "$(lv "$WORK/lost.json" "['finished']")" = 1 ] || fail "the wall hit did not end mission 2"
[ "$(lv "$WORK/lost.json" "['nowIdx']")" = 2 ] || fail "mission 2 did not play level 2"
[ "$(lv "$WORK/lost.json" "['boomed']")" = True ] || fail "not lost by a wall"
[ "$(lv "$WORK/lost.json" "['rings'][0]['groups']")" -ge 1 ] || fail "level 2 has no enemies"
[ "$(lv "$WORK/lost.json" "['haveEnemy']")" -ge 1 ] || fail "haveEnemy not counted"

# A broken model file: no model, a log line, and the back button still works.
BAD="$WORK/baddata"
cp -r "$DATA" "$BAD"
scene=$(python3 -c "import re;t=open('$DATA/xml/en/level.xml').read();print(re.search(r'<level id=\"1\"[^>]*scene=\"(\w+)\"',t).group(1))")
printf 'VOX \x96\0\0\0BROKEN' > "$BAD/vox/$scene.vox"
run_script bad --home "$WORK/home2" --data "$BAD" <<EOS || fail "broken model run: $(tail -3 "$WORK/bad.err")"
wait-loaded 30
mission 1
wait 2
fire-hold
wait 1
dump $WORK/broken.json
level-leave 4
dump $WORK/left.json
log $WORK/bad.log
quit
EOS
[ "$(lv "$WORK/broken.json" "['finished']")" = -1 ] || fail "a broken model started the level"
[ "$(lv "$WORK/broken.json" "['bulletNowCount']")" = 0 ] || fail "shots without a model"
grep -q "vox/$scene.vox is not a readable model" "$WORK/bad.log" || fail "no log line for the broken model"
[ "$(lv "$WORK/left.json" "['lastFailStat']")" = 4 ] || fail "could not leave the level"
echo "level_play: ok"
