#!/usr/bin/env bash
# The layer check: passes on this checkout, and on a small planted tree names every include
# against the layers (file and line) and nothing else.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
check=$src/tools/check_layers.sh
fail() { echo "FAIL: $*"; exit 1; }

"$check" "$src" || fail "the checkout has includes against the layers"

out=$("$check" "$src/tests/layers/fixture" 2>&1) && fail "the planted tree passed: $out"
echo "$out"
expected=(
  'engine/core/Base.h:3: includes "game/low/Low.h": engine/ never includes game/'
  'game/low/Low.h:4: includes "game/high/High.h": high/ (layer 2) is above low/ (layer 1)'
  'game/low/Low.h:5: includes "game/high/High.h": high/ (layer 2) is above low/ (layer 1)'
  'game/high/High.h:3: includes "app/Main.h": game/ never includes app/'
  'game/high/High.h:4: includes "game/odd/Odd.h": game/odd/ is not in'
  "game/odd/: not in game/README.md's order"
  'game/low/Angle.h:2: includes <game/high/High.h>: high/ (layer 2) is above low/ (layer 1)'
)
for e in "${expected[@]}"; do
  grep -qF "$e" <<<"$out" || fail "missing: $e"
done
n=$(grep -c ': includes ' <<<"$out")
[ "$n" = 6 ] || fail "expected 6 reports, got $n"
grep -qF 'game/low/Known.cpp' <<<"$out" && fail "a known include was reported"
grep -qF '"game/low/Gone.cpp game/high/High.h" is gone' <<<"$out" || fail "a stale known entry was not noted"

# Without the known list the known include is reported too.
out=$("$check" --known /dev/null "$src/tests/layers/fixture" 2>&1)
grep -qF 'game/low/Known.cpp:1: includes "game/high/High.h"' <<<"$out" || fail "the known list was not optional"
echo "check_layers_test: ok"
