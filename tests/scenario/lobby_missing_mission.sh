#!/usr/bin/env bash
# Tap to start when the player's mission has no row in the mission table (a damaged or older
# data folder): the lobby stays open and answers the next tap, never a screen with no lobby and
# no level.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/mission.xml
cp -r "$DATA" "$WORK/data"
python3 - "$WORK/data/xml/en/mission.xml" <<'EOF'
import re, sys
p = sys.argv[1]
t = open(p, encoding="utf-8").read()
t, n = re.subn(r'\s*<mission id="1"[^>]*>.*?</mission>', "", t, count=1, flags=re.S)
assert n == 1, "no mission 1"
open(p, "w", encoding="utf-8").write(t)
EOF
run_script lobby --data "$WORK/data" <<EOS || fail "lobby: $(tail -3 "$WORK/lobby.err")"
wait-loaded 30
tap-over ImageBegin
wait 1
dump $WORK/after.json
tap-over ImageBegin
wait 0.5
quit
EOS
grep -q "mission 1 has no levels" "$WORK/lobby.err" || fail "the missing mission was not logged"
[ "$(json_get "$WORK/after.json" "['player']['InGameing']")" = False ] || fail "a level began with no mission"
[ "$(json_get "$WORK/after.json" "['hud']['toolStat']")" != 0 ] || fail "the lobby's tool bar slid out"
echo "lobby missing mission ok"
