#!/usr/bin/env bash
# The gallery in a real window (Xvfb), in English and Chinese on a 9:16 phone and a 3:4 tablet:
# the class list with its tiles and the model view. Every text fits, nothing covers anything,
# the tiles show their model pictures and the view shows the model in the scene.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# A record that has passed missions 1-7.
mkdir -p "$WORK/fresh"
printf 'wait-loaded 30\nfocus-lost\nframes 2\nquit\n' > "$WORK/fresh.txt"
"$BUILD/voxpaint" --headless --home "$WORK/fresh" --data "$BUILD/data" --script "$WORK/fresh.txt" > /dev/null 2>&1 \
  || fail "fresh start"
"$BUILD/voxtool" save decode "$WORK/fresh/ud.dat" > "$WORK/ud.json" || fail "no readable save"
python3 - "$BUILD/data" "$WORK" <<'PY'
import json, sys, xml.etree.ElementTree as ET
data, work = sys.argv[1], sys.argv[2]
missions = ET.parse(data + '/xml/en/mission.xml').getroot()
passed = [int(lv.get('levelid')) for m in missions if int(m.get('id')) <= 7 for lv in m]
d = json.load(open(work + '/ud.json'))
d['nowLv'] = 8
d['scoreDicts'] = {str(i): {"score": 6000, "usetime": 40, "isnew": 0, "locklevelbuy": 0} for i in passed}
json.dump(d, open(work + '/ud8.json', 'w'))
PY

shots() {  # shots NAME SIZE LANG
  local d="$WORK/$1"
  mkdir -p "$d/home"
  "$BUILD/voxtool" save encode "$WORK/ud8.json" "$d/home/ud.dat" || fail "encode"
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
wait 1
tap btnFavorite
wait 1
tap type_5
wait 1.5
screenshot $d/list.png
dump $d/list.json
tap tile_0
wait 2
screenshot $d/view.png
dump $d/view.json
tap-over btnVoxShowClose
wait 1
mymodels-add $WORK/castle.vox
wait 2.5
tap-over tile_0
wait 2
tap-over btnVoxShowRename
$(for i in 1 2 3 4 5 6; do echo type-key backspace; done)
type-text "$4"
wait 0.3
screenshot $d/rename.png
dump $d/rename.json
quit
SCRIPT
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$d/home" --data "$BUILD/data" --fixed-step \
    --size "$2" --lang "$3" --script "$d/s.txt" > "$d/out.txt" 2>&1 || { tail -5 "$d/out.txt"; fail "$1: window run"; }
  python3 "$HERE/screens_layout.py" "${2%x*}" "${2#*x}" "$d"/{list,view,rename}.json || fail "$1: layout"
}

# A model of the player's own, renamed in its view with text typed as an IME commits it.
python3 "$HERE/../vox_box.py" "$WORK/castle.vox" 6 6 4
typed_en="Glass tower"; typed_zh="玻璃城堡"
for lang in en zh; do
  typed="typed_$lang"
  shots "phone_$lang" 540x960 "$lang" "${!typed}"
  shots "tablet_$lang" 1536x2048 "$lang" "${!typed}"
done

python3 - "$WORK" "$HERE" <<'PY'
import json, sys
exec(open(sys.argv[2] + "/pngcheck.py").read().split("def main")[0])
def load(path):
    w, h, bpp, rows = read_png(path)
    return [[tuple(r[x * bpp:x * bpp + 3]) for x in range(w)] for r in rows]
def rect(dump, name):
    for p in json.load(open(dump))["layout"]:
        if p["name"] == name: return [int(v) for v in p["rect"]]
    return None
work, errors = sys.argv[1], []
cream = lambda p: p[0] > 240 and p[1] > 240 and p[2] > 220
for run in ("phone_en", "phone_zh", "tablet_en", "tablet_zh"):
    d = f"{work}/{run}"
    g = json.load(open(f"{d}/list.json"))["UIFavorite"]
    if len(g["tiles"]) != 2 or not all(t["picture"] for t in g["tiles"]):
        errors.append(f"{run}: tiles {g['tiles']}")
    img = load(f"{d}/list.png")
    # The first tile's picture area is not the bare tile: the model is drawn in it.
    r = rect(f"{d}/list.json", "tile_0")
    if r:
        x0, y0, x1, y1 = r
        inner = [img[y][x] for y in range(y0 + (y1 - y0) // 5, y0 + (y1 - y0) * 3 // 5) for x in range(x0 + (x1 - x0) // 4, x1 - (x1 - x0) // 4)]
        if sum(1 for p in inner if not cream(p)) < 0.05 * len(inner):
            errors.append(f"{run}: no model picture in the first tile")
    else:
        errors.append(f"{run}: no tile_0 in the layout")
    r = json.load(open(f"{d}/rename.json"))["UIFavorite"].get("view", {})
    want = "Glass tower" if run.endswith("en") else "玻璃城堡"
    if r.get("field") != {"text": want, "focused": True}:
        errors.append(f"{run}: the name field is {r.get('field')}")
    v = json.load(open(f"{d}/view.json"))["UIFavorite"]
    if v["showIdx"] <= 0 or not v.get("view", {}).get("name"):
        errors.append(f"{run}: the model view did not open")
if errors:
    print("\n".join(errors)); sys.exit(1)
print("gallery shots ok")
PY
