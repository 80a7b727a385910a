#!/usr/bin/env bash
# The screens in a real window (Xvfb), in English and Chinese, on a 9:16 phone (540 x 960) and a
# 3:4 tablet (1536 x 2048), and in English on a 9:19.5 phone (540 x 1170): the lobby, a level in
# play with its HUD, the dead panel and the win panel, a yes/no pop-up and an item gain over it;
# and a level with all four skills (with charges, and on the phone at level 15 with none left, their
# prices showing). The layout check holds in every state (screens_layout.py); on the
# phone the pictures are checked for the lobby's title, the HUD's time and the panels' buttons.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

shots() {  # shots NAME SIZE LANG
  local d="$WORK/$1"
  mkdir -p "$d"
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
wait 1.5
screenshot $d/lobby.png
dump $d/lobby.json
tap ImageBegin
wait 1.5
press uiGameingCenterBack
wait 2.5
screenshot $d/level.png
dump $d/level.json
msg "Close call! +100"
msg "Close call! +200"
msg "Close call! +300"
msg "Close call! +400"
msg "Close call! +500"
msg "Close call! +600"
msg "Close call! +700"
msg "Close call! +800"
msg "Close call! +900"
msg "Close call! +1000"
frames 3
dump $d/toasts.json
wait 1.3
dump $d/toasts2.json
release uiGameingCenterBack
result-panel 2
wait 0.5
screenshot $d/dead.png
dump $d/dead.json
aim-line off
frames 2
screenshot $d/dead_noaim.png
aim-line on
result-panel 1
wait 0.5
screenshot $d/timeup.png
dump $d/timeup.json
aim-line off
frames 2
screenshot $d/timeup_noaim.png
aim-line on
result-panel 0
wait 1.5
screenshot $d/win.png
dump $d/win.json
aim-line off
frames 2
screenshot $d/win_noaim.png
aim-line on
yesno Store "Not enough diamonds" OK Cancel
wait 0.6
dump $d/yesno.json
tap bOkBut
wait 0.5
itemgain 0 zs +50
wait 0.8
dump $d/itemgain.json
quit
SCRIPT
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$d/home" --data "$BUILD/data" --fixed-step \
    --size "$2" --lang "$3" --script "$d/s.txt" > "$d/out.txt" 2>&1 || { tail -5 "$d/out.txt"; fail "$1: window run"; }
  python3 "$HERE/screens_layout.py" "${2%x*}" "${2#*x}" "$d"/{lobby,level,toasts,toasts2,dead,timeup,win,yesno,itemgain}.json || fail "$1: layout"
  python3 "$HERE/panel_backdrop.py" "$d" || fail "$1: result panels"
}

for lang in en zh; do
  shots "phone_$lang" 540x960 "$lang"
  shots "tablet_$lang" 1536x2048 "$lang"
done
shots tall_en 540x1170 en

# A level with all four skills beside the HUD, the score written (four digits, the walls taken
# away so the hold lasts): on the tall phone, on the 9:16 phone with Larger text and on the
# tablet in Chinese. The score must be in the dump: an empty score has no box to overlap with.
skills() {  # skills NAME SIZE LANG [PREFS]
  local d="$WORK/$1"
  mkdir -p "$d/home"
  [ -z "${4:-}" ] || echo "$4" > "$d/home/prefs.json"
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
player-set nowLv 13
tap ImageBegin
wait 2.5
level-clear-enemies
press uiGameingCenterBack
wait 3
screenshot $d/level.png
dump $d/level.json
quit
SCRIPT
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$d/home" --data "$BUILD/data" --fixed-step \
    --size "$2" --lang "$3" --script "$d/s.txt" > "$d/out.txt" 2>&1 || { tail -5 "$d/out.txt"; fail "$1: window run"; }
  python3 "$HERE/screens_layout.py" "${2%x*}" "${2#*x}" "$d/level.json" || fail "$1: layout"
  python3 - "$d/level.json" <<'PY' || fail "$1: skills and score"
import json, sys
j = json.load(open(sys.argv[1]))
if j["hud"]["skills"] != [1, 2, 3, 4]: sys.exit(f"level 13 offers {j['hud']['skills']}, not the four skills")
score = [p for p in j["layout"] if p["name"] == "scoreText"]
if not score or len(j["hud"]["score"]) < 3: sys.exit(f"the score is not shown ({j['hud']['score']!r})")
PY
}
# Messages over the store: one at a time (the same text again starts it over), on no button or word.
messages() {  # messages NAME SIZE LANG
  local d="$WORK/$1"
  mkdir -p "$d"
  cat > "$d/s.txt" <<SCRIPT
wait-loaded 30
wait 1
tap-over btnStore
wait 1.5
msg "Not enough diamonds"
wait 0.5
msg "Not enough diamonds"
wait 0.3
dump $d/store.json
quit
SCRIPT
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$d/home" --data "$BUILD/data" --fixed-step \
    --size "$2" --lang "$3" --script "$d/s.txt" > "$d/out.txt" 2>&1 || { tail -5 "$d/out.txt"; fail "$1: window run"; }
  python3 "$HERE/screens_layout.py" "${2%x*}" "${2#*x}" "$d/store.json" || fail "$1: layout"
  [ "$(python3 -c "import json,sys; print(sum(p['name'] == 'desc' for p in json.load(open(sys.argv[1]))['layout']))" "$d/store.json")" = 1 ] \
    || fail "$1: not one message over the store"
}
messages store_phone 540x960 en
messages store_tablet 1536x2048 zh

skills skills 540x1170 en
skills skills_large 540x960 en '{"access.largeText": true}'
skills skills_tablet 1536x2048 zh

# Level 15 on the phone with every skill out of charges: each button's price under it is
# clear of the next button, in both languages.
mkdir -p "$WORK/empty"
printf 'wait-loaded 30\nplayer-set nowLv 15\nfocus-lost\nquit\n' > "$WORK/empty/setup.txt"
"$BUILD/voxpaint" --headless --home "$WORK/empty/home" --data "$BUILD/data" --script "$WORK/empty/setup.txt" \
  > "$WORK/empty/setup.out" 2>&1 || fail "empty skills: set-up run"
"$BUILD/voxtool" save decode "$WORK/empty/home/ud.dat" > "$WORK/empty/ud.json"
python3 - "$WORK/empty/ud.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["szLuckSkillList"] = [1, 2, 3, 4]
d["szSkillData"] = {"1": 0, "2": 0, "3": 0, "4": 0}
json.dump(d, open(sys.argv[1], "w"))
PY
"$BUILD/voxtool" save encode "$WORK/empty/ud.json" "$WORK/empty/home/ud.dat"
for lang in en zh; do
  rm -rf "$WORK/empty/home_$lang" && cp -r "$WORK/empty/home" "$WORK/empty/home_$lang"
  printf 'wait-loaded 30\ntap ImageBegin\nwait 2.5\nscreenshot %s\ndump %s\nquit\n' \
    "$WORK/empty/$lang.png" "$WORK/empty/$lang.json" > "$WORK/empty/$lang.txt"
  timeout 150 xvfb-run -a -s '-screen 0 1600x2100x24' "$BUILD/voxpaint" --home "$WORK/empty/home_$lang" --data "$BUILD/data" \
    --fixed-step --size 540x960 --lang "$lang" --script "$WORK/empty/$lang.txt" > "$WORK/empty/$lang.out" 2>&1 \
    || { tail -5 "$WORK/empty/$lang.out"; fail "empty skills $lang: window run"; }
  python3 "$HERE/screens_layout.py" 540 960 "$WORK/empty/$lang.json" || fail "empty skills $lang: layout"
  python3 - "$WORK/empty/$lang.json" <<'PY' || fail "empty skills $lang: prices"
import json, sys
parts = json.load(open(sys.argv[1]))["layout"]
prices = [p for p in parts if p["name"] == "priceText" and "tfSkillList" in p["ancestors"]]
if len(prices) != 4: sys.exit(f"{len(prices)} skill prices shown, not 4")
PY
done

python3 - "$WORK" "$HERE" <<'PY'
import json, sys
# The PNG reader of pngcheck.py, without running its command line.
exec(open(sys.argv[2] + "/pngcheck.py").read().split("def main")[0])
def load(path):
    w, h, bpp, rows = read_png(path)
    return [[tuple(r[x * bpp:x * bpp + 3]) for x in range(w)] for r in rows]

work = sys.argv[1]
errors = []
def check(ok, what):
    if not ok: errors.append(what)

def rect(dump, name):
    for p in json.load(open(dump))["layout"]:
        if p["name"] == name: return [int(v) for v in p["rect"]]
    return None

def count(img, r, pred):
    x0, y0, x1, y1 = r
    return sum(1 for y in range(max(0, y0), min(len(img), y1)) for x in range(max(0, x0), min(len(img[0]), x1)) if pred(img[y][x]))

light = lambda p: min(p[:3]) > 215
dark = lambda p: max(p[:3]) < 120
for lang in ("en", "zh"):
    d = f"{work}/phone_{lang}"
    texts = {}
    for shot in ("lobby", "level", "dead", "win"):
        for s in json.load(open(f"{d}/{shot}.json"))["screens"]:
            for t in s["texts"]: texts[(shot, t["part"])] = t["text"]
    expect = {"en": {("lobby", "lvText"): "Level 1", ("dead", "txtRetry2"): "Play again", ("win", "txtNext"): "Next"},
              "zh": {("lobby", "lvText"): "第1关", ("dead", "txtRetry2"): "再玩一次", ("win", "txtNext"): "下一关"}}[lang]
    for k, v in expect.items():
        check(texts.get(k) == v, f"{lang} {k}: {texts.get(k)!r}")
    # Readable texts: light letters with their dark outline inside the part's box.
    for shot, part in (("lobby", "lvText"), ("level", "haveTimeText"), ("dead", "txtRetry2"), ("win", "txtNext")):
        img = load(f"{d}/{shot}.png")
        r = rect(f"{d}/{shot}.json", part)
        check(r is not None, f"{lang} {shot}: no {part}")
        if r:
            lit, outl = count(img, r, light), count(img, r, dark)
            check(lit > 60 and outl > 30, f"{lang} {shot} {part}: letters {lit}, outline {outl}")
    img = load(f"{d}/win.png")
    r = rect(f"{d}/win.json", "btnBeginNext")
    green = count(img, r, lambda p: abs(p[0] - 0x2F) < 30 and abs(p[1] - 0xB6) < 30 and abs(p[2] - 0x7C) < 30) if r else 0
    check(green > 0.4 * (r[2] - r[0]) * (r[3] - r[1]) if r else False, f"{lang} win: next button not drawn ({green})")
if errors:
    print("\n".join(errors)); sys.exit(1)
print("screens shots ok")
PY
