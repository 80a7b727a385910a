#!/usr/bin/env bash
# "My models": renaming a model in its view through the pencil button and the field's keyboard
# (typed text of any script, backspace by character, Enter, Escape, the length limit); an empty
# name is refused and the old one stays; the name is kept over a restart.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

python3 "$(dirname "$0")/../vox_box.py" "$WORK/tiny castle.vox" 6 6 4

open_view='tap btnFavorite
wait 0.5
tap-over type_10
wait 0.3
tap-over tile_0
wait 0.5'
run_script rename <<EOS || fail "rename: $(tail -3 "$WORK/rename.err")"
wait-loaded
mymodels-add "$WORK/tiny castle.vox"
$open_view
tap-over btnVoxShowRename
dump $WORK/open.json
type-key backspace
type-key backspace
type-text "城堡 ß Ünïcödé"
dump $WORK/typed.json
type-key enter
dump $WORK/renamed.json
tap-over btnVoxShowRename
type-text " and a name far longer than any tile holds"
type-key enter
dump $WORK/long.json
tap-over btnVoxShowRename
type-text "zzz"
type-key escape
dump $WORK/escaped.json
tap-over btnVoxShowRename
type-text "yyy"
tap-over btnVoxShowClose
dump $WORK/closed.json
tap-over btnVoxShowRename
$(for i in $(seq 30); do echo "type-key backspace"; done)
type-text "  　 "
dump $WORK/blank.json
tap-over btnVoxShowRename
dump $WORK/refused.json
tap-over btnVoxShowClose
wait 0.3
dump $WORK/tiles.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "renaming"
import json, sys
w = sys.argv[1]
d = lambda n: json.load(open("%s/%s.json" % (w, n)))
view = lambda n: d(n)["UIFavorite"]["view"]
name = lambda n: d(n)["myModels"]["models"][0]["name"]
o = view("open")
assert o["renaming"] and o["field"] == {"text": "tiny castle", "focused": True}, o
assert view("typed")["field"]["text"] == "tiny cast城堡 ß Ünïcödé", view("typed")
want = "tiny cast城堡 ß Ünïcödé"
r = d("renamed")
assert not view("renamed")["renaming"] and view("renamed")["name"] == want and name("renamed") == want, r["UIFavorite"]["view"]
# 24 characters at most (code points, not bytes); the tile has the name too.
long = (want + " and a name far longer than any tile holds")[:24].rstrip()
assert name("long") == long and view("long")["name"] == long, (name("long"), long)
assert [t["name"] for t in d("tiles")["UIFavorite"]["tiles"]] == [long], d("tiles")["UIFavorite"]["tiles"]
# Escape and the close button leave the name; the view stays open after the close button.
for n in ("escaped", "closed"):
    assert name(n) == long and not view(n)["renaming"] and view(n)["name"] == long, (n, view(n))
# Only spaces: refused when confirmed by the button, the old name kept.
assert view("blank")["field"]["text"] == "  　 ", view("blank")
assert name("refused") == long and not view("refused")["renaming"] and view("refused")["name"] == long, view("refused")
PY
grep -q "renamed level 30001" "$WORK/rename.err" "$WORK/rename.out" || fail "no rename logged"
grep -rq "A model needs a name" "$WORK/refused.json" || fail "the empty name was not refused with a message"

# The name is in the private folder at once: a new run reads it.
run_script again <<EOS || fail "restart: $(tail -3 "$WORK/again.err")"
wait-loaded
$open_view
dump $WORK/again.json
quit
EOS
python3 - "$WORK/again.json" "$WORK/long.json" <<'PY' || fail "the name was not kept over a restart"
import json, sys
a, l = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
want = l["myModels"]["models"][0]["name"]
assert a["myModels"]["models"][0]["name"] == want and a["UIFavorite"]["view"]["name"] == want, a["UIFavorite"]["view"]
PY
echo "my_models_rename: ok"
