#!/usr/bin/env bash
# Taps on the lobby's tool bar strip, between and beside its icons (Gallery and Store with four
# icons, before the island button), never start a level; a tap on the open screen above still
# does. Window points are for the headless 1080 x 1920 screen, where the bar spans x 100-980
# over the bottom 200 pixels and its four icons stand 170 apart about the middle.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/mission.xml
for p in "540 1750" "540 1850" "150 1800" "960 1880"; do
  run_script bar <<EOS || fail "bar tap $p: $(tail -3 "$WORK/bar.err")"
wait-loaded 30
wait-hidden Logo 5
wait 1
tap $p
wait 0.5
dump $WORK/bar.json
quit
EOS
  [ "$(json_get "$WORK/bar.json" "['player']['InGameing']")" = False ] || fail "a tap at $p on the tool bar started a level"
done
run_script open <<EOS || fail "open tap: $(tail -3 "$WORK/open.err")"
wait-loaded 30
wait-hidden Logo 5
wait 1
tap 540 1000
wait 0.5
dump $WORK/open.json
quit
EOS
[ "$(json_get "$WORK/open.json" "['player']['InGameing']")" = True ] || fail "a tap on the open lobby did not start the level"
echo "lobby tool bar taps ok"
