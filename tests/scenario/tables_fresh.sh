#!/usr/bin/env bash
# The committed tables are a fresh run of the table generator on the committed content
# (tools/check_tables.sh); and the check catches, naming the file, a table edited by hand, the
# content changed without rerunning the generator, and a table missing.
set -u
. "$(dirname "$0")/lib.sh"
SRC=$(cd "${VP_SOURCE_DIR:-$(dirname "$0")/../..}" && pwd)
bash "$SRC/tools/check_tables.sh" "$SRC" || fail "the committed tables are not what the generator writes"

C="$WORK/src"
mkdir -p "$C/tools" "$C/game/data" "$C/assets"
cp -r "$SRC/tools/tables" "$SRC/tools/check_tables.sh" "$C/tools/"
cp "$SRC/game/data/Languages.def" "$C/game/data/"
cp -r "$SRC/assets/xml" "$SRC/assets/Lang" "$C/assets/"
check() { bash "$C/tools/check_tables.sh" "$C" > "$WORK/check.out" 2>&1; }
check || fail "the scratch copy does not pass: $(cat "$WORK/check.out")"

# planted CASE FILE-NAMED: the check fails and names the file.
planted() {
  check && fail "$1: the check passed"
  grep -qF "$2" "$WORK/check.out" || fail "$1: the check does not name $2: $(cat "$WORK/check.out")"
  rm -rf "$C/assets" "$C/tools/tables"
  cp -r "$SRC/tools/tables" "$C/tools/"
  mkdir -p "$C/assets" && cp -r "$SRC/assets/xml" "$SRC/assets/Lang" "$C/assets/"
  check || fail "$1: the restored copy does not pass"
}
sed -i '0,/ price="/s// price="1/' "$C/assets/xml/de/store.xml"
planted "hand edit" "assets/xml/de/store.xml differs"
sed -i 's/("icon_bomb", "FF6B5B", 60,/("icon_bomb", "FF6B5B", 61,/' "$C/tools/tables/content.py"
grep -q '"FF6B5B", 61,' "$C/tools/tables/content.py" || fail "the content fixture no longer applies"
planted "content changed" "assets/xml/en/store.xml differs"
rm "$C/assets/Lang/ko.xml"
planted "table missing" "assets/Lang/ko.xml is written by the generator but not committed"
echo "the tables check passes on the committed tables and names each planted change"
