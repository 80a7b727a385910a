#!/usr/bin/env bash
# Every language on a 9:16 phone (540 x 960) and a 3:4 tablet (1536 x 2048): one sweep of the
# screens (lobby, settings with and without larger text, the language list, store, skins, sign-in, free diamonds, gallery, a level's HUD, the
# three result panels and the chests), and in each every shown text fits its box, nothing covers
# anything and each screen speaks the language it was started in.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
LANGS=$(grep -oE '^VP_LANG\("[^"]+"' "${VP_SOURCE_DIR:-$HERE/../..}/game/data/Languages.def" | cut -d'"' -f2)

sweep() {  # sweep DIR SIZE LANG
  local d=$1
  mkdir -p "$d"
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
wait-hidden Logo 5
player-set diamond 250
player-set keynum 3
wait 1
dump $d/lobby.json
tap btnSetup
wait 0.5
dump $d/setup.json
tap btnLargeText
wait 0.2
dump $d/setup_large.json
tap btnLargeText
tap btnLang
wait 0.5
dump $d/langlist.json
tap btnLangListClose
wait 0.5
tap btnSetupClose
wait 0.5
tap btnStore
wait 0.8
dump $d/store.json
tap bClose
wait 0.5
tap btnSkin
wait 0.8
dump $d/skins.json
tap bClose
wait 0.5
tap btnSign
wait 0.8
dump $d/sign.json
tap btnSignClose
wait 0.5
tap btnFree
wait 1.2
dump $d/free.json
tap btnClose
wait 0.5
tap btnFavorite
wait 1.5
dump $d/gallery.json
tap btnReturn
wait 1
tap ImageBegin
wait 1.5
press uiGameingCenterBack
wait 2
dump $d/level.json
release uiGameingCenterBack
result-panel 2
wait 0.5
dump $d/dead.json
result-panel 1
wait 0.5
dump $d/timeup.json
result-panel 0
wait 1.5
dump $d/win.json
tap btnBox
wait 1.5
screenshot $d/chest.png
dump $d/chest.json
quit
SCRIPT
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$d/home" --data "$BUILD/data" --fixed-step \
    --size "$2" --lang "$3" --script "$d/s.txt" > "$d/out.txt" 2>&1 || { tail -5 "$d/out.txt"; echo "window run" > "$d/failed"; return; }
  local lay="$HERE/screens_layout.py" w=${2%x*} h=${2#*x}
  local ok=1
  python3 "$lay" "$w" "$h" "$d"/{lobby,level,dead,timeup,win}.json > "$d/layout.txt" 2>&1 || ok=0
  python3 "$lay" "$w" "$h" --screen=uiSetup "$d"/{setup,setup_large,langlist}.json >> "$d/layout.txt" 2>&1 || ok=0
  python3 "$lay" "$w" "$h" "$d"/{store,skins,free,gallery}.json >> "$d/layout.txt" 2>&1 || ok=0
  # The settings' row captions stand at one size, with Larger text too.
  python3 - "$d"/{setup,setup_large}.json >> "$d/layout.txt" 2>&1 <<'PY' || ok=0
import json, sys
rows = ("txtSound", "txtVibrate", "txtQuality", "txtFps", "txtLang", "txtLargeText", "txtWalls", "txtMotion")
for path in sys.argv[1:]:
    heights = {p["name"]: round(p["need"][1]) for p in json.load(open(path))["layout"] if p["name"] in rows}
    if len(heights) != len(rows) or max(heights.values()) - min(heights.values()) > 1:
        sys.exit(f"{path}: the settings' captions differ in size {heights}")
PY
  python3 "$lay" "$w" "$h" --screen=uiSign "$d/sign.json" >> "$d/layout.txt" 2>&1 || ok=0
  python3 "$lay" "$w" "$h" --screen=uiBox "$d/chest.json" >> "$d/layout.txt" 2>&1 || ok=0
  [ $ok = 1 ] || echo "layout" > "$d/failed"
}

# Two windows at a time keep the sweep of twenty short.
runs=()
for lang in $LANGS; do
  for size in 540x960 1536x2048; do runs+=("$lang:$size"); done
done
for ((i = 0; i < ${#runs[@]}; i += 2)); do
  pids=()
  for r in "${runs[@]:i:2}"; do
    sweep "$WORK/${r%%:*}_${r#*:}" "${r#*:}" "${r%%:*}" &
    pids+=($!)
  done
  wait "${pids[@]}"  # not the deadline's watcher
done
bad=0
for r in "${runs[@]}"; do
  d="$WORK/${r%%:*}_${r#*:}"
  if [ -f "$d/failed" ]; then
    echo "FAIL: ${r%%:*} ${r#*:}: $(cat "$d/failed")"; cat "$d/layout.txt" 2>/dev/null | head -20; bad=1
    continue
  fi
  # The lobby says "Level 1" in the language's own words.
  want=$(python3 -c "import re,sys; t=open(sys.argv[1],encoding='utf-8').read(); print(re.search(r'id=\"1104\" name=\"([^\"]*)\"', t).group(1).replace('{0}','1'))" "$BUILD/data/Lang/${r%%:*}.xml")
  python3 - "$d/lobby.json" "$want" <<'PY' || { echo "FAIL: ${r%%:*} ${r#*:}: lobby title is not \"$want\""; bad=1; }
import json, sys
texts = [t["text"] for s in json.load(open(sys.argv[1]))["screens"] for t in s["texts"] if t["part"] == "lvText"]
sys.exit(0 if sys.argv[2] in texts else 1)
PY
done
[ -n "${VP_KEEP_SHOTS:-}" ] && cp -r "$WORK" "$VP_KEEP_SHOTS"
[ $bad -eq 0 ] || exit 1
echo "languages layout: ok (${#runs[@]} sweeps)"
