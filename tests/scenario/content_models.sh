#!/usr/bin/env bash
# The model kit's sources compile to the cells it painted; chest prize models are built apart
# from the game's models, and level models stay within one build mesh.
set -u
. "$(dirname "$0")/lib.sh"
SRC="${VP_SOURCE_DIR:-$(dirname "$0")/../..}"
KIT="$SRC/assets/models"

# A solid 5x5x5 cube keeps only its 98 surface cubes; an off-centre cube keeps its place in
# the game's axes (x right, y up, z from the front) through source, compiler and file.
PYTHONDONTWRITEBYTECODE=1 python3 - "$KIT" "$WORK" <<'EOP' || fail "kit fixture"
import sys
sys.path.insert(0, sys.argv[1])
import voxgen, build_models
g = voxgen.Grid(5, 5, 5).box(0, 0, 0, 4, 4, 4, 'red').hollow()
assert g.count() == 98, g.count()
open(sys.argv[2] + '/solid.voxsrc', 'w').write(build_models.source_text('solid', 'test', g))
h = voxgen.Grid(3, 4, 5)
h.set(1, 2, 3, 'blue'); h.set(0, 0, 0, 'red')
open(sys.argv[2] + '/axes.voxsrc', 'w').write(build_models.source_text('axes', 'test', h))
EOP
"$TOOL" build "$WORK/solid.voxsrc" -o "$WORK/solid.vox" > /dev/null || fail "solid does not compile"
"$TOOL" info "$WORK/solid.vox" > "$WORK/solid.json" || fail "solid info"
[ "$(json_get "$WORK/solid.json" "['cubes']")" = 98 ] || fail "solid cube count"
"$TOOL" build "$WORK/axes.voxsrc" -o "$WORK/axes.vox" > /dev/null || fail "axes does not compile"
"$TOOL" info "$WORK/axes.vox" > "$WORK/axes.json" || fail "axes info"
[ "$(json_get "$WORK/axes.json" "['sizeX'], d['sizeY'], d['sizeZ']")" = "(3, 4, 5)" ] || fail "axes size"
[ "$(json_get "$WORK/axes.json" "['buildOrder']")" = "[[0, 0, 0], [1, 2, 3]]" ] || fail "axes order: $(json_get "$WORK/axes.json" "['buildOrder']")"
[ "$(json_get "$WORK/axes.json" "['palette'][1]")" = "#e8424aff" ] || fail "axes palette"

# Chest prize models are built apart from the game's models (the tables' own names are
# checked by `voxtool check`).
need_data vox/0.vox
for n in box_diamond_s box_diamond_m box_diamond_l box_bomb box_rapid box_freeze box_addtime \
         box_skin_pirate box_skin_ufo box_skin_crystal; do
  [ -f "$BUILD/boxdata/vox/$n.vox" ] || fail "no prize model $n"
  [ ! -f "$DATA/vox/$n.vox" ] || fail "prize model $n is among the game's models"
done

# Level models fit one build mesh.
awk -F'\t' '$1 == "level" && $3 > 2708 { print $2 " has " $3 " cubes" }' "$BUILD/model_counts.tsv" > "$WORK/big"
[ ! -s "$WORK/big" ] || fail "$(cat "$WORK/big")"
[ "$(awk -F'\t' '$1 == "level"' "$BUILD/model_counts.tsv" | wc -l)" -ge 60 ] || fail "fewer than 60 level models"
echo "content_models: ok"
