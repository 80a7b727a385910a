#!/usr/bin/env bash
# The settings' language row opens the list of the ten languages, each in its own words, the
# current one marked; the close button leaves the language; a pick is saved in the preferences
# and the game comes back in it from the logo scene (and starts in it next time); picking the
# current one only closes the list.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml
export LANG=C LC_ALL=C LANGUAGE=
SRC="${VP_SOURCE_DIR:-$(dirname "$0")/../..}"

run_script pick <<EOS || fail "pick: $(tail -3 "$WORK/pick.err")"
wait-loaded 30
wait-hidden Logo 5
tap btnSetup
wait 0.5
tap-over btnLang
wait 0.5
dump $WORK/list.json
tap-over btnLangListClose
wait 0.5
dump $WORK/closed.json
tap-over btnLang
wait 0.5
tap-over lang_ja
wait 1
wait-loaded 30
wait-hidden Logo 5
dump $WORK/ja.json
quit
EOS
python3 - "$WORK" "$SRC/game/data/Languages.def" <<'PY' || fail "the language list"
import json, re, sys
w = sys.argv[1]
names = re.findall(r'^VP_LANG\("([^"]+)", "([^"]+)"\)', open(sys.argv[2], encoding="utf-8").read(), re.M)
assert len(names) == 10, names
d = lambda n: json.load(open("%s/%s.json" % (w, n)))
setup = lambda n: [s for s in d(n)["screens"] if s["name"] == "uiSetup"]
s = setup("list")[0]
rows = [t["text"] for t in s["texts"] if t["part"] == "txtLangRow"]
assert rows == [n for _, n in names], rows
# One mark, on the row of the language the game runs in.
parts = s["parts"]
assert parts.count("langMark") == 1 and parts[parts.index("langMark") - 1] == "lang_en", parts
assert d("list")["root"]["lang"] == "en"
c = setup("closed")
assert c and "langList" not in c[0]["parts"] and d("closed")["root"]["lang"] == "en", c
assert d("ja")["root"]["lang"] == "ja", d("ja")["root"]
PY
grep -q '"lang": *"ja"' "$WORK/home/prefs.json" || fail "the pick is not in the preferences: $(cat "$WORK/home/prefs.json")"

# The next start is in Japanese; the current language picked again only closes the list.
run_script again <<EOS || fail "again: $(tail -3 "$WORK/again.err")"
wait-loaded 30
wait-hidden Logo 5
tap btnSetup
wait 0.5
tap-over btnLang
wait 0.5
tap-over lang_ja
wait 1
dump $WORK/again.json
quit
EOS
python3 - "$WORK/again.json" <<'PY' || fail "the current language"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["root"]["lang"] == "ja", d["root"]
s = [s for s in d["screens"] if s["name"] == "uiSetup"]
assert s and "langList" not in s[0]["parts"], "the list stayed open"
PY
! grep -q "language: ja" "$WORK/again.err" "$WORK/again.out" || fail "picking the current language restarted the game"

# The device's back key (Escape, the phone's back key) closes the list, then the settings.
run_script keys <<EOS || fail "keys: $(tail -3 "$WORK/keys.err")"
wait-loaded 30
wait-hidden Logo 5
tap-over btnSetup
wait 0.5
tap-over btnLang
wait 0.5
key escape
wait 0.5
dump $WORK/key1.json
key back
wait 0.5
dump $WORK/key2.json
quit
EOS
python3 - "$WORK" <<'PY' || fail "the back key"
import json, sys
setup = lambda n: [s for s in json.load(open("%s/%s.json" % (sys.argv[1], n)))["screens"] if s["name"] == "uiSetup"]
s = setup("key1")
assert s and "langList" not in s[0]["parts"], "Escape left the language list open"
assert not setup("key2"), "the back key left the settings open"
PY
echo "language_list: ok"
