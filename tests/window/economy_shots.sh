#!/usr/bin/env bash
# The store, the skin screen (the skin in use and a diamond skin picked) and the free-diamond
# pop-up in a real window (Xvfb), opened from the lobby's tool bar, in English and Chinese on a
# 9:16 phone (540 x 960) and a 3:4 tablet (1536 x 2048), and in English on a 9:19.5 phone:
# every shown text fits its box and nothing covers anything; on the phone the skin preview
# shows the launcher and then the picked skin's model.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

shots() {  # shots NAME SIZE LANG
  local d="$WORK/$1"
  mkdir -p "$d"
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
player-set diamond 250
player-set nowLv 6
wait 0.5
tap btnStore
wait 0.5
screenshot $d/store.png
dump $d/store.json
tap bClose
wait 0.3
tap btnSkin
wait 0.8
screenshot $d/skin.png
dump $d/skin.json
tap 1
wait 0.6
screenshot $d/skin1.png
dump $d/skin1.json
tap bClose
wait 0.3
tap btnFree
wait 1.2
screenshot $d/free.png
dump $d/free.json
quit
SCRIPT
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$d/home" --data "$BUILD/data" --fixed-step \
    --size "$2" --lang "$3" --script "$d/s.txt" > "$d/out.txt" 2>&1 || { tail -5 "$d/out.txt"; fail "$1: window run"; }
  python3 "$HERE/screens_layout.py" "${2%x*}" "${2#*x}" "$d"/{store,skin,skin1,free}.json || fail "$1: layout"
}

for lang in en zh; do
  shots "phone_$lang" 540x960 "$lang"
  shots "tablet_$lang" 1536x2048 "$lang"
done
shots tall_en 540x1170 en

python3 - "$WORK" "$HERE" <<'PY'
import json, sys
exec(open(sys.argv[2] + "/pngcheck.py").read().split("def main")[0])
def load(path):
    w, h, bpp, rows = read_png(path)
    return [[tuple(r[x * bpp:x * bpp + 3]) for x in range(w)] for r in rows]
work = sys.argv[1]
errors = []
def check(ok, what):
    if not ok: errors.append(what)
def rect(dump, name):
    for p in json.load(open(dump))["layout"]:
        if p["name"] == name: return [int(v) for v in p["rect"]]
    return None
def count(img, r, pred):
    x0, y0, x1, y1 = r
    return sum(1 for y in range(max(0, y0), min(len(img), y1)) for x in range(max(0, x0), min(len(img[0]), x1)) if pred(img[y][x]))
yellow = lambda p: p[0] > 190 and p[1] > 140 and p[2] < 110
painted = lambda p: yellow(p) or (p[2] > 150 and p[0] < 120)  # the cannon's yellow and blue
for lang in ("en", "zh"):
    d = f"{work}/phone_{lang}"
    texts = {}
    for shot in ("store", "skin", "skin1", "free"):
        for s in json.load(open(f"{d}/{shot}.json"))["screens"]:
            for t in s["texts"]: texts[(shot, t["part"])] = t["text"]
    expect = {"en": {("store", "tTitle"): "Store", ("skin", "tTitle"): "Skins", ("skin", "tLuckDesc"): "In use", ("free", "txtAd"): "Watch"},
              "zh": {("store", "tTitle"): "商店", ("skin", "tTitle"): "皮肤", ("skin", "tLuckDesc"): "使用中", ("free", "txtAd"): "观看"}}[lang]
    for k, v in expect.items():
        check(texts.get(k) == v, f"{lang} {k}: {texts.get(k)!r}")
    # The 3-D preview between the title and the unlock text: the yellow and blue default
    # cannon, then the yellow duck.
    for shot, under in (("skin", "tLuckDesc"), ("skin1", "bBuyBut")):
        top, below = rect(f"{d}/{shot}.json", "tTitle"), rect(f"{d}/{shot}.json", under)
        check(top is not None and below is not None, f"{lang} {shot}: no title or {under}")
        if top and below:
            img = load(f"{d}/{shot}.png")
            n = count(img, [len(img[0]) // 4, top[3], 3 * len(img[0]) // 4, below[1]], painted)
            check(n > 1500, f"{lang} {shot}: no model in the preview ({n} painted pixels)")
if errors:
    print("\n".join(errors)); sys.exit(1)
print("economy shots ok")
PY
