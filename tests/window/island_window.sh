#!/usr/bin/env bash
# The island in a real window (Xvfb): screenshots far and near, with the candidate list open and
# with a model selected, in English and Chinese at 540 x 960 and 1536 x 2048; then a real
# one-finger drag, two-finger slide and pinch through the window's input move the camera as
# the island's gestures say.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
j() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval('d'+sys.argv[2]))" "$1" "$2"; }
run() {  # run NAME SIZE LANG [voxpaint args...] < script
  local n=$1 size=$2 lang=$3
  shift 3
  xvfb-run -a -s '-screen 0 1280x1024x24' "$GAME" --home "$WORK/home_$n" --data "$DATA" --size "$size" --lang "$lang" \
    --ads loadTime=0.2 --script "$WORK/$n.txt" "$@" > "$WORK/$n.out" 2> "$WORK/$n.err" || fail "$n: $(tail -3 "$WORK/$n.err")"
}
setup() {
  mkdir -p "$WORK/home_$1"
  printf 'wait-loaded\nisland-intro-seen\nplayer-set nowLv 5\nfocus-lost\nquit\n' > "$WORK/setup.txt"
  "$GAME" --headless --home "$WORK/home_$1" --data "$DATA" --script "$WORK/setup.txt" > /dev/null 2>&1 || fail "setup $1"
}

for shot in "540x960 en" "540x960 zh" "1536x2048 en" "1536x2048 zh"; do
  [ -n "${VP_ISLAND_GESTURES_ONLY:-}" ] && break
  set -- $shot
  name="shots_${1}_$2"
  setup "$name"
  cat > "$WORK/$name.txt" <<S
wait-loaded
island-intro-seen
tap btnIsland
island-wait
screenshot $WORK/$name.near.png
dump $WORK/$name.near.json
pinch 270 480 0.3
wait 1.2
screenshot $WORK/$name.far.png
tap btnCam
wait 1
tap btnAddModel
wait 1.5
screenshot $WORK/$name.list.png
tap candidate_1
wait 1.5
tap btnPlace
wait 1.2
island-tap-model 1
wait 1.2
screenshot $WORK/$name.selected.png
dump $WORK/$name.json
quit
S
  run "$name" "$1" "$2" --fixed-step
  w=${1%x*}; h=${1#*x}
  for s in near far list selected; do python3 "$HERE/pngcheck.py" "$WORK/$name.$s.png" "$w" "$h" >/dev/null || fail "$name $s"; done
  python3 "$HERE/screens_layout.py" "$w" "$h" "$WORK/$name.near.json" || fail "$name: layout"
  [ "$(j "$WORK/$name.json" "['island']['selected']")" = 1 ] || fail "$name: model not selected"
  [ -n "${VP_SHOTS_DIR:-}" ] && cp "$WORK"/$name.*.png "$VP_SHOTS_DIR"/
done

# Gestures through the window's input: a horizontal one-finger drag turns the island, a
# two-finger slide moves the view sideways, a pinch apart brings the camera nearer. On the real
# clock: the fingers move in real time and the idle island's frame rate is checked.
setup gestures
cat > "$WORK/gestures.txt" <<S
wait-loaded
island-intro-seen
tap btnIsland
island-wait
dump $WORK/g0.json
drag 120 600 420 600 0.5
wait 0.6
dump $WORK/g1.json
pan2 200 500 360 500 0.5
wait 0.6
dump $WORK/g2.json
pinch 270 480 1.8
wait 1
dump $WORK/g3.json
S
run gestures 540x960 en
yaw0=$(j "$WORK/g0.json" "['island']['camera']['yaw']"); yaw1=$(j "$WORK/g1.json" "['island']['camera']['yaw']")
python3 -c "import sys; a,b=float(sys.argv[1]),float(sys.argv[2]); d=(b-a+540)%360-180; sys.exit(0 if abs(d)>5 else 1)" "$yaw0" "$yaw1" \
  || fail "one-finger drag did not turn the island ($yaw0 -> $yaw1)"
[ "$(j "$WORK/g1.json" "['island']['frameRate']")" = 30 ] || fail "idle frame rate after the drag is not 30"
sx=$(j "$WORK/g2.json" "['island']['camera']['slide'][0]")
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < -0.5 else 1)" "$sx" || fail "two-finger slide did not move the view ($sx)"
z2=$(j "$WORK/g2.json" "['island']['camera']['zoom']"); z3=$(j "$WORK/g3.json" "['island']['camera']['zoom']")
python3 -c "import sys; sys.exit(0 if float(sys.argv[2]) > float(sys.argv[1]) + 1 else 1)" "$z2" "$z3" \
  || fail "pinch apart did not bring the camera nearer ($z2 -> $z3)"
echo "island window test passed"
