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

# Every way out of a level taken from inside the AR view closes it: the lobby or the result card
# is never drawn in the AR room under its arrow and fire button. Mission 2 has walls to hit.
ways_out() {  # NAME, then the script lines from the AR view being put to the way out
  local name=$1; shift
  rm -rf "$WORK/home"
  { printf 'wait-loaded 30\nplayer-set nowLv 2\ntap ImageBegin\nwait 2.5\ntap-over btnArPlay\nwait 0.5\ntap-over btnPut\nwait 0.3\n'
    printf '%s\n' "$@"; printf 'wait 0.5\ndump %s/out_%s.json\nquit\n' "$WORK" "$name"; } | run_script "out_$name" \
    || fail "$name run: $(tail -3 "$WORK/out_$name.err")"
}
ways_out back "level-leave 4"
ways_out home_key "level-leave 3"
ways_out won level-clear-enemies "press 270 600" "wait-shown tfmWin 40" "release 270 600"
ways_out won_home level-clear-enemies "press 270 600" "wait-shown tfmWin 40" "release 270 600" "wait 3" "tap-over btnHome"
ways_out wall "wait 9" "press 270 600" "wait-level lastFailStat 2 40" "release 270 600" "wait-shown btnHome2 5"
ways_out wall_home "wait 9" "press 270 600" "wait-level lastFailStat 2 40" "release 270 600" "wait-shown btnHome2 5" "tap-over btnHome2"
python3 - "$WORK" <<'PY' || fail "ways out of AR"
import json, sys
w = sys.argv[1]
parts = lambda d: {p for s in d['screens'] for p in s['parts']} | {s['name'] for s in d['screens']}
bad = []
for name in ('back', 'home_key', 'won', 'won_home', 'wall', 'wall_home'):
    d = json.load(open('%s/out_%s.json' % (w, name)))
    if d['player']['isAR'] or {'uiVrMain', 'btnReturn', 'btnPut'} & parts(d):
        bad.append((name, d['player']['isAR'], sorted({'uiVrMain', 'btnReturn', 'btnPut'} & parts(d))))
assert not bad, ('AR still on after leaving the level', bad)
PY
echo "ar view: ok"
