#!/usr/bin/env bash
# Names typed in "My models" in Chinese (simplified and traditional), Japanese and Korean: the
# common characters players type draw from the language's own font even when none of the game's
# texts uses them; a character outside it is logged once, however many frames draw it.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

python3 "$(dirname "$0")/../vox_box.py" "$WORK/box.vox" 6 6 4

# Each language's name: characters of its common set that the game's own texts do not use.
for case in "zh:骆驼蜗牛" "zh-Hant:駱駝蝸牛" "ja:亀と鯨ヲ" "ko:낙타와 곰"; do
  lang=${case%%:*}
  typed=${case#*:}
  rm -rf "$WORK/home"
  run_script "rename_$lang" --lang "$lang" <<EOS || fail "$lang: $(tail -3 "$WORK/rename_$lang.err")"
wait-loaded 30
wait-hidden Logo 5
mymodels-add "$WORK/box.vox"
tap btnFavorite
wait 0.5
tap-over type_10
wait 0.3
tap-over tile_0
wait 0.5
tap-over btnVoxShowRename
$(for i in $(seq 3); do echo "type-key backspace"; done)
type-text "$typed 𪚥"
wait 1
type-key enter
wait 1
dump $WORK/named_$lang.json
quit
EOS
  python3 - "$WORK/named_$lang.json" "$typed" "$WORK/rename_$lang.err" <<'PY' || fail "$lang: the typed name"
import json, sys
d = json.load(open(sys.argv[1]))
typed, log = sys.argv[2], open(sys.argv[3], encoding="utf-8", errors="replace").read()
assert d["myModels"]["models"][0]["name"].endswith(typed + " \U0002A6A5"), d["myModels"]["models"][0]["name"]
missing = [c for c in typed if not c.isspace() and "no glyph for U+%04X " % ord(c) in log]
assert not missing, "not in the font: " + "".join(missing)
n = log.count("no glyph for U+2A6A5 ")
assert n == 1, "a character outside the font logged %d times" % n
PY
done
echo "my_models_typed_cjk: ok"
