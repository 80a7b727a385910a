#!/usr/bin/env bash
# voxtool import on a copy of the content sources: a scene of several models (one hidden, one
# turned) too big for a level, and the real MagicaVoxel files when ../shared has them, each
# become a level that the data check accepts and that the autoplay player wins. Bad input
# fails with one line and leaves the sources as they were.
set -u
. "$(dirname "$0")/lib.sh"
SRC="${VP_SOURCE_DIR:-$(dirname "$0")/../..}"
SRC=$(cd "$SRC" && pwd)
need_data xml/en/level.xml
[ -d "$BUILD/resources" ] || skip "resources not built"

COPY="$WORK/src"
mkdir -p "$COPY/tools"
cp -r "$SRC/assets" "$COPY/assets"
cp -r "$SRC/tools/tables" "$COPY/tools/tables"
mkdir -p "$COPY/game/data" && cp "$SRC/game/data/Languages.def" "$COPY/game/data/"
rm -rf "$COPY/tools/tables/__pycache__"
CONTENT="$COPY/tools/tables/content.py"

# The scene: a 40-cube box (its shell is 9,128 cubes) with a green top, a red bar turned a
# quarter on its top, and a blue box on a hidden layer; material, object and note chunks around.
python3 - "$WORK/scene.vox" "$WORK/plate.vox" <<'EOP'
import struct, sys
def chunk(cid, content=b'', children=b''):
    return cid + struct.pack('<ii', len(content), len(children)) + content + children
def s(t): return struct.pack('<i', len(t)) + t.encode()
def d(pairs): return struct.pack('<i', len(pairs)) + b''.join(s(k) + s(v) for k, v in pairs)
def model(sx, sy, sz, cells):
    xyzi = struct.pack('<i', len(cells)) + b''.join(struct.pack('<4B', *c) for c in cells)
    return chunk(b'SIZE', struct.pack('<3i', sx, sy, sz)) + chunk(b'XYZI', xyzi)
box = [(x, y, z, 20 if z >= 38 else 10) for x in range(40) for y in range(40) for z in range(40)]
bar = [(x, y, z, 30) for x in range(8) for y in range(2) for z in range(2)]
hidden = [(x, y, z, 40) for x in range(6) for y in range(6) for z in range(6)]
def trn(nid, child, layer, frame): return chunk(b'nTRN', struct.pack('<i', nid) + d([('_name', 'n%d' % nid)]) + struct.pack('<4i', child, -1, layer, 1) + d(frame))
def shp(nid, m): return chunk(b'nSHP', struct.pack('<i', nid) + d([]) + struct.pack('<2i', 1, m) + d([]))
nodes = (trn(0, 1, -1, []) + chunk(b'nGRP', struct.pack('<i', 1) + d([]) + struct.pack('<4i', 3, 2, 4, 6))
         + trn(2, 3, 0, []) + shp(3, 0)
         # x and y swapped (rotation bits 1): the bar's 8 cells run along the file's y
         + trn(4, 5, 0, [('_r', '1'), ('_t', '0 0 21')]) + shp(5, 1)
         + trn(6, 7, 1, [('_t', '60 0 0')]) + shp(7, 2))
layers = chunk(b'LAYR', struct.pack('<i', 0) + d([]) + struct.pack('<i', -1)) + \
         chunk(b'LAYR', struct.pack('<i', 1) + d([('_hidden', '1')]) + struct.pack('<i', -1))
palette = bytearray(1024)
for i, rgb in ((9, (200, 200, 200)), (19, (0, 200, 0)), (29, (220, 0, 0)), (39, (0, 0, 220))):
    palette[4 * i:4 * i + 4] = bytes(rgb + (255,))
extra = chunk(b'MATL', struct.pack('<i', 10) + d([('_type', '_glass')])) + chunk(b'rOBJ', d([('_type', '_bloom')])) + chunk(b'NOTE', struct.pack('<i', 0))
body = (chunk(b'PACK', struct.pack('<i', 3)) + model(40, 40, 40, box) + model(8, 2, 2, bar) + model(6, 6, 6, hidden)
        + nodes + layers + chunk(b'RGBA', bytes(palette)) + extra)
open(sys.argv[1], 'wb').write(b'VOX ' + struct.pack('<i', 200) + chunk(b'MAIN', b'', body))
# More colours than a layer has keys for, on the default palette.
plate = [(x, y, 0, 1 + x + 10 * y) for x in range(10) for y in range(12)]
open(sys.argv[2], 'wb').write(b'VOX ' + struct.pack('<i', 150) + chunk(b'MAIN', b'', model(10, 12, 1, plate)))
EOP

imp() { "$TOOL" import "$@" > "$WORK/imp.out" 2> "$WORK/imp.err"; }
imp "$WORK/scene.vox" --id test_tower --category 4 --name-en 'Tower "T\1"' --name-zh '测试塔' "$COPY/assets" ||
  fail "scene import: $(cat "$WORK/imp.err")"
grep -q "resampled 2:1" "$WORK/imp.out" || fail "the 9,128-cube shell was not halved: $(cat "$WORK/imp.out")"
IDS="test_tower"
level_of() { sed -n 's/.*: level \([0-9]*\),.*/\1/p' "$WORK/imp.out"; }
LEVELS="$(level_of)"
VOXSRC="$COPY/assets/models/imported/test_tower.voxsrc"
grep -q '^size 20 21 20$' "$VOXSRC" || fail "tower size: $(grep '^size' "$VOXSRC")"
grep -q '^color c20 #00c800 @20$' "$VOXSRC" || fail "the top's majority colour is lost"
grep -q '^color c30 #dc0000 @30$' "$VOXSRC" || fail "the turned bar is lost"
grep -q '@40' "$VOXSRC" && fail "the hidden layer's model was imported"
imp "$WORK/plate.vox" --id test_plate --category 7 --name-en Plate --name-zh 盘子 "$COPY/assets" ||
  fail "plate import: $(cat "$WORK/imp.err")"
IDS="$IDS test_plate"
LEVELS="$LEVELS $(level_of)"
[ "$(grep -c '^color ' "$COPY/assets/models/imported/test_plate.voxsrc")" = 120 ] || fail "plate colours"
row=$(grep 'id="20001"' "$COPY/assets/xml/en/level.xml")
echo "$row" | grep -q 'name="Tower &quot;T\\1&quot;" type="4"' || fail "English row: $row"
echo "$row" | grep -q 'scene="test_tower".*locklevel="1"' || fail "not a locked level: $row"
grep 'id="20001"' "$COPY/assets/xml/zh/level.xml" | grep -q 'name="测试塔"' || fail "Chinese row missing"

# The real files, when the shared test data is there (beside the repository, or beside the
# folder of worktrees). The sanitizer build takes the first one only: the release build plays
# them all, and importing and playing each one there is several times slower.
SHARED="$SRC/../shared/testdata/vox"
[ -d "$SHARED" ] || SHARED="$SRC/../../shared/testdata/vox"
cats=(1 6 4 5 1)
k=0
if [ -d "$SHARED" ]; then
  files=("$SHARED"/*.vox)
  [ "${VP_SANITIZED:-0}" = 1 ] && files=("${files[0]}")
  for f in "${files[@]}"; do
    id=$(basename "$f" .vox | tr 'A-Z-' 'a-z_')
    imp "$f" --id "imp_$id" --category "${cats[$((k % 5))]}" --name-en "$id" --name-zh "模型$k" "$COPY/assets" ||
      fail "import $f: $(cat "$WORK/imp.err")"
    IDS="$IDS imp_$id"
    LEVELS="$LEVELS $(level_of)"
    k=$((k + 1))
  done
fi

# The tables stay what the generator makes of the content file.
cp -r "$COPY/assets/xml" "$WORK/xml.before"
python3 "$COPY/tools/tables/make_tables.py" > /dev/null || fail "generator fails after the imports"
diff -r "$WORK/xml.before" "$COPY/assets/xml" > /dev/null || fail "tables differ from a fresh generator run"

# Bad input: one line naming the problem, exit 1 (2 for usage), sources untouched.
cp "$CONTENT" "$WORK/content.before"
printf 'VOX \x96\0\0\0BROKEN' > "$WORK/broken.vox"
printf 'PNG' > "$WORK/notvox.vox"
while IFS='|' read -r want args; do
  eval "set -- $args"
  "$TOOL" import "$@" > /dev/null 2> "$WORK/bad.err"
  rc=$?
  [ "$rc" = 1 ] || fail "rc $rc for: $args"
  [ "$(wc -l < "$WORK/bad.err")" = 1 ] && grep -q "$want" "$WORK/bad.err" || fail "for $args: $(cat "$WORK/bad.err")"
done <<EOC
broken.vox: no MAIN chunk after the header|"$WORK/broken.vox" --id x1 --category 1 --name-en A --name-zh B "$COPY/assets"
notvox.vox: not a MagicaVoxel file|"$WORK/notvox.vox" --id x1 --category 1 --name-en A --name-zh B "$COPY/assets"
is not a gallery category|"$WORK/scene.vox" --id x1 --category 10 --name-en A --name-zh B "$COPY/assets"
must be lower-case|"$WORK/scene.vox" --id ../x --category 1 --name-en A --name-zh B "$COPY/assets"
already imported|"$WORK/scene.vox" --id test_tower --category 1 --name-en A --name-zh B "$COPY/assets"
already a model of xml/en/level.xml|"$WORK/scene.vox" --id cat --category 1 --name-en A --name-zh B "$COPY/assets"
already a model of xml/en/island.xml|"$WORK/scene.vox" --id island_pond --category 1 --name-en A --name-zh B "$COPY/assets"
control character|"$WORK/scene.vox" --id x1 --category 1 --name-en "\$(printf 'a\nb')" --name-zh B "$COPY/assets"
not a content source folder|"$WORK/scene.vox" --id x1 --category 1 --name-en A --name-zh B "$WORK"
EOC
# Several locked levels in one category use up its anchors; the generator's refusal is undone.
for n in 1 2 3 4 5 6 7 8 9; do
  imp "$WORK/scene.vox" --id "many_$n" --category 8 --name-en "M$n" --name-zh "M$n" "$COPY/assets" || break
  cp "$CONTENT" "$WORK/content.before"
  IDS="$IDS many_$n"  # copies of the tower: built and checked, not played again
done
grep -q "no anchor level left" "$WORK/imp.err" || fail "category 8 never ran out of anchors: $(cat "$WORK/imp.err")"
cmp -s "$CONTENT" "$WORK/content.before" || fail "a refused import changed content.py"
[ ! -e "$COPY/assets/models/imported/many_$n.voxsrc" ] || fail "a refused import left its model source"
rm -rf "$WORK/xml.before" && cp -r "$COPY/assets/xml" "$WORK/xml.before"
python3 "$COPY/tools/tables/make_tables.py" > /dev/null || fail "generator fails after the refusal"
diff -r "$WORK/xml.before" "$COPY/assets/xml" > /dev/null || fail "the tables were not put back after the refusal"

# Build a data folder from the copy the way the build does, then check and play it.
OUT="$WORK/data"
cmake -DSRC="$COPY/assets" -DDATA="$OUT" -DRES="$WORK/res" -P "$SRC/cmake/CopyAssets.cmake" || fail "copy assets"
python3 "$COPY/assets/models/build_models.py" --sources "$WORK/model_sources" --voxtool "$TOOL" --vox "$OUT/vox" \
  --boxdata "$WORK/boxdata" > "$WORK/models.log" 2>&1 || fail "models: $(tail -3 "$WORK/models.log")"
"$TOOL" pictures "$OUT" "$OUT/pic" > "$WORK/pic.log" 2>&1 || fail "pictures: $(tail -3 "$WORK/pic.log")"
cp -r "$DATA/boxpic" "$OUT/boxpic"
for id in $IDS; do [ -s "$OUT/pic/$id.png" ] || fail "no gallery picture for $id"; done
"$TOOL" check "$OUT" --resources "$BUILD/resources" > "$WORK/check.out" || fail "check: $(head -5 "$WORK/check.out")"

# Each imported level, played by the autoplay player against its rings (no set-up help).
"$GAME" --headless --autoplay --levels "$(echo $LEVELS | tr ' ' ',')" --seed 1 --data "$OUT" --home "$WORK/home_play" \
  --report "$WORK/play.json" > "$WORK/play.out" 2>&1 || fail "autoplay: $(tail -3 "$WORK/play.out")"
for lv in $LEVELS; do
  cubes=$(sed -n "s/.*<level id=\"$lv\"[^>]*cubesum=\"\([0-9]*\)\".*/\1/p" "$OUT/xml/en/level.xml")
  python3 - "$WORK/play.json" "$lv" "$cubes" <<'PY' || fail "level $lv was not won by the autoplay player"
import json, sys
lv, cubes = int(sys.argv[2]), int(sys.argv[3])
plays = [m for m in json.load(open(sys.argv[1]))["missions"] if m["levels"] == [lv]]
assert plays, "level %d was not played" % lv
p = plays[0]
assert p["won"], p
assert p["built"] == p["cubes"] == cubes, (p, cubes)
PY
done
echo "vox_import: levels $LEVELS"
