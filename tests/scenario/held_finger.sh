#!/usr/bin/env bash
# A finger still down on the fire area when a level ends is lifted over the result panel: after
# a revive (its video watched) and after "Play again" on the win panel, the launcher waits for a
# fresh press instead of firing on by itself. All through the pointer path, at window points.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

# 1. Mission 2 (its revive plays a video): hold until a wall is hit, keep holding 3 s while the
# panel is up, lift over it, revive.
run_script revive <<EOS || fail "revive run: $(tail -3 "$WORK/revive.err")"
wait-loaded 30
player-set nowLv 2
tap ImageBegin
wait-shown uiGameing 5
wait 9
press 270 600
wait-level lastFailStat 2 40
wait 3
dump $WORK/held.json
release 270 600
wait-shown btnRelife 5
tap-over btnRelife
wait-level finished 0 15
dump $WORK/revived.json
wait 3
dump $WORK/still.json
press 270 600
wait 1.5
release 270 600
dump $WORK/fired.json
quit
EOS

# 2. Mission 1 held to the win and through the win panel, lifted over it, then "Play again".
rm -rf "$WORK/home"
run_script again <<EOS || fail "again run: $(tail -3 "$WORK/again.err")"
wait-loaded 30
tap ImageBegin
wait-shown uiGameing 5
press 270 600
wait-shown btnRetryPass 60
wait 1
dump $WORK/won.json
release 270 600
tap-over btnRetryPass
wait-level finished 0 15
dump $WORK/restarted.json
wait 3
dump $WORK/idle.json
press 270 600
wait 1.5
release 270 600
dump $WORK/refired.json
quit
EOS

# 3. The same through the script's own fire button and revive.
rm -rf "$WORK/home"
run_script scripted <<EOS || fail "scripted run: $(tail -3 "$WORK/scripted.err")"
wait-loaded 30
player-set nowLv 2
tap ImageBegin
wait-shown uiGameing 5
wait 9
fire-hold
wait-level lastFailStat 2 40
wait-shown btnRelife 5
revive
wait 0.1
dump $WORK/scripted0.json
wait 3
dump $WORK/scripted.json
quit
EOS

python3 - "$WORK" <<'PY' || fail "held finger"
import json, sys
w = sys.argv[1]
d = {n: json.load(open('%s/%s.json' % (w, n)))
     for n in ('held', 'revived', 'still', 'fired', 'won', 'restarted', 'idle', 'refired', 'scripted0', 'scripted')}
lv = lambda n: d[n]['level']
assert lv('held')['lastFailStat'] == 2 and 'tfmDead' in {p for s in d['held']['screens'] for p in s['parts']}, 'no wall panel'
assert d['revived']['player']['reliveNum'] == d['held']['player']['reliveNum'] - 1, 'the revive was not spent'
# No press since the revive: nothing fired, the level runs on, the revive not used up again.
for n in ('revived', 'still'):
    assert not lv(n)['backMouseDown'] and not d[n]['hud']['backMouseDown'], (n, 'the finger is still down')
assert lv('still')['finished'] == 0, ('the revived level ended again', lv('still')['lastFailStat'])
assert lv('still')['iNext'] == lv('revived')['iNext'], ('fired with no finger', lv('revived')['iNext'], lv('still')['iNext'])
assert lv('still')['bulletNowCount'] == 0, 'a bullet in flight with no finger'
assert d['still']['player']['reliveNum'] == d['revived']['player']['reliveNum']
# A new press paints again.
assert lv('fired')['iNext'] > lv('still')['iNext'], ('a fresh press did not fire', lv('still')['iNext'], lv('fired')['iNext'])

assert lv('won')['lastFailStat'] == 0, 'mission 1 was not won'
for n in ('restarted', 'idle'):
    assert not lv(n)['backMouseDown'] and not d[n]['hud']['backMouseDown'], (n, 'the finger is still down')
assert lv('idle')['finished'] == 0, ('the restarted level ended by itself', lv('idle')['lastFailStat'])
assert lv('idle')['iNext'] <= 0 and lv('idle')['bulletNowCount'] == 0, ('the restart fired by itself', lv('idle')['iNext'])
assert lv('refired')['iNext'] > 0, 'a press after the restart did not fire'

assert lv('scripted')['finished'] == 0 and lv('scripted')['iNext'] == lv('scripted0')['iNext'], \
    ('the scripted hold fired on after the revive', lv('scripted0')['iNext'], lv('scripted')['iNext'], lv('scripted')['finished'])
PY
echo "held finger: ok"
