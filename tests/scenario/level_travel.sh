#!/usr/bin/env bash
# A mission of two levels: after the first is won the launcher travels to the second platform
# (20 units behind it, facing along it) and the next level begins there.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/mission.xml

# The first mission of more than one level, and its levels.
read -r MISSION FIRST SECOND <<<"$(python3 - "$DATA/xml/en/mission.xml" <<'PY'
import re, sys
t = open(sys.argv[1], encoding="utf-8").read()
for m in re.finditer(r'<mission id="(\d+)"[^>]*>(.*?)</mission>', t, re.S):
    lv = re.findall(r'levelid="(\d+)"', m.group(2))
    if len(lv) > 1:
        print(m.group(1), lv[0], lv[1])
        break
PY
)"
[ -n "${SECOND:-}" ] || skip "no mission of two levels"

run_script travel <<EOS || fail "travel: $(tail -5 "$WORK/travel.err")"
wait-loaded 30
wait 1
dump $WORK/lobby.json
player-set nowLv $MISSION
mission $MISSION
wait-level finished 0 5
dump $WORK/first.json
level-clear-enemies
fire-hold
wait-level lastFailStat 0 90
fire-release
wait 4.5
dump $WORK/moving.json
wait-level finished 0 10
dump $WORK/second.json
result-panel 2
wait 1
tap btnHome2
wait 1
dump $WORK/home.json
quit
EOS
lv() { json_get "$1" "['level']$2"; }
# The line of fire shows in play only, on whichever platform the level stands.
for f in lobby:0 first:1 second:1 home:0; do
  [ "$(lv "$WORK/${f%%:*}.json" "['aimLines']")" = "${f#*:}" ] || fail "${f#*:} lines of fire wanted in ${f%%:*}"
done
[ "$(lv "$WORK/first.json" "['nowIdx']")" = "$FIRST" ] || fail "mission $MISSION did not begin with level $FIRST"
[ "$(lv "$WORK/moving.json" "['movestat']")" != 0 ] || fail "the launcher is not travelling after the win"
[ "$(lv "$WORK/moving.json" "['finishAni']")" = vs ] || fail "the finished model does not celebrate during the travel"
[ "$(lv "$WORK/second.json" "['finishAni']")" = off ] || fail "the celebration goes on in the next level"
[ "$(lv "$WORK/second.json" "['nowIdx']")" = "$SECOND" ] || fail "level $SECOND did not begin after the travel"
[ "$(lv "$WORK/second.json" "['movestat']")" = 0 ] || fail "still travelling"
python3 - "$WORK/second.json" <<'PY' || fail "the launcher is not 20 units behind the second platform"
import json, math, sys
d = json.load(open(sys.argv[1]))["level"]
m, l, f = d["modelPosition"], d["launcherPosition"], d["launcherForward"]
behind = [m[i] - 20 * f[i] for i in range(3)]
assert math.dist(behind, l) < 0.05, (m, l, f)
assert math.dist(m, [0, 0, 20]) > 1, "the model did not move to the second platform"
PY
echo "level_travel: ok"
