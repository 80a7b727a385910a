#!/usr/bin/env bash
# The AR button of a level shows the model, shrunk, over the camera picture; put keeps it there
# and return brings the game's own view back.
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
tap btnPut
wait 0.3
dump $WORK/put.json
tap btnReturn
wait 0.5
dump $WORK/back.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "ar view"
import json, sys
w = sys.argv[1]
ar, put, back = (json.load(open('%s/%s.json' % (w, n))) for n in ('ar', 'put', 'back'))
parts = lambda d: {p for s in d['screens'] for p in s['parts']} | {s['name'] for s in d['screens']}
assert ar['player']['isAR'] and {'uiVrMain', 'btnPut'} <= parts(ar), parts(ar)
assert 'btnPut' not in parts(put) and 'uiVrMain' in parts(put)
assert not back['player']['isAR'] and 'uiVrMain' not in parts(back)
assert back['player']['InGameing'], 'the level did not go on'
PY
echo "ar view: ok"
