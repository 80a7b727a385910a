#!/usr/bin/env bash
# "My models": a model not played yet opens with Play and no best score or time to show; once won
# it shows its best and time and offers Play again.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

python3 "$(dirname "$0")/../vox_box.py" "$WORK/tower.vox" 5 5 5

open_view='tap btnFavorite
wait 0.5
tap-over type_10
wait 0.3
tap-over tile_0
wait 0.5'
run_script fresh <<EOS || fail "fresh: $(tail -3 "$WORK/fresh.err")"
wait-loaded
mymodels-add "$WORK/tower.vox"
$open_view
dump $WORK/fresh.json
quit
EOS
LEVEL=$(json_get "$WORK/fresh.json" '["myModels"]["models"][0]["level"]')
"$GAME" --headless --autoplay --levels "$LEVEL" --seed 1 --data "$DATA" --home "$WORK/home" \
  --report "$WORK/play.json" > "$WORK/play.out" 2>&1 || fail "autoplay: $(tail -3 "$WORK/play.out")"
run_script won <<EOS || fail "won: $(tail -3 "$WORK/won.err")"
wait-loaded
$open_view
dump $WORK/won.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "the model view"
import json, sys
w = sys.argv[1]
shown = lambda n: [t["text"] for s in json.load(open("%s/%s.json" % (w, n)))["screens"] for t in s["texts"]]
f, won = shown("fresh"), shown("won")
assert "Play" in f and "Play again" not in f, f
assert not any(t.startswith("Best:") or t.startswith("Time:") for t in f), f
assert any(t.startswith("Cubes:") for t in f), f
assert "Play again" in won and "Play" not in won, won
assert any(t.startswith("Best:") and t != "Best: 0" for t in won) and any(t.startswith("Time:") for t in won), won
PY
echo "my models view: ok"
