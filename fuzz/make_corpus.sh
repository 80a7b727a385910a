#!/usr/bin/env bash
# Writes the committed seed corpus in fuzz/corpus/ with the project's own tools: models from the
# example sources (voxtool build), a fresh save's text (the game, then voxtool save decode), the
# generated tables and texts, remote settings with the built-in values, and small scripts.
# fuzz/make_corpus.sh [BUILD-FOLDER]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=fuzz/corpus
rm -rf "$out" && mkdir -p "$out"/{vox,save,tables,texts,remote,script,prefs,island}
for m in assets/models/examples/*.voxsrc; do
  "$build/voxtool" build "$m" -o "$out/vox/$(basename "$m" .voxsrc).vox" >/dev/null
done
home=$(mktemp -d) && trap 'rm -rf "$home"' EXIT
printf 'wait-loaded\nfocus-lost\nwait 0.1\nquit\n' > "$home/s.txt"
ALSOFT_DRIVERS=null "$build/voxpaint" --headless --home "$home" --data "$build/data" --script "$home/s.txt" >/dev/null 2>&1
"$build/voxtool" save decode "$home/ud.dat" > "$out/save/fresh.json"
for t in enemy level island box mission store skin; do cp "assets/xml/en/$t.xml" "$out/tables/$t.xml"; done
cp assets/Lang/en.xml "$out/texts/en.xml" && cp assets/Lang/zh.xml "$out/texts/zh.xml"
printf '{"adsRewardLevel_android":2,"lvupRewardNum_android":"100","sign_android":"0,100|0,50|1,1|2,1|3,1|0,100|9,1|0,200"}' \
  > "$out/remote/defaults.json"
printf 'wait-loaded 5\nwait 0.5\nframes 3\nexpect-log "x y"\nwait-level finished 0 2\n# note\nquit\n' > "$out/script/lines.txt"
printf '\xef\xbb\xbfmission 1\nfire-hold\nwait-player nowLv 2 30\npress uiGameingCenterBack\nrelease uiGameingCenterBack\n' \
  > "$out/script/play.txt"
printf '{\n "analyticsUrl": "http://127.0.0.1:9/collect",\n "ads.available": true,\n "ads.loadTime": 0.5,\n "ads.deviceId": "0c1d",\n "sign": "0,100|0,50",\n "adsRewardLevel": 2,\n "n": NaN,\n "big": 1e400,\n "list": [1, {"a": "}"}]\n}' \
  > "$out/prefs/hand_edited.json"
printf '{\n "ads.deviceId": "5f2c0e1a-0b7d-4c1e-8a9f-3d2e1c0b4a59",\n "adsRewardLevel": 2,\n "lvupRewardNum": 100,\n "analytics.backoffMax": 0.3,\n "ads.available": false\n}' > "$out/prefs/written.json"
printf '{"2":{"idx":2,"zone":0,"pos_x":8,"pos_y":0,"rot":1},"5":{"idx":3,"zone":0,"pos_x":4,"pos_y":4,"rot":0},"900":{"idx":2,"zone":0,"pos_x":1,"pos_y":1,"rot":3},"7":{"idx":1}}' \
  > "$out/island/records.json"
printf '"\xf4' > "$out/island/cut_utf8.json"  # a text cut inside a multi-byte character
du -sh "$out"
