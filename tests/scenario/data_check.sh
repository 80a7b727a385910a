#!/usr/bin/env bash
# The built data folder passes `voxtool check`; a copy with planted faults is caught, each
# fault on its own line, with a failing exit code.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml

"$TOOL" check "$DATA" > "$WORK/good.out" 2>&1 || fail "check of the built data:
$(head -50 "$WORK/good.out")"

# Every text id the game's code asks for by number is one the check knows, with its arguments.
SRC="$(cd "$(dirname "$0")/../.." && pwd)"
"$TOOL" check --text-uses | cut -d' ' -f1 | sort -u > "$WORK/known.txt"
grep -rhoE 'GetLang\( *[0-9]+' "$SRC/game" "$SRC/app" | grep -oE '[0-9]+' | sort -u > "$WORK/used.txt"
unknown=$(comm -13 "$WORK/known.txt" "$WORK/used.txt" | tr '\n' ' ')
[ -z "$unknown" ] || fail "text ids used by the code but unknown to voxtool check: $unknown"
# The shared list of text ids says the same as the check.
awk -F' [|] ' '/^[0-9]+ [|]/ { n = ($2 == "none") ? 0 : gsub(/[{][0-9]+[}]/, "", $2); print $1, n }' \
  "$SRC/assets/Lang/TEXT_IDS.md" | sort > "$WORK/listed.txt"
"$TOOL" check --text-uses | sort > "$WORK/uses.txt"
diff "$WORK/listed.txt" "$WORK/uses.txt" > "$WORK/lists.diff" || fail "assets/Lang/TEXT_IDS.md and voxtool check disagree:
$(cat "$WORK/lists.diff")"

# A copy of the tables and texts; models and pictures stay where they are (linked).
BAD="$WORK/data"
mkdir -p "$BAD"
cp -r "$DATA/xml" "$DATA/Lang" "$BAD/"
for d in vox pic boxpic; do [ -d "$DATA/$d" ] && ln -s "$(cd "$DATA/$d" && pwd)" "$BAD/$d"; done
en="$BAD/xml/en"

# Enemy 2: speed pointing away from its position, a second group inside the first, and a
# third whose bonus slots would cover the first group's walls.
sed -i 's|<enemy id="2" [^>]*/>|<enemy id="2" name="bad" n1="10,20,1,0\|15,25,2,0\|28,30,3,0" speed1="-20.0,20.0" dis1="90.0,90.0" n2="0"/>|' "$en/enemy.xml"
# A chest prize that can never be drawn, a missing mission, a text with a placeholder its
# callers do not fill, and a text only one language has.
sed -i 's|<box id="1" \(.*\) rand="[0-9]*"|<box id="1" \1 rand="0"|' "$en/box.xml"
sed -i '/<mission id="99"/,/<\/mission>/d' "$en/mission.xml"
sed -i 's|<text id="1104" name="[^"]*"/>|<text id="1104" name="Level {1}"/>|' "$BAD/Lang/en.xml"
sed -i '/<text id="2608"/d' "$BAD/Lang/zh.xml"
sed -i 's|<text id="1506" name="[^"]*"/>|<text id="1506" name="pro Tag"/>|' "$BAD/Lang/de.xml"
sed -i '/<text id="1131"/d' "$BAD/Lang/ru.xml"
# A level whose model does not exist, and one whose cube count is not its model's.
sed -i '0,/scene="[a-z_]*"/s//scene="no_such_model"/' "$en/level.xml"
sed -i 's|\(<level id="2" [^>]*cubesum="\)[0-9]*"|\19999"|' "$en/level.xml"

"$TOOL" check "$BAD" --resources "$BUILD/resources" > "$WORK/bad.out" 2>&1
rc=$?
[ $rc -ne 0 ] || fail "planted faults passed the check"
expect() { grep -qF -- "$1" "$WORK/bad.out" || fail "no line with: $1
$(head -40 "$WORK/bad.out")"; }
expect "xml/en/enemy.xml: enemy 2 ring 1: group 2 starts before the previous group ends"
expect "xml/en/enemy.xml: enemy 2 ring 1: groups 2 and 3 are 3 slots apart"
expect "xml/en/enemy.xml: enemy 2 ring 1: position 1 lies ahead but its speed is not positive"
expect "xml/en/enemy.xml: enemy 2 ring 1: position 2 repeats the previous position"
expect "xml/en/box.xml: prize 1: weight must be positive"
expect "xml/en/mission.xml: mission 99 is missing"
expect "xml/en/level.xml: level 1: picture pic/no_such_model.png is missing"
expect "xml/en/level.xml: level 1: model vox/no_such_model.vox is missing"
expect "xml/en/level.xml: level 2: cubesum 9999 but model"
expect "Lang/en.xml: text 1104 uses {1} but its callers pass 1 argument"
expect "Lang/zh.xml: text 2608 is missing"
expect "Lang/zh.xml: text 2608 is only in English"
expect "Lang/de.xml: text 1506 \"pro Tag\" does not fill the placeholders of the English \"{0} a day\""
expect "Lang/ru.xml: text 1131 is missing"
expect "Lang/ru.xml: text 1131 is only in English"
# The Chinese tables were left whole: nothing is reported against them.
! grep -q "^xml/zh/" "$WORK/bad.out" || fail "faults reported in the untouched zh tables:
$(grep "^xml/zh/" "$WORK/bad.out" | head)"

# Hostile numbers, texts and models, each planted in a fresh copy: each is reported.
hostile() {  # hostile FILE SED-EXPRESSION EXPECTED-LINE [COMMAND-TAKING-THE-FILE]
  rm -rf "$BAD/xml" "$BAD/Lang" && cp -r "$DATA/xml" "$DATA/Lang" "$BAD/"
  sed -i "$2" "$BAD/$1"
  [ $# -lt 4 ] || eval "$4 \"$BAD/$1\""
  "$TOOL" check "$BAD" --resources "$BUILD/resources" > "$WORK/hostile.out" 2>&1 && fail "planted $1 fault passed: $2"
  grep -qF -- "$3" "$WORK/hostile.out" || fail "no line with: $3
$(head -20 "$WORK/hostile.out")"
}
hostile xml/en/enemy.xml '0,/speed1="[^"]*"/s//speed1="3e38,20.0"/' 'attribute "speed1" has 3e38, outside'
hostile xml/en/level.xml '0,/scale="[^"]*"/s//scale="1e12"/' 'attribute "scale" is out of range 0.001 to 10.0: "1e12"'
hostile xml/en/level.xml '0,/longtime="[^"]*"/s//longtime="2147483647"/' 'attribute "longtime" is out of range 1 to 3600'
hostile xml/zh/level.xml '0,/modelname="/s//modelname="\xc3\x28/' 'attribute "modelname" is not valid UTF-8'
hostile xml/en/mission.xml 's|<lv |<lvmany/><lv |' 'more than 10 <lv> entries' \
  "python3 -c \"import sys; p=sys.argv[1]; t=open(p).read(); open(p,'w').write(t.replace('<lvmany/>', '<lv levelid=\\\"1\\\" forward=\\\"0\\\"/>' * 10000, 1))\""
hostile Lang/en.xml 's|<text id="1103" name="[^"]*"/>|<text id="1103" name="{0,1000000000}"/>|' 'Lang/en.xml: text 1103: broken braces or placeholder in "{0,1000000000}"'
hostile Lang/zh.xml 's|<text id="1101" name="|<text id="1101" name="\xff|' 'Lang/zh.xml: text 1101: attribute "name" is not valid UTF-8'
# A launcher skin past the model budget (a level model past the level budget is refused the same way).
rm -rf "$BAD/xml" "$BAD/Lang" "$BAD/vox" && cp -r "$DATA/xml" "$DATA/Lang" "$BAD/" && cp -r "$DATA/vox" "$BAD/vox"
python3 - "$BAD/vox/skin_duck.vox" <<'PY'
import struct, sys
n = 26
vox = b"".join(struct.pack("4B", x, y, z, 1) for x in range(n) for y in range(n) for z in range(n))
size = b"SIZE" + struct.pack("<2i", 12, 0) + struct.pack("<3i", n, n, n)
xyzi = b"XYZI" + struct.pack("<3i", 4 + len(vox), 0, n ** 3) + vox
open(sys.argv[1], "wb").write(b"VOX " + struct.pack("<i", 150) + b"MAIN" + struct.pack("<2i", 0, len(size) + len(xyzi)) + size + xyzi)
PY
"$TOOL" check "$BAD" --resources "$BUILD/resources" > "$WORK/hostile.out" 2>&1 && fail "an oversized skin model passed"
grep -qF "model vox/skin_duck.vox cannot be read: [MVImport] Refused: model has 17576 cubes, more than 16384" "$WORK/hostile.out" ||
  fail "no line for the oversized skin:
$(head -20 "$WORK/hostile.out")"
rm -rf "$BAD/vox" && ln -s "$(cd "$DATA/vox" && pwd)" "$BAD/vox"
rm -rf "$BAD/xml" "$BAD/Lang" && cp -r "$DATA/xml" "$DATA/Lang" "$BAD/"

# A table the game's reader refuses stops the check at that table, as it stops loading.
echo '<root><level id="1"/></root>' > "$en/level.xml"
"$TOOL" check "$BAD" --resources "$BUILD/resources" > "$WORK/broken.out" 2>&1 && fail "a broken level table passed"
grep -q "^xml/en/level.xml" "$WORK/broken.out" || fail "no line names the broken level table:
$(head "$WORK/broken.out")"
exit 0
