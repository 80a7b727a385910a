#!/usr/bin/env bash
# A fresh start reaches the end of loading; a broken text table stops it with a message.
set -u
. "$(dirname "$0")/lib.sh"
need_data Lang/en.xml

run_script fresh <<EOS || fail "fresh start: $(cat "$WORK/fresh.err")"
wait-loaded 30
expect-log 存档文件不存在
dump $WORK/fresh.json
log $WORK/fresh.log
quit
EOS
[ "$(json_get "$WORK/fresh.json" "['root']['loadFinished']")" = True ] || fail "loading did not finish"
[ "$(json_get "$WORK/fresh.json" "['scene']")" = main ] || fail "not in the main scene"
grep -q "loading finished" "$WORK/fresh.log" || fail "no end-of-loading line"

# The system language picks the tables: a Taiwanese device the traditional ones, a Brazilian
# one Portuguese, a language the game lacks English. Each draws the lobby and the settings with
# its own font, which has every glyph they show.
for pick in zh_TW.UTF-8:zh-Hant zh-CN:zh pt-PT:pt-BR it-IT:en ja_JP.UTF-8:ja ko_KR.UTF-8:ko ru_RU:ru; do
  run_script lang --lang "${pick%%:*}" <<EOS || fail "${pick%%:*} start: $(cat "$WORK/lang.err")"
wait-loaded 30
wait 0.5
tap btnSetup
wait 0.5
dump $WORK/lang.json
log $WORK/lang.log
quit
EOS
  [ "$(json_get "$WORK/lang.json" "['root']['lang']")" = "${pick#*:}" ] || fail "${pick%%:*} did not choose ${pick#*:}"
  ! grep "the font has no glyph" "$WORK/lang.log" || fail "${pick#*:}: characters without a glyph in its font"
done

# A malformed text table stops loading; the run exits non-zero naming the file.
BAD="$WORK/baddata"
cp -r "$DATA" "$BAD"
printf '<root><t id="1" name="a"/><t id="1" name="b"/></root>' > "$BAD/Lang/en.xml"
"$GAME" --headless --home "$WORK/home2" --data "$BAD" --seconds 5 > "$WORK/bad.out" 2> "$WORK/bad.err"
rc=$?
[ $rc -ne 0 ] || fail "a broken text table did not fail the run"
grep -q "Lang/en.xml: duplicate id 1" "$WORK/bad.err" || fail "no message naming the table: $(cat "$WORK/bad.err")"

# A script error names its line.
run_script broken <<EOS
wait 0.1
frobnicate
EOS
[ $? -ne 0 ] || fail "a bad script command did not fail"
grep -q "script line 2 (frobnicate)" "$WORK/broken.err" || fail "script error does not name the line"
echo "startup: ok"
