#!/usr/bin/env bash
# The core loop through the screens, as a player taps it: tap to start, hold to fire, the win
# panel and Next back to the lobby with the progress saved; a time-out with retry (home on the
# newest level, a restart on an older one); a wall hit revived once and then won.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml
need_data Lang/en.xml

hud() { json_get "$1" "['hud']$2"; }
lv() { json_get "$1" "['level']$2"; }
# The shown texts of the screen hub as one "part=text" line each.
texts() { python3 -c "
import json,sys
d=json.load(open(sys.argv[1]))
for s in d['screens']:
    for t in s['texts']: print(t['part']+'='+t['text'])
" "$1"; }
has_text() { texts "$1" | grep -x "$2" > /dev/null || fail "$(basename "$1"): no text \"$2\" in: $(texts "$1" | tr '\n' '|')"; }
parts() { python3 -c "
import json,sys
d=json.load(open(sys.argv[1]))
for s in d['screens']:
    print(s['name'])
    for p in s['parts']: print(p)
" "$1"; }
has_part() { parts "$1" | grep -x "$2" > /dev/null || fail "$(basename "$1"): $2 is not shown"; }
no_part() { ! parts "$1" | grep -x "$2" > /dev/null || fail "$(basename "$1"): $2 is shown"; }

# 1. A fresh player wins mission 1 and goes on with Next.
run_script win <<EOS || fail "win run: $(tail -3 "$WORK/win.err")"
wait-loaded 30
wait-hidden Logo 5
dump $WORK/lobby.json
tap ImageBegin
wait-shown uiGameing 5
dump $WORK/play.json
press uiGameingCenterBack
wait 2
dump $WORK/firing.json
wait-level lastFailStat 0 60
release uiGameingCenterBack
wait-shown btnBeginNext 30
dump $WORK/won.json
tap btnBeginNext
wait 2
dump $WORK/next.json
quit
EOS
has_text "$WORK/lobby.json" "lvText=Level 1"
# One prompt at a time: the big "Tap to start" picture, not the line under it as well.
has_part "$WORK/lobby.json" rawBegin
no_part "$WORK/lobby.json" clickBeginText
has_part "$WORK/lobby.json" ImageBegin
no_part "$WORK/lobby.json" btnIsland
has_text "$WORK/play.json" "txtLv=Level 1"
has_part "$WORK/play.json" rawFire
no_part "$WORK/play.json" clickBeginText
[ "$(hud "$WORK/play.json" "['segments'][0]['width']")" = 700 ] || fail "one segment of 700 for one model"
texts "$WORK/play.json" | grep -E '^haveTimeText=00:[0-9]{2}$' > /dev/null || fail "no time shown"
[ "$(hud "$WORK/firing.json" "['backMouseDownNo']")" = 1 ] || fail "the hold was not counted"
[ "$(hud "$WORK/firing.json" "['score']")" -gt 0 ] || fail "no score while firing"
no_part "$WORK/firing.json" uiMainOriginTip
has_part "$WORK/won.json" tfmWin
no_part "$WORK/won.json" tfmDead
has_text "$WORK/won.json" "txtLevel=Level 1"
texts "$WORK/won.json" | grep -E '^txtScore=Score: [1-9][0-9]*$' > /dev/null || fail "no run score"
texts "$WORK/won.json" | grep -E '^txtTime=Time: 00:[0-9]{2}$' > /dev/null || fail "no run time"
has_text "$WORK/next.json" "lvText=Level 2"
no_part "$WORK/next.json" tfmWin
[ "$(json_get "$WORK/next.json" "['userData']['nowLv']")" = 2 ] || fail "progress did not rise"
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/ud.json" || fail "no readable save"
[ "$(json_get "$WORK/ud.json" "['nowLv']")" = 2 ] || fail "the save does not hold the new progress"

# 2. Time runs out: no revive; retry on the newest level goes home, on an older one restarts.
run_script timeout <<EOS || fail "time-out run: $(tail -3 "$WORK/timeout.err")"
wait-loaded 30
tap ImageBegin
wait-level lastFailStat 1 60
wait 0.1
dump $WORK/timedout.json
wait-shown tfmDead 5
dump $WORK/dead.json
tap btnRetryDead
wait 1
dump $WORK/home1.json
# The script starts the older mission directly (its lobby stays up behind it).
mission 1
wait-level finished 0 5
wait-level finished 1 60
wait-shown btnRetryDead 5
tap btnRetryDead
wait 2
dump $WORK/again.json
quit
EOS
has_text "$WORK/dead.json" "txtNowLevel=Level 2"
has_text "$WORK/dead.json" "txtCompleted=0% built"
[ "$(hud "$WORK/dead.json" "['time']")" = 00:00 ] || fail "the clock did not stop at 00:00"
no_part "$WORK/dead.json" btnRelife
# The level is over in the beat before the card: no "Hold to fire!" over it.
no_part "$WORK/timedout.json" uiMainOriginTip
has_part "$WORK/dead.json" btnRetryDead
has_text "$WORK/home1.json" "lvText=Level 2"
has_part "$WORK/home1.json" ImageBegin
[ "$(lv "$WORK/again.json" "['finished']")" = 0 ] || fail "retry of the older level did not restart it"
[ "$(lv "$WORK/again.json" "['nowIdx']")" = 1 ] || fail "retry played another level"
has_part "$WORK/again.json" uiGameing

# 3. A wall ends mission 2 late in the build; revive once and win it.
rm -rf "$WORK/home"
run_script wall <<EOS || fail "wall run: $(tail -3 "$WORK/wall.err")"
wait-loaded 30
tap ImageBegin
wait-shown uiGameing 5
press uiGameingCenterBack
wait-level lastFailStat 0 60
release uiGameingCenterBack
wait-shown btnBeginNext 30
tap btnBeginNext
wait 1
tap ImageBegin
wait 9
press uiGameingCenterBack
wait-level lastFailStat 2 40
release uiGameingCenterBack
wait 0.1
dump $WORK/wallhit.json
wait-shown btnRelife 5
dump $WORK/wall.json
tap btnRelife
# From mission 2 on the revive plays a video first.
wait-hidden adVideo 10
wait 1
dump $WORK/revived.json
press uiGameingCenterBack
wait-level lastFailStat 0 40
release uiGameingCenterBack
wait-shown tfmWin 30
dump $WORK/won2.json
quit
EOS
has_part "$WORK/wall.json" btnRelife
no_part "$WORK/wallhit.json" uiMainOriginTip
has_part "$WORK/wall.json" btnHome2
texts "$WORK/wall.json" | grep -E '^txtCompleted=[1-9][0-9]?% built$' > /dev/null || fail "no built share on the dead panel"
[ "$(json_get "$WORK/revived.json" "['player']['reliveNum']")" = 99 ] || fail "the revive was not spent"
[ "$(lv "$WORK/revived.json" "['finished']")" = 0 ] || fail "the level did not go on"
has_part "$WORK/revived.json" uiGameing
has_text "$WORK/won2.json" "txtLevel=Level 2"
[ "$(json_get "$WORK/won2.json" "['userData']['nowLv']")" = 3 ] || fail "the revived win did not count"
echo "screens_core_loop: ok"
