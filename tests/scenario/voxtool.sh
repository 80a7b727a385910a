#!/usr/bin/env bash
# voxtool builds every example model source into a VOX file that info reads back; a damaged
# file and a faulty source fail with their message.
set -u
. "$(dirname "$0")/lib.sh"
SRC="${VP_SOURCE_DIR:-$(dirname "$0")/../..}"

n=0
for m in "$SRC"/assets/models/examples/*.voxsrc; do
  name=$(basename "$m" .voxsrc)
  "$TOOL" build "$m" -o "$WORK/$name.vox" > "$WORK/$name.build" 2>&1 || fail "build $name: $(cat "$WORK/$name.build")"
  "$TOOL" info "$WORK/$name.vox" > "$WORK/$name.json" 2> "$WORK/$name.err" || fail "info $name: $(cat "$WORK/$name.err")"
  cubes=$(json_get "$WORK/$name.json" "['cubes']")
  [ "$cubes" -gt 0 ] || fail "$name has no cubes"
  [ "$(json_get "$WORK/$name.json" "['buildMeshes']")" = "[$((cubes * 24))]" ] || fail "$name build mesh size"
  [ "$(json_get "$WORK/$name.json" "['version']")" = 150 ] || fail "$name version"
  [ "$(json_get "$WORK/$name.json" "['display']['quads'] < d['display']['faceArea']")" = True ] || fail "$name not merged"
  grep -q "$cubes cubes" "$WORK/$name.build" || fail "$name build summary"
  n=$((n + 1))
done
[ "$n" -ge 3 ] || fail "expected at least 3 example models, found $n"

# A 2 x 1 x 2 model (game axes) from the language, with its build order and first colour.
cat > "$WORK/flat.voxsrc" <<'EOM'
size 2 1 2
color red #ff0000
box 0 0 0 1 0 1 red
EOM
"$TOOL" build "$WORK/flat.voxsrc" -o "$WORK/flat.vox" > /dev/null || fail "flat build"
"$TOOL" info "$WORK/flat.vox" > "$WORK/flat.json" || fail "flat info"
[ "$(json_get "$WORK/flat.json" "['buildOrder']")" = "[[0, 0, 1], [1, 0, 1], [1, 0, 0], [0, 0, 0]]" ] || fail "flat order"
[ "$(json_get "$WORK/flat.json" "['palette'][0]")" = "#ff0000ff" ] || fail "flat palette"
[ "$(json_get "$WORK/flat.json" "['display']")" = "{'meshes': [24], 'quads': 6, 'faceArea': 16}" ] || fail "flat display"

# Damaged file: the reader's log line on stderr, exit 1, nothing on stdout.
head -c 30 "$WORK/flat.vox" > "$WORK/cut.vox"
"$TOOL" info "$WORK/cut.vox" > "$WORK/cut.out" 2> "$WORK/cut.err" && fail "cut file accepted"
grep -q "\[MVImport\]" "$WORK/cut.err" || fail "no log line for a cut file: $(cat "$WORK/cut.err")"
[ ! -s "$WORK/cut.out" ] || fail "cut file printed output"

# A faulty source names its line and writes nothing.
printf 'size 4 4 4\nbox 0 0 0 1 1 1 blue\n' > "$WORK/bad.voxsrc"
"$TOOL" build "$WORK/bad.voxsrc" -o "$WORK/bad.vox" 2> "$WORK/bad.err" && fail "bad source accepted"
grep -q "bad.voxsrc:2: unknown colour 'blue'" "$WORK/bad.err" || fail "bad source message: $(cat "$WORK/bad.err")"
[ ! -e "$WORK/bad.vox" ] || fail "bad source wrote a file"
echo "voxtool: $n example models"
