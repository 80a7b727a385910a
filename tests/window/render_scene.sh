#!/usr/bin/env bash
# The game window opens under Xvfb, draws the render test scene (a lit voxel model, no UI) and
# a script screenshot gives a PNG of the window's size with the model's colours in place.
set -euo pipefail
BUILD=${1:?build folder}
HERE=$(cd "$(dirname "$0")" && pwd)
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run missing"; exit 77; }
WORK=$(mktemp -d /tmp/vp_window.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export ALSOFT_DRIVERS=null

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
echo "PASS"
