#!/usr/bin/env bash
# Shared pop-ups in a real window (Xvfb): yes/no with two buttons and with only OK, floating
# messages in English and Chinese (the game in Chinese, whose font has both), item-gain with one
# and three entries; then script input by part name, its failure message, and the screens dump.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

cat > "$WORK/shots.txt" <<SCRIPT
wait 1
yesno "Buy skin" "Spend 300 diamonds on this launcher?" "Buy" "Later"
wait 0.5
screenshot $WORK/yesno2.png
tap 385 597
dump $WORK/closed0.json
yesno "Notice" "Not enough diamonds" "OK"
wait 0.5
screenshot $WORK/yesno1.png
dump $WORK/yesno1.json
tap bOkBut
dump $WORK/closed.json
msg "Not enough diamonds"
wait 0.4
screenshot $WORK/msg_en.png
wait 2
msg "钻石不足，快去领取吧"
wait 0.4
screenshot $WORK/msg_zh.png
wait 2
itemgain 0 zs +50
wait 0.3
screenshot $WORK/item1.png
itemgain 0 icon_bomb_1 +1 icon_rapid_2 +2 icon_freeze_3 +3
wait 0.3
screenshot $WORK/item3.png
tap oBG
wait 0.2
screenshot $WORK/item0.png
quit
SCRIPT

timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' "$GAME" --home "$WORK/home" --fixed-step --data "$DATA" \
  --lang zh --script "$WORK/shots.txt" > "$WORK/out.txt" 2> "$WORK/err.txt" || { cat "$WORK/err.txt" >&2; fail "window run"; }

# A missing part fails the script with the part's name and the line.
printf 'wait 1\ntap btnNoSuchPart\nquit\n' > "$WORK/missing.txt"
if "$GAME" --headless --home "$WORK/home2" --data "$DATA" --script "$WORK/missing.txt" > /dev/null 2> "$WORK/missing.err"; then
  fail "tapping a missing part did not fail the script"
fi
grep -q 'script line 2 (tap): no UI part "btnNoSuchPart"' "$WORK/missing.err" || { cat "$WORK/missing.err" >&2; fail "missing-part message"; }

python3 - "$WORK" <<'PY'
import json, struct, sys, zlib

work = sys.argv[1]

def load(name):
    raw = open(f"{work}/{name}", "rb").read()
    assert raw[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w = 8, b"", 0
    while pos < len(raw):
        n, kind = struct.unpack(">I4s", raw[pos:pos + 8])
        body = raw[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6)
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    data = zlib.decompress(idat)
    stride, rows, prev = w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = data[y * (stride + 1)], bytearray(data[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return rows

def near(p, c, tol=28):
    return all(abs(p[i] - c[i]) <= tol for i in range(3))

def pixels(img, box, pred):
    x0, y0, x1, y1 = box
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1) if pred(img[y][x])]

def centroid(pts):
    return sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)

def hexc(s):
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))

errors = []
def check(ok, what):
    if not ok: errors.append(what)

GREEN, GREY, WHITE = hexc("2FB67C"), hexc("8C97AA"), (255, 255, 255)
PANEL = (45, 300, 495, 660)  # the 900 x 720 body at half scale
BUTTONS = (45, 560, 495, 628)  # the button row

img = load("yesno2.png")
g, s = pixels(img, BUTTONS, lambda p: near(p, GREEN)), pixels(img, BUTTONS, lambda p: near(p, GREY))
check(len(g) > 5000 and len(s) > 5000, f"two buttons: green {len(g)} grey {len(s)}")
if g and s:
    check(abs(centroid(g)[0] - 372.5) < 8, f"OK at x=205: {centroid(g)}")
    check(abs(centroid(s)[0] - 167.5) < 8, f"no at x=-205: {centroid(s)}")
check(len(pixels(img, (60, 310, 480, 380), lambda p: near(p, WHITE, 6))) > 15000, "white panel")
title = pixels(img, (100, 320, 440, 370), lambda p: max(p) < 120)
check(len(title) > 300, f"title text drawn: {len(title)}")

img = load("yesno1.png")
g, s = pixels(img, BUTTONS, lambda p: near(p, GREEN)), pixels(img, BUTTONS, lambda p: near(p, GREY))
check(len(g) > 5000 and len(s) < 50, f"only OK: green {len(g)} grey {len(s)}")
if g: check(abs(centroid(g)[0] - 270) < 6, f"OK centred: {centroid(g)}")

d = json.load(open(f"{work}/yesno1.json"))
screens = {sc["name"]: sc for sc in d["screens"]}
check("uiYesno" in screens, "dump lists the pop-up")
if "uiYesno" in screens:
    texts = {t["part"]: t["text"] for t in screens["uiYesno"]["texts"]}
    check(texts.get("tText") == "Not enough diamonds", f"dump texts {texts}")
    check("bNoBut" not in screens["uiYesno"]["parts"], "hidden button not listed")
check("uiYesno" not in {sc["name"] for sc in json.load(open(f"{work}/closed0.json"))["screens"]}, "a tap on OK's pixels closed it")
check("uiYesno" not in {sc["name"] for sc in json.load(open(f"{work}/closed.json"))["screens"]}, "tap bOkBut closed it")

for name, minText in (("msg_en.png", 400), ("msg_zh.png", 400)):
    img = load(name)
    # away from the HUD the plate sits 160 units above the centre: y = 480 - 80
    plate = pixels(img, (140, 375, 400, 425), lambda p: max(p) < 110)
    text = pixels(img, (100, 375, 440, 425), lambda p: min(p) > 200)
    check(len(plate) > 3000, f"{name}: plate {len(plate)}")
    check(len(text) > minText, f"{name}: text {len(text)}")

def busy(img, box):
    # pictures and counts: bright or strongly coloured pixels (the backdrop and glow are neither)
    return len(pixels(img, box, lambda p: min(p) > 170 or max(p) - min(p) > 50))

img = load("item1.png")
check(busy(img, (235, 430, 305, 500)) > 700, "one item at the centre")
check(busy(img, (235, 335, 305, 395)) < 50, "nothing in the top slot with one item")
check(busy(img, (240, 525, 300, 560)) > 40, "its count")
img = load("item3.png")
for cx, cy in ((270, 365), (195, 490), (345, 490)):
    check(busy(img, (cx - 35, cy - 35, cx + 35, cy + 35)) > 300, f"item near {cx},{cy}")
check(busy(img, (250, 455, 290, 480)) < 30, "three items leave the middle free")
img = load("item0.png")
check(len(pixels(img, (150, 190, 390, 250), lambda p: near(p, hexc("FFD766"), 40))) < 20, "its message went with it")
check(sum(img[20][20]) > 300, "backdrop gone")

if errors:
    print("\n".join(errors)); sys.exit(1)
print("ui popups ok")
PY
