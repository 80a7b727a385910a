#!/usr/bin/env bash
# The island tutorial from a fresh player's first island model: eight steps, each ended by its
# island event; out-of-order events and taps outside the spotlight change nothing, taps inside
# reach the target. A restart in the middle loses the tutorial (the saved step is dropped).
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/island.xml

run_script tutorial <<EOS || fail "tutorial run: $(tail -3 "$WORK/tutorial.err")"
wait-loaded 30
player-set nowLv 3
mission 3
wait-shown uiGuide 10
wait 0.5
tap btnClose
wait 0.5
level-clear-enemies
fire-hold
wait-player nowLv 4 120
fire-release
wait 6
tap btnBeginNext
wait 1.5
dump $WORK/s0.json
guide-event 3
dump $WORK/s0b.json
tap 100 300
wait 0.5
tap 100 300
wait 0.5
dump $WORK/s1.json
tap-over btnOk
wait 3
dump $WORK/s2.json
tap-over btnAddModel
wait 1.5
dump $WORK/s3.json
tap-over candidate_1
wait 2
dump $WORK/s4.json
tap-over btnPlace
wait 2
dump $WORK/s5.json
focus-lost
frames 2
tap-over btnGetDiamond
wait 1.5
dump $WORK/s6.json
tap-over btnGet
wait 0.5
dump $WORK/s6b.json
tap-over oBG
wait 1
dump $WORK/s7.json
tap-over btnCommReturn
wait 2
dump $WORK/done.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "tutorial steps"
import json, sys
w = sys.argv[1]
d = {n: json.load(open('%s/%s.json' % (w, n))) for n in ('s0', 's0b', 's1', 's2', 's3', 's4', 's5', 's6', 's6b', 's7', 'done')}
step = lambda n: d[n]['guide']['nowStep']
# Step 0: its text over the new-model pop-up, whose Place it button is lit and pointed at (no
# card shaded whole with nothing to tap); an event of a later step is ignored.
g0 = d['s0']['guide']
assert step('s0') == 0 and g0['text'] and g0['spotlight'] and not g0['front'] and g0['arrows'] == 1, g0
assert g0['target'], ('step 0 has no target', g0)
assert step('s0b') == 0
# A touch ends step 0; step 1's spotlight then blocks a tap elsewhere (still step 1).
assert step('s1') == 1 and d['s1']['guide']['spotlight'] and d['s1']['guide']['arrows'] == 1, d['s1']['guide']
for n, want in (('s2', 2), ('s3', 3), ('s4', 4), ('s5', 5), ('s6', 6), ('s7', 7)):
    assert step(n) == want, (n, d[n]['guide'])
    assert d[n]['userData']['guide'] == want, (n, d[n]['userData']['guide'])
assert d['s2']['island']['state'] is not None
# The pointing hand is whole on screen and touches its step's target; the welcome text leaves
# the new-model pop-up's title and close button uncovered.
def rect(dump, name, under=None):
    for p in dump['layout']:
        if p['name'] == name and (under is None or under in p['ancestors']):
            return p['rect']
    raise AssertionError('%s not laid out' % name)
overlap = lambda a, b: min(a[2], b[2]) > max(a[0], b[0]) and min(a[3], b[3]) > max(a[1], b[1])
for n in ('s0', 's1', 's2', 's3', 's4', 's5', 's6', 's7'):
    hand = d[n]['guide']['pointer']
    assert hand[0] >= 0 and hand[1] >= 0 and hand[2] <= 1080 and hand[3] <= 1920, (n, 'hand off screen', hand)
    aim = d[n]['guide']['target']
    assert aim and overlap(hand, aim), (n, 'hand misses its target', hand, aim)
box = rect(d['s0'], 'readmetext')
for part in ('txtTitle', 'btnClose'):
    assert not overlap(box, rect(d['s0'], part, 'uiIslandshow')), ('the welcome text covers', part)
# The collected diamonds' reward pop-up covers the screen: the last step (the return button)
# waits for it to close rather than spotlighting a button under it.
g = d['s6b']['guide']
assert any('oBG' in s['parts'] for s in d['s6b']['screens']), 'no reward pop-up after collecting'
assert not g['spotlight'] and g['arrows'] == 0 and not g['text'], ('a step opened under the reward pop-up', g)
# Finished: nothing shown, the record says none.
g = d['done']['guide']
assert g['nowStep'] == -1 and g['heroStep'] == -1 and not g['spotlight'] and not g['front'] and g['arrows'] == 0, g
assert d['done']['userData']['guide'] == -1
PY

# The save written in the middle (at step 5) does not resume after a restart.
run_script again <<EOS || fail "restart: $(tail -3 "$WORK/again.err")"
wait-loaded 30
wait 1
dump $WORK/again.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "tutorial after a restart"
import json, sys
d = json.load(open(sys.argv[1] + '/again.json'))
assert d['userData']['guide'] == -1 and d['guide']['heroStep'] == -1, (d['userData']['guide'], d['guide'])
PY
grep -q "所有引导结束" "$WORK/tutorial.err" "$WORK/tutorial.out" || fail "no end-of-tutorial log line"
echo "island tutorial: ok"
