#!/usr/bin/env bash
# Every game model and chest prize model has its 512 x 512 RGBA picture, drawn on a
# transparent background, and the contact sheet script puts them all on one page.
set -u
. "$(dirname "$0")/lib.sh"
SRC="${VP_SOURCE_DIR:-$(dirname "$0")/../..}"
need_data pic/0.png

# "W H DEPTH COLOURTYPE" of each PNG named, one line each ("-" for a missing or broken file).
png_sizes() { python3 - "$@" <<'EOP'
import struct, sys
for f in sys.argv[1:]:
    try:
        b = open(f, 'rb').read(33)
        assert b[:8] == b'\x89PNG\r\n\x1a\n' and b[12:16] == b'IHDR'
        print(*struct.unpack('>IIBB', b[16:26]))
    except (OSError, AssertionError):
        print('-')
EOP
}
# Alpha at the corner and the most opaque pixel of the middle of a picture.
png_alpha() { python3 - "$1" <<'EOP'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat, w, h = 8, b'', 0, 0
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b'IHDR': w, h = struct.unpack('>II', body[:8])
    if kind == b'IDAT': idat += body
    pos += 12 + n
raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], (prev[i - 4] if i >= 4 else 0)
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
mid = max(rows[y][x * 4 + 3] for y in range(h // 3, 2 * h // 3, 8) for x in range(w // 3, 2 * w // 3, 8))
print(rows[0][3], mid)
EOP
}

models=("$DATA"/vox/*.vox) prizes=("$BUILD"/boxdata/vox/*.vox)
n=${#models[@]} m=${#prizes[@]}
[ "$n" -ge 100 ] || fail "only $n models"
[ "$m" -ge 10 ] || fail "only $m chest prize models"
pics=()
for v in "${models[@]}"; do pics+=("$DATA/pic/$(basename "$v" .vox).png"); done
for v in "${prizes[@]}"; do pics+=("$DATA/boxpic/$(basename "$v" .vox).png"); done
png_sizes "${pics[@]}" > "$WORK/sizes"
paste -d' ' <(printf '%s\n' "${pics[@]}") "$WORK/sizes" | grep -v ' 512 512 8 6$' > "$WORK/bad"
[ ! -s "$WORK/bad" ] || fail "pictures missing or not 512 x 512 RGBA: $(head -5 "$WORK/bad")"

# One picture decoded: a transparent corner, an opaque model in the middle.
[ "$(png_alpha "$DATA/pic/0.png")" = "0 255" ] || fail "pic/0.png: corner and middle alpha $(png_alpha "$DATA/pic/0.png")"

bash "$SRC/tools/contact_sheet.sh" "$DATA" "$WORK/sheet.png" > "$WORK/sheet.out" || fail "contact sheet: $(cat "$WORK/sheet.out")"
grep -q "$((n + m)) pictures" "$WORK/sheet.out" || fail "contact sheet count: $(cat "$WORK/sheet.out")"
[ "$(png_sizes "$WORK/sheet.png" | cut -d' ' -f3)" = 8 ] || fail "contact sheet is not a PNG"
echo "content_pictures: $n model and $m prize pictures"
