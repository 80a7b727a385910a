#!/usr/bin/env bash
# The first island model, earned by winning mission 3, is presented ("New Island Model!" and the
# island tutorial) once, whichever way the player leaves the win: Next, the chests and their
# "No, thanks", HOME, or quitting the game on the win panel and starting it again. Through the
# real pointer path.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/island.xml

# The script lines that win mission 3 with KEYS keys and wait for the win panel.
win3() {
  printf 'wait-loaded 30\nwait-hidden Logo 5\nads-set autoPlay false\nplayer-set nowLv 3\nplayer-set keynum %s\n' "$1"
  printf 'tap-over ImageBegin\nwait-shown uiGuide 10\nwait 0.5\ntap-over btnClose\nwait 0.5\nlevel-clear-enemies\n'
  printf 'press 270 600\nwait-player nowLv 4 120\nrelease 270 600\nwait-shown %s 30\nwait 3\n' "$2"
}
# A later start presents it no more.
again() {
  printf 'wait-loaded 30\nwait-hidden Logo 5\nwait 1.5\ndump %s/%s_again.json\nquit\n' "$WORK" "$1" \
    | run_script "$1_again" || fail "$1 again run: $(tail -3 "$WORK/$1_again.err")"
}
path() {  # NAME, then the script lines from the game start
  local name=$1; shift
  rm -rf "$WORK/home"
  { printf '%s\n' "$@"; printf 'quit\n'; } | run_script "$name" || fail "$name run: $(tail -3 "$WORK/$name.err")"
}
path next "$(win3 0 btnBeginNext)" "tap-over btnBeginNext" "wait 1.5" "dump $WORK/next.json"; again next
path chests "$(win3 3 btnBox)" "box-seed 7" "tap-over btnBox" "wait-shown uiBox 5" "dump $WORK/chests_open.json" \
  "tap one_0" "tap one_1" "tap one_2" "wait-shown btnNo 8" "tap-over btnNo" "wait 1.5" "dump $WORK/chests.json"; again chests
path home "$(win3 0 btnHome)" "tap-over btnHome" "wait 1.5" "dump $WORK/home.json"; again home
# Quit on the win panel; the next start presents it in the lobby.
rm -rf "$WORK/home"
{ win3 0 btnBeginNext; printf 'quit\n'; } | run_script quit || fail "quit run: $(tail -3 "$WORK/quit.err")"
printf 'wait-loaded 30\nwait-hidden Logo 5\nwait 1.5\ndump %s/restart.json\nquit\n' "$WORK" \
  | run_script restart || fail "restart run: $(tail -3 "$WORK/restart.err")"
again restart

python3 - "$WORK" <<'PY' || fail "the first island model's pop-up"
import json, sys
w = sys.argv[1]
load = lambda n: json.load(open('%s/%s.json' % (w, n)))
parts = lambda d: {p for s in d['screens'] for p in s['parts']} | {s['name'] for s in d['screens']}
bad = []
assert 'uiBox' in parts(load('chests_open')) and 'uiIslandshow' not in parts(load('chests_open')), 'shown behind the chests'
for name in ('next', 'chests', 'home', 'restart'):
    d = load(name)
    if 'uiIslandshow' not in parts(d) or d['guide']['heroStep'] < 0:
        bad.append((name, 'not presented', d['guide']['heroStep']))
for name in ('next', 'chests', 'home', 'restart'):
    if 'uiIslandshow' in parts(load(name + '_again')):
        bad.append((name, 'presented twice'))
assert not bad, bad
PY
echo "island first model: ok"
