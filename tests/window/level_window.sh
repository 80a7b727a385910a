#!/usr/bin/env bash
# A level in the window: while fire is held the model's cubes appear in the middle of the
# screen, above the launcher: more of its colours there after a few more seconds. The sound
# effects of the way to the win panel reach the device, each counted by its clip.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ -f "$BUILD/data/xml/en/level.xml" ] || skip "no data folder"

cat > "$WORK/play.txt" <<SCRIPT
wait-loaded 30
mission 1
wait-level finished 0 10
fire-hold
wait 1.5
screenshot $WORK/before.png
wait 4
screenshot $WORK/after.png
wait-level lastFailStat 0 120
wait-shown btnBeginNext 20
wait 0.5
dump $WORK/won.json
quit
SCRIPT
timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' "$BUILD/voxpaint" --home "$WORK/home" --fixed-step \
  --data "$BUILD/data" --size 540x960 --script "$WORK/play.txt" > "$WORK/play.out" 2>&1 \
  || { tail -20 "$WORK/play.out"; echo "FAIL: voxpaint exited with $?"; exit 1; }

python3 - "$HERE" "$WORK/before.png" "$WORK/after.png" <<'PY'
import sys
# The PNG reader of pngcheck.py (which runs its own check when imported).
src = open(sys.argv[1] + "/pngcheck.py").read()
exec(src[:src.index("def main")])

def pixels(path):
    w, h, bpp, rows = read_png(path)
    return w, h, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])

w, h, before = pixels(sys.argv[2])
w2, h2, after = pixels(sys.argv[3])
assert (w, h) == (w2, h2), "screenshots differ in size"
# The middle band where the model stands, between the HUD's title and the launcher. Model
# colours (the first level is a rose) are saturated and darker than the light ground, and unlike
# the bluish platform and rings.
def model_pixels(px):
    n = 0
    for y in range(int(h * 0.25), int(h * 0.55), 2):
        for x in range(int(w * 0.3), int(w * 0.7), 2):
            c = px(x, y)
            n += max(c) < 200 and max(c) - min(c) > 60 and c[2] < max(c[0], c[1])
    return n
a, b = model_pixels(before), model_pixels(after)
if b < a + 20:
    sys.exit(f"FAIL: the model did not grow ({a} model pixels, then {b})")
print(f"level_window: ok ({a} model pixels, then {b})")
PY

python3 - "$WORK/won.json" <<'PY'
import json, sys
audio = json.load(open(sys.argv[1]))["audio"]
clips = audio.get("clips", {})
# A cube built is a "build" sound; the win and the panel popping in have their own.
want = {"build": 20, "win": 1, "UI_open": 1}
short = {k: clips.get(k, 0) for k, n in want.items() if clips.get(k, 0) < n}
if short or audio["errors"]:
    sys.exit(f"FAIL: sound effects missing {short} (audio {audio})")
print(f"level_window: sounds ok {clips}")
PY
