#!/usr/bin/env bash
# A newly unlocked skill is introduced once: its panel holds the level (clock and rings) until
# closed, the skill menu slides in after it, and neither a second level nor a restart shows it again.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/store.xml

run_script first <<EOS || fail "first run: $(tail -3 "$WORK/first.err")"
wait-loaded 30
player-set nowLv 3
tap ImageBegin
wait-shown uiGuide 10
wait 0.5
dump $WORK/open1.json
wait 2
dump $WORK/open2.json
tap btnClose
wait 1.5
dump $WORK/closed.json
wait 1
dump $WORK/running.json
focus-lost
frames 2
quit
EOS
python3 - "$WORK" <<'PY' || fail "skill guide"
import json, sys
w = sys.argv[1]
o1, o2, c, r = (json.load(open('%s/%s.json' % (w, n))) for n in ('open1', 'open2', 'closed', 'running'))
shown = lambda d, name: any(name in s['parts'] or s['name'] == name for s in d['screens'])
assert shown(o1, 'uiGuide'), 'the guide did not open'
texts = {t['part']: t['text'] for s in o1['screens'] for t in s['texts']}
assert texts.get('tTitle') == 'Bomb' and texts.get('tButton') == 'Got it', texts
# The level stands still while the panel is open: clock and rings.
assert o1['level']['haveTime'] == o2['level']['haveTime'], (o1['level']['haveTime'], o2['level']['haveTime'])
y1, y2 = ([ring['yaw'] for ring in d['level']['rings']] for d in (o1, o2))
assert y1 == y2 and len(y1) == 2, (y1, y2)
assert o2['hud']['skillMeunStat'] != 1, 'the skill menu came in under the guide'
assert not shown(c, 'uiGuide'), 'the guide did not close'
assert r['level']['haveTime'] < c['level']['haveTime'], 'the clock did not resume'
assert [ring['yaw'] for ring in r['level']['rings']] != [ring['yaw'] for ring in c['level']['rings']], 'the rings did not resume'
assert r['hud']['skillMeunStat'] == -1 and 1 in r['hud']['skills'], r['hud']
assert r['userData']['szOpenSkillGuide'] == {'1': 1}, r['userData']['szOpenSkillGuide']
PY

# Restarted, the same mission does not introduce the skill again.
run_script again <<EOS || fail "second run: $(tail -3 "$WORK/again.err")"
wait-loaded 30
tap ImageBegin
wait 4
dump $WORK/again.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "skill guide after a restart"
import json, sys
d = json.load(open(sys.argv[1] + '/again.json'))
assert not any(s['name'] == 'uiGuide' or 'uiGuide' in s['parts'] for s in d['screens']), 'shown again'
assert d['hud']['skillMeunStat'] == -1 and 1 in d['hud']['skills'], d['hud']
PY
# Winning mission 2 earns the bomb: the win card stays in view with no gift pop-up over it, and
# mission 3, where the bomb can be used, introduces it once with its free uses.
rm -rf "$WORK/home"
run_script earned <<EOS || fail "earned run: $(tail -3 "$WORK/earned.err")"
wait-loaded 30
player-set nowLv 2
tap-over ImageBegin
wait 2
level-clear-enemies
press 270 600
wait-player nowLv 3 120
release 270 600
wait-shown btnBeginNext 30
wait 3
dump $WORK/earned_win.json
tap-over btnBeginNext
wait 2
tap-over ImageBegin
wait-shown uiGuide 10
dump $WORK/earned_next.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "the bomb announced once"
import json, sys
w = sys.argv[1]
win, nxt = (json.load(open('%s/%s.json' % (w, n))) for n in ('earned_win', 'earned_next'))
names = lambda d: {s['name'] for s in d['screens']} | {p for s in d['screens'] for p in s['parts']}
assert win['userData']['szSkillData'].get('1') == 3, win['userData']['szSkillData']
assert 'uiItemEffectCon' not in names(win) and 'tfmWin' in names(win), 'a gift pop-up over the win card'
texts = [t['text'] for s in nxt['screens'] for t in s['texts']]
assert 'New skill! Here are 3 free uses.' in texts and 'Bomb' in texts, texts
PY
echo "skill guide: ok"
