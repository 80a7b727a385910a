#!/usr/bin/env bash
# The gallery after missions 1-7: it opens on the class of the newest model won, and a tab the
# player picks holds until a newer model is won; every class lists exactly its passed levels, latest first;
# the model view steps round its class and replays a level. A level-locked level is unlocked
# by a video, plays at once, and once won opens in the model view.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

# A saved record that has passed missions 1-7 (and, for the second home, every mission).
run_script fresh <<EOS || fail "fresh start: $(tail -3 "$WORK/fresh.err")"
wait-loaded 30
focus-lost
frames 2
quit
EOS
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/ud.json" || fail "no readable save"
python3 - "$DATA" "$WORK" <<'PY' || fail "cannot write the test records"
import json, sys, xml.etree.ElementTree as ET
data, work = sys.argv[1], sys.argv[2]
levels = {int(e.get('id')): e.attrib for e in ET.parse(data + '/xml/en/level.xml').getroot()}
missions = ET.parse(data + '/xml/en/mission.xml').getroot()
passed = [int(lv.get('levelid')) for m in missions if int(m.get('id')) <= 7 for lv in m]
d = json.load(open(work + '/ud.json'))
d['nowLv'] = 8
d['scoreDicts'] = {str(i): {"score": 1000 + i, "usetime": 30 + i, "isnew": 0, "locklevelbuy": 0} for i in passed}
json.dump(d, open(work + '/ud8.json', 'w'))
expect = {}
for i in passed:
    expect.setdefault(int(levels[i]['type']), []).append(i)
for t in expect:
    expect[t].sort(key=lambda i: -int(levels[i]['showid']))
json.dump(expect, open(work + '/expect.json', 'w'))
newest = max(passed, key=lambda i: int(levels[i]['showid']))
open(work + '/newest.txt', 'w').write(levels[newest]['type'])
# One mission more, whose model is of a class after the first class holding a model.
nine = [int(lv.get('levelid')) for m in missions if int(m.get('id')) == 8 for lv in m]
d9 = dict(d, nowLv=9, scoreDicts=dict(d['scoreDicts'], **{str(i): {"score": 900, "usetime": 40, "isnew": 1, "locklevelbuy": 0} for i in nine}))
json.dump(d9, open(work + '/ud9.json', 'w'))
open(work + '/newest9.txt', 'w').write(levels[nine[0]]['type'])
assert int(levels[nine[0]]['type']) != min(expect), "mission 8's model no longer tells the newest class from the first"
# The locked level with the fewest cubes.
locked = min((i for i, a in levels.items() if int(a['locklevel']) > 0), key=lambda i: int(levels[i]['cubesum']))
d['nowLv'] = 99
json.dump(d, open(work + '/ud99.json', 'w'))
open(work + '/locked.txt', 'w').write('%d %s' % (locked, levels[locked]['type']))
PY
"$TOOL" save encode "$WORK/ud8.json" "$WORK/home/ud.dat" || fail "encode"

# 1. Every class tab, then the model view of the class with two models.
{
  echo "wait-loaded 30"
  echo "tap btnFavorite"
  echo "wait 0.5"
  echo "dump $WORK/open.json"
  for k in 1 2 3 4 5 6 7 8 9; do
    echo "tap type_$k"
    echo "wait 0.3"
    echo "dump $WORK/tab$k.json"
  done
  echo "tap type_5"
  echo "wait 0.3"
  echo "tap tile_1"
  echo "wait 0.5"
  echo "dump $WORK/view1.json"
  echo "tap btnVoxShowNext"
  echo "wait 0.3"
  echo "dump $WORK/view2.json"
  echo "tap btnVoxShowPrevious"
  echo "wait 0.3"
  echo "tap btnVoxShowPrevious"
  echo "wait 0.3"
  echo "dump $WORK/view3.json"
  echo "tap btnVoxShowRetry"
  echo "wait-level finished 0 10"
  echo "dump $WORK/replay.json"
  echo "result-panel 1"
  echo "wait 0.5"
  echo "dump $WORK/replayfail.json"
  echo "quit"
} | run_script gallery || fail "gallery run: $(tail -3 "$WORK/gallery.err")"

python3 - "$WORK" <<'PY' || fail "gallery lists"
import json, sys
work = sys.argv[1]
expect = {int(k): v for k, v in json.load(open(work + '/expect.json')).items()}
for k in range(1, 10):
    g = json.load(open('%s/tab%d.json' % (work, k)))['UIFavorite']
    want = expect.get(k, [])
    assert g['tab'] == k, (k, g['tab'])
    assert g['order'] == want, ('class', k, g['order'], want)
    assert [t['idx'] for t in g['tiles']] == want, ('tiles', k, g['tiles'])
    assert all(t['picture'] and t['grade'] and not t['locked'] for t in g['tiles']), g['tiles']
    assert g['none'] == (not want), ('no-model text', k)
    tab = [t for t in g['tabs'] if t['type'] == k][0]
    assert tab['on'] and tab['now'] == len(want), tab
# It opens on the class of the newest model won.
first = int(open(work + '/newest.txt').read())
o = json.load(open(work + '/open.json'))['UIFavorite']
assert o['tab'] == first and [t['idx'] for t in o['tiles']] == expect[first], (o['tab'], first)
assert [t['type'] for t in o['tabs'] if t['on']] == [first], o['tabs']
v1, v2, v3 = (json.load(open('%s/view%d.json' % (work, i)))['UIFavorite'] for i in (1, 2, 3))
order = expect[5]
assert len(order) == 2, order
# The second tile, then next wraps from the last to the first, previous twice comes back.
assert v1['showIdx'] == order[1] and v1['view']['next'], v1
assert v2['showIdx'] == order[0], v2
assert v3['showIdx'] == order[0], v3
r = json.load(open(work + '/replay.json'))
assert r['player']['InGameing'] and r['level']['nowIdx'] == order[0], (r['player']['InGameing'], r['level']['nowIdx'])
assert not r['UIFavorite']['shown']
# The replayed level's fail panel names the level as the HUD does, not "Level 0".
f = json.load(open(work + '/replayfail.json'))
texts = {t['part']: t['text'] for s in f['screens'] for t in s['texts']}
assert texts.get('txtNowLevel') == r['hud']['title'] != 'Level 0', (texts.get('txtNowLevel'), r['hud']['title'])
PY

# One more model won: its class opens; a tab the player picks holds on the next opening.
mkdir -p "$WORK/home9"
"$TOOL" save encode "$WORK/ud9.json" "$WORK/home9/ud.dat" || fail "encode"
cat > "$WORK/reopen.txt" <<EOS || fail "reopen run: $(tail -3 "$WORK/reopen.err")"
wait-loaded 30
tap btnFavorite
wait 0.5
dump $WORK/reopen1.json
tap type_5
wait 0.3
tap btnReturn
wait 0.5
tap btnFavorite
wait 0.5
dump $WORK/reopen2.json
quit
EOS
"$GAME" --headless --home "$WORK/home9" --data "$DATA" --script "$WORK/reopen.txt" > "$WORK/reopen.out" 2> "$WORK/reopen.err" \
  || fail "reopen run: $(tail -3 "$WORK/reopen.err")"
python3 - "$WORK" <<'PY' || fail "the tab the gallery opens on"
import json, sys
work = sys.argv[1]
on = lambda n: [t['type'] for t in json.load(open('%s/%s.json' % (work, n)))['UIFavorite']['tabs'] if t['on']]
newest = int(open(work + '/newest9.txt').read())
assert on('reopen1') == [newest], on('reopen1')
assert on("reopen2") == [5], on("reopen2")
PY

# 2. A level-locked tile: the video unlocks it and the level starts; won, it can be viewed.
rm -rf "$WORK/home"
mkdir -p "$WORK/home"
"$TOOL" save encode "$WORK/ud99.json" "$WORK/home/ud.dat" || fail "encode"
read -r LOCKED LOCKED_TYPE < "$WORK/locked.txt"
run_script probe <<EOS || fail "probe run: $(tail -3 "$WORK/probe.err")"
wait-loaded 30
tap btnFavorite
wait 0.5
tap type_$LOCKED_TYPE
wait 0.3
dump $WORK/probe.json
quit
EOS
# The record that has just passed the mission listing the locked level: it is among the newest.
TILE=$(python3 - "$WORK" "$LOCKED" <<'PY'
import json, sys
work, locked = sys.argv[1], int(sys.argv[2])
g = json.load(open(work + '/probe.json'))['UIFavorite']
mission = [l['showlevel'] for l in g['levels'] if l['idx'] == locked][0]
d = json.load(open(work + '/ud99.json'))
d['nowLv'] = mission + 1
json.dump(d, open(work + '/udlocked.json', 'w'))
print(mission)
PY
) || fail "probe"
rm -rf "$WORK/home"
mkdir -p "$WORK/home"
"$TOOL" save encode "$WORK/udlocked.json" "$WORK/home/ud.dat" || fail "encode"
run_script probe2 <<EOS || fail "probe run: $(tail -3 "$WORK/probe2.err")"
wait-loaded 30
tap btnFavorite
wait 0.5
tap type_$LOCKED_TYPE
wait 0.3
dump $WORK/probe2.json
quit
EOS
TILE=$(json_get "$WORK/probe2.json" "['UIFavorite']['order'].index($LOCKED)") || fail "the locked level is not listed"
run_script locked --ads loadTime=0.2,videoLength=0.5,closeDelay=0.1 <<EOS || fail "locked run: $(tail -3 "$WORK/locked.err")"
wait-loaded 30
tap btnFavorite
wait 0.5
tap type_$LOCKED_TYPE
wait 0.3
dump $WORK/locked0.json
tap tile_$TILE
wait-level finished 0 15
dump $WORK/unlocked.json
level-clear-enemies
fire-hold
wait-level finished 1 120
fire-release
wait 6
tap btnHome
wait 2
tap btnFavorite
wait 0.5
tap type_$LOCKED_TYPE
wait 0.3
tap tile_$TILE
wait 0.5
dump $WORK/viewed.json
quit
EOS
python3 - "$WORK" "$LOCKED" <<'PY' || fail "locked level"
import json, sys
work = sys.argv[1]
g = json.load(open(work + '/locked0.json'))['UIFavorite']
first = [t for t in g['tiles'] if t['idx'] == int(sys.argv[2])][0]
assert first['locked'], g['tiles']
u = json.load(open(work + '/unlocked.json'))
assert u['level']['nowIdx'] == first['idx'] and u['player']['InGameing'], u['level']['nowIdx']
assert u['userData']['scoreDicts'][str(first['idx'])]['locklevelbuy'] == 1
v = json.load(open(work + '/viewed.json'))
assert v['userData']['scoreDicts'][str(first['idx'])]['score'] > 0, v['userData']['scoreDicts'][str(first['idx'])]
assert v['UIFavorite']['showIdx'] == first['idx'], v['UIFavorite']
PY
echo "gallery: ok"
