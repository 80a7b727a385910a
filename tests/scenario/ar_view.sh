#!/usr/bin/env bash
# The AR button of a level shows the model, shrunk, over the camera picture, the level's clock
# waiting; put keeps it there and a finger on the screen fires again; return brings the game's own view back, and a return
# before put leaves the level firing too.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

run_script ar <<EOS || fail "ar run: $(tail -3 "$WORK/ar.err")"
wait-loaded 30
tap ImageBegin
wait 2.5
tap btnArPlay
wait 0.5
dump $WORK/ar.json
press 270 600
wait 1
release 270 600
dump $WORK/placing.json
tap btnPut
wait 0.3
dump $WORK/put.json
press 270 600
wait 1.5
release 270 600
dump $WORK/fired.json
tap btnReturn
wait 0.5
dump $WORK/back.json
quit
EOS
run_script ar2 <<EOS || fail "ar2 run: $(tail -3 "$WORK/ar2.err")"
wait-loaded 30
tap ImageBegin
wait 2.5
tap btnArPlay
wait 0.5
tap btnReturn
wait 0.5
press 270 600
wait 1.5
release 270 600
dump $WORK/back2.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "ar view"
import json, sys
w = sys.argv[1]
ar, placing, put, fired, back, back2 = (json.load(open('%s/%s.json' % (w, n)))
                                        for n in ('ar', 'placing', 'put', 'fired', 'back', 'back2'))
parts = lambda d: {p for s in d['screens'] for p in s['parts']} | {s['name'] for s in d['screens']}
assert ar['player']['isAR'] and {'uiVrMain', 'btnPut'} <= parts(ar), parts(ar)
assert 'btnPut' not in parts(put) and 'uiVrMain' in parts(put)
assert not back['player']['isAR'] and 'uiVrMain' not in parts(back)
assert back['player']['InGameing'], 'the level did not go on'
# Placing the model ignores the finger; once put, a press on the screen paints.
assert placing['level']['iNext'] == ar['level']['iNext'], 'fired while placing'
assert placing['level']['haveTime'] == ar['level']['haveTime'], ('the clock ran while placing', ar['level']['haveTime'], placing['level']['haveTime'])
assert fired['level']['haveTime'] < put['level']['haveTime'], 'the clock stood still after put'
assert fired['level']['iNext'] > put['level']['iNext'] + 5, ('no cubes after put', put['level']['iNext'], fired['level']['iNext'])
assert back2['level']['iNext'] > 5, 'a return before put left the level unable to fire'
PY
echo "ar view: ok"
