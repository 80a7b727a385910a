#!/usr/bin/env bash
# The chest, sign-in and settings screens in a real window (Xvfb), in English and Chinese, on a
# 9:16 phone (540 x 960), a 3:4 tablet (1536 x 2048) and, in English, a 9:19.5 phone (540 x 1170):
# the chests closed, three opened with the key offers, the no-thanks button, the set ended (after
# the island model it gave), the sign-in with a day taken and the settings. Every shown text fits its box and nothing covers anything; on the
# phone the pictures are checked for the chests and the screens' panels.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

shots() {  # shots NAME SIZE LANG
  local d="$WORK/$1"
  mkdir -p "$d"
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
wait-hidden Logo 5
player-set keynum 3
player-set diamond 250
box-seed 7
result-panel 0
wait 0.5
tap btnBox
wait 1
screenshot $d/box.png
dump $d/box.json
tap one_0
tap one_4
tap one_8
wait 1.5
screenshot $d/opened.png
dump $d/opened.json
wait 2
dump $d/nothanks.json
tap btnBuy
wait 0.3
tap bOkBut
wait 0.3
tap one_1
tap one_2
tap one_3
wait 1
tap btnBuy
wait 0.3
tap bOkBut
wait 0.3
tap one_5
tap one_6
tap one_7
wait 1.5
screenshot $d/island.png
wait-shown uiIslandshow 5
tap btnClose
wait 0.5
screenshot $d/done.png
dump $d/done.json
tap btnNext
wait 0.5
tap btnSign
wait 0.5
tap btnGet
wait 0.3
tap oBG
wait 0.3
screenshot $d/sign.png
dump $d/sign.json
tap btnSignClose
wait 0.3
tap btnSetup
wait 0.5
tap btnVibrateClose
wait 0.1
screenshot $d/setup.png
dump $d/setup.json
quit
SCRIPT
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$d/home" --data "$BUILD/data" --fixed-step \
    --size "$2" --lang "$3" --script "$d/s.txt" > "$d/out.txt" 2>&1 || { tail -5 "$d/out.txt"; fail "$1: window run"; }
  local lay="$HERE/screens_layout.py" w=${2%x*} h=${2#*x}
  python3 "$lay" "$w" "$h" --screen=uiBox "$d"/{box,opened,nothanks,done}.json || fail "$1: chest layout"
  python3 "$lay" "$w" "$h" --screen=uiSign "$d/sign.json" || fail "$1: sign-in layout"
  python3 "$lay" "$w" "$h" --screen=uiSetup "$d/setup.json" || fail "$1: settings layout"
  # The pop-ups over the lobby hide it: its gear and level title leave no ghost in the top band.
  python3 - "$HERE" "$d"/{sign,setup}.png <<'PY' || fail "$1: the lobby shows through a pop-up"
import sys
exec(open(sys.argv[1] + "/pngcheck.py").read().split("def main")[0])
for path in sys.argv[2:]:
    w, h, bpp, rows = read_png(path)
    band = [row[k] for row in rows[:int(h * 0.05)] for x in range(int(w * 0.9)) for k in (x * bpp, x * bpp + 1, x * bpp + 2)]
    lo = [min(band[k::3]) for k in range(3)]
    hi = [max(band[k::3]) for k in range(3)]
    if any(b - a > 2 for a, b in zip(lo, hi)):
        sys.exit(f"{path}: the backdrop's top band is not one colour ({lo} to {hi})")
PY
}

for lang in en zh; do
  shots "phone_$lang" 540x960 "$lang"
  shots "tablet_$lang" 1536x2048 "$lang"
done
shots tall_en 540x1170 en
[ -n "${VP_KEEP_SHOTS:-}" ] && cp -r "$WORK" "$VP_KEEP_SHOTS"
echo "reward screens: ok"
