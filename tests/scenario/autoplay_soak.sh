#!/usr/bin/env bash
# The autoplay player through ten missions and two island round trips in one process: it wins
# the first missions through the screens, its report holds every mission and a sample after
# each, and no count of live objects, textures or meshes grows with the missions played.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/mission.xml
SRC=${VP_SOURCE_DIR:-$(dirname "$0")/../..}
"$GAME" --headless --autoplay --missions 1-10 --round-trips 2 --seed 3 --home "$WORK/home" --data "$DATA" \
  --report "$WORK/soak.json" > "$WORK/out.txt" 2>&1 || fail "autoplay exited $?: $(tail -2 "$WORK/out.txt")"
python3 - "$WORK/soak.json" <<'PY' || fail "report"
import json, sys
r = json.load(open(sys.argv[1]))
ms = r["missions"]
assert [m["mission"] for m in ms] == list(range(1, 11)), [m["mission"] for m in ms]
assert r["round_trips"] == 2, r["round_trips"]
# The first missions have slow walls or none: a 250 ms player wins them without help.
for m in ms[:3]:
    assert m["won"] and m["revives"] == 0 and m["grade"], m
    assert 0 < m["time_used"] < m["time_limit"], m
assert len(r["samples"]) == len(ms) + r["round_trips"], len(r["samples"])
assert all(s["rss_kb"] > 0 and s["objects"] > 0 and s["meshes"] > 0 for s in r["samples"]), r["samples"]
PY
python3 "$SRC/tools/soak_check.py" "$WORK/soak.json" 4 --counts-only || fail "live objects grow with the missions played"
# The same seed plays the same game.
"$GAME" --headless --autoplay --missions 1-2 --seed 3 --home "$WORK/home2" --data "$DATA" \
  --report "$WORK/again.json" > /dev/null 2>&1 || fail "second run"
python3 - "$WORK/soak.json" "$WORK/again.json" <<'PY' || fail "a seed does not reproduce its run"
import json, sys
a, b = (json.load(open(p))["missions"][:2] for p in sys.argv[1:])
assert a == b, (a, b)
PY
echo "autoplay soak: ok"
