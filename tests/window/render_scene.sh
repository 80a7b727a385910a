#!/usr/bin/env bash
# The game window opens under Xvfb, draws the render test scene (a lit voxel model, no UI) and
# a script screenshot gives a PNG of the window's size with the model's colours in place; on the
# fixed-step clock too.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

run() {  # run NAME SIZE: the window at SIZE draws the scene and takes a screenshot
  cat > "$WORK/$1.txt" <<SCRIPT
load-render-test
wait 0.3
screenshot $WORK/$1.png
quit
SCRIPT
  timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' "$BUILD/voxpaint" --home "$WORK/home" --fixed-step \
    --data "$BUILD/data" --size "$2" --script "$WORK/$1.txt" > "$WORK/$1.out" 2>&1 \
    || { cat "$WORK/$1.out"; echo "FAIL: voxpaint exited with $?"; exit 1; }
  grep -q "screenshot $WORK/$1.png" "$WORK/$1.out" || { cat "$WORK/$1.out"; echo "FAIL: no screenshot"; exit 1; }
}

# Default portrait window: red, green and blue columns left to right on the sky.
run portrait 540x960
python3 "$HERE/pngcheck.py" "$WORK/portrait.png" 540 960 \
  0.21 0.5 r  0.5 0.5 g  0.79 0.5 b  0.5 0.1 sky  0.5 0.9 sky

# Another size: the picture follows the window.
run small 360x640
python3 "$HERE/pngcheck.py" "$WORK/small.png" 360 640 0.21 0.5 r 0.5 0.5 g 0.79 0.5 b
# On the fixed-step clock every frame is 1/60 s of game time whatever the real time took, even
# across screenshots (which take a real-time frame well over 1/60 s), and the picture is the
# same scene.
cat > "$WORK/fixed.txt" <<SCRIPT
load-render-test
dump $WORK/fixed_a.json
screenshot $WORK/fixed.png
screenshot $WORK/fixed2.png
frames 30
dump $WORK/fixed_b.json
quit
SCRIPT
timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' "$BUILD/voxpaint" --fixed-step --home "$WORK/home" \
  --data "$BUILD/data" --size 540x960 --script "$WORK/fixed.txt" > "$WORK/fixed.out" 2>&1 \
  || { cat "$WORK/fixed.out"; echo "FAIL: voxpaint --fixed-step exited with $?"; exit 1; }
python3 - "$WORK/fixed_a.json" "$WORK/fixed_b.json" <<'PY'
import json, sys
a, b = (json.load(open(f)) for f in sys.argv[1:3])
frames, seconds = b["frame"] - a["frame"], b["time"] - a["time"]
if frames < 30 or abs(seconds - frames / 60) > 1e-4:
    sys.exit(f"FAIL: fixed step: {frames} frames took {seconds:.6f} s of game time, not {frames / 60:.6f}")
PY
python3 "$HERE/pngcheck.py" "$WORK/fixed.png" 540 960 0.21 0.5 r 0.5 0.5 g 0.79 0.5 b 0.5 0.1 sky
echo "PASS"
