#!/usr/bin/env bash
# "My models": the real MagicaVoxel files (when ../shared has them) and a small scene of our own
# added through the game's own path, kept over a restart, played and won by the autoplay player;
# files that make no level refused with their reason while the record stays as it was; delete.
set -u
. "$(dirname "$0")/lib.sh"
SRC="${VP_SOURCE_DIR:-$(dirname "$0")/../..}"
SRC=$(cd "$SRC" && pwd)
need_data xml/en/level.xml

# Our own: a 40^3 box (halved to fit). Hostile: not VOX, cut short, empty, too far apart to fit,
# and broken copies of the fuzz corpus's seeds.
python3 - "$WORK" <<'EOP'
import struct, sys
w = sys.argv[1]
def chunk(cid, content=b'', children=b''):
    return cid + struct.pack('<ii', len(content), len(children)) + content + children
def model(sx, sy, sz, cells):
    return chunk(b'SIZE', struct.pack('<3i', sx, sy, sz)) + chunk(b'XYZI', struct.pack('<i', len(cells)) + b''.join(struct.pack('<4B', *c) for c in cells))
def vox(body): return b'VOX ' + struct.pack('<i', 150) + chunk(b'MAIN', b'', body)
def d(pairs): return struct.pack('<i', len(pairs)) + b''.join(struct.pack('<i', len(k)) + k.encode() + struct.pack('<i', len(v)) + v.encode() for k, v in pairs)
open(w + '/box.vox', 'wb').write(vox(model(40, 40, 40, [(x, y, z, 1 + (z >= 38)) for x in range(40) for y in range(40) for z in range(40)])))
open(w + '/photo.vox', 'wb').write(b'\x89PNG\r\n\x1a\n' + bytes(64))
open(w + '/cut.vox', 'wb').write(vox(model(4, 4, 4, [(1, 1, 1, 1)]))[:40])
open(w + '/empty.vox', 'wb').write(vox(model(4, 4, 4, [])))
trn = lambda i, c, t: chunk(b'nTRN', struct.pack('<i', i) + d([]) + struct.pack('<4i', c, -1, -1, 1) + d([('_t', t)]))
shp = lambda i, m: chunk(b'nSHP', struct.pack('<i', i) + d([]) + struct.pack('<2i', 1, m) + d([]))
apart = (model(1, 1, 1, [(0, 0, 0, 7)]) + model(1, 1, 1, [(0, 0, 0, 8)]) + trn(0, 1, '0 0 0')
         + chunk(b'nGRP', struct.pack('<i', 1) + d([]) + struct.pack('<3i', 2, 2, 4))
         + trn(2, 3, '0 0 0') + shp(3, 0) + trn(4, 5, '6000 0 0') + shp(5, 1))
open(w + '/apart.vox', 'wb').write(vox(apart))
EOP

# Hostile variants of the fuzz corpus's seeds.
mkdir -p "$WORK/hostile"
python3 - "$SRC/fuzz/corpus/vox" "$WORK/hostile" <<'EOP'
# Hostile variants of the fuzz seeds: cut short, a model size past the format, a voxel count
# past its chunk, a chunk that runs past its parent.
import glob, os, struct, sys
src, out = sys.argv[1], sys.argv[2]
for f in sorted(glob.glob(src + "/*.vox")):
    b = open(f, "rb").read()
    name = os.path.basename(f)[:-4]
    variants = {"cut": b[: len(b) // 2], "head": b[:24]}
    i = b.find(b"SIZE")
    if i > 0:
        variants["huge"] = b[: i + 12] + struct.pack("<3i", 4096, 4096, 4096) + b[i + 24:]
    i = b.find(b"XYZI")
    if i > 0:
        variants["count"] = b[: i + 12] + struct.pack("<i", 0x7FFFFFFF) + b[i + 16:]
    variants["child"] = b[:16] + struct.pack("<i", 0x7FFFFFF0) + b[20:]
    for k, v in variants.items():
        open("%s/%s_%s.vox" % (out, name, k), "wb").write(v)
EOP

SHARED="$SRC/../shared/testdata/vox"
[ -d "$SHARED" ] || SHARED="$SRC/../../shared/testdata/vox"
files=("$WORK/box.vox")
if [ -d "$SHARED" ]; then
  files+=("$SHARED"/*.vox)
  # The sanitizer build plays one real file: the release build plays them all.
  [ "${VP_SANITIZED:-0}" = 1 ] && files=("$WORK/box.vox" "$(ls "$SHARED"/*.vox | head -1)")
fi
{
  echo "wait-loaded"
  for f in "${files[@]}"; do echo "mymodels-add \"$f\""; done
  echo "dump $WORK/added.json"
  for f in photo cut empty apart; do echo "mymodels-add \"$WORK/$f.vox\""; done
  echo "mymodels-add \"$WORK/missing.vox\""
  for f in "$WORK"/hostile/*.vox; do echo "mymodels-add \"$f\""; done
  echo "dump $WORK/refused.json"
  echo "log $WORK/add.log"
  echo "quit"
} | run_script add || fail "add: $(tail -3 "$WORK/add.err")"
for want in "photo.vox: refused not-vox" "cut.vox: refused damaged" "empty.vox: refused empty" \
            "apart.vox: refused over-budget" "missing.vox: refused damaged"; do
  grep -q "$want" "$WORK/add.log" || fail "expected '$want': $(grep 'my model' "$WORK/add.log")"
done
for f in "$WORK"/hostile/*.vox; do
  want="refused damaged"
  case "$f" in *_huge.vox) want="refused over-limits" ;; esac
  grep -q "my model $f: $want" "$WORK/add.log" || fail "hostile $(basename "$f"): $(grep "my model $f" "$WORK/add.log")"
done
python3 - "$WORK/added.json" "$WORK/refused.json" "${#files[@]}" <<'PY' || fail "the record or the list changed on a refusal"
import json, sys
a, r, n = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), int(sys.argv[3])
assert a["myModels"]["count"] == n, a["myModels"]
assert a["myModels"] == r["myModels"], "list"
assert a["userData"] == r["userData"], "record"
box = a["myModels"]["models"][0]
assert box["name"] == "box" and box["factor"] == 2 and box["cubes"] == 2168, box
PY
LEVELS=$(python3 -c "import json,sys; print(','.join(str(m['level']) for m in json.load(open(sys.argv[1]))['myModels']['models']))" "$WORK/added.json")

# A new run finds them, and the autoplay player wins each one against its rings.
"$GAME" --headless --autoplay --levels "$LEVELS" --seed 1 --data "$DATA" --home "$WORK/home" \
  --report "$WORK/play.json" > "$WORK/play.out" 2>&1 || fail "autoplay: $(tail -3 "$WORK/play.out")"
python3 - "$WORK/play.json" "$WORK/added.json" <<'PY' || fail "a model was not won"
import json, sys
plays = json.load(open(sys.argv[1]))["missions"]
for m in json.load(open(sys.argv[2]))["myModels"]["models"]:
    p = [x for x in plays if x["levels"] == [m["level"]]]
    assert p, "level %d (%s) not played" % (m["level"], m["name"])
    assert p[0]["won"] and p[0]["built"] == m["cubes"], (m["name"], p[0])
PY

# Grades stay after a restart; a delete takes the model, its file and its result.
FIRST=${LEVELS%%,*}
run_script again <<EOS || fail "restart: $(tail -3 "$WORK/again.err")"
wait-loaded
dump $WORK/again.json
mymodels-delete $FIRST
dump $WORK/deleted.json
quit
EOS
python3 - "$WORK/again.json" "$WORK/deleted.json" "$FIRST" "${#files[@]}" <<'PY' || fail "restart or delete"
import json, sys
a, d, first, n = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), int(sys.argv[3]), int(sys.argv[4])
assert a["myModels"]["count"] == n, a["myModels"]
assert all(m["grade"] for m in a["myModels"]["models"]), "a won model has no grade after the restart"
assert d["myModels"]["count"] == n - 1 and all(m["level"] != first for m in d["myModels"]["models"])
PY
[ ! -e "$WORK/home/mymodels/1.vox" ] || fail "the deleted model's file is still there"
echo "my_models: levels $LEVELS"
