#!/usr/bin/env bash
# Writes the committed seed corpus in fuzz/corpus/ with the project's own tools: models from the
# example sources (voxtool build), a fresh save's text (the game, then voxtool save decode), the
# generated tables and texts, remote settings with the built-in values, and small scripts.
# fuzz/make_corpus.sh [BUILD-FOLDER]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=fuzz/corpus
rm -rf "$out" && mkdir -p "$out"/{vox,save,tables,texts,remote,script}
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
du -sh "$out"
