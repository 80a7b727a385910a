#!/bin/bash
# The island's pop-ups carry their words in both languages: help, land purchase (can and cannot
# pay), collect (nothing waiting: a line instead of an empty pop-up; then the day's income with
# its x3 video badge) and the new
# model presentation, whose daily yield is the one the model list shows.
source "$(dirname "$0")/lib.sh"
need_data "xml/en/island.xml"

for lang in en zh; do
  rm -rf "$WORK/home"
  island_player 8 99 --lang $lang
  run_script pop_$lang --lang $lang --ads loadTime=0.5 <<S || fail "$lang run: $(tail -3 "$WORK/pop_$lang.err")"
clock-set 2026-06-01 23:59:30
wait-loaded
tap btnIsland
island-wait
tap btnHelp
wait 0.5
dump $WORK/${lang}_help.json
tap-over btnClose
wait 0.5
tap btnGetDiamond
wait 0.5
dump $WORK/${lang}_none.json
wait 2.5
$(place_new candidate_1)
pinch 270 480 3
wait 1.5
island-tap-block 8
wait 0.5
dump $WORK/${lang}_cannot.json
tap-over btnClose
wait 0.5
player-set diamond 500
island-tap-block 8
wait 0.5
dump $WORK/${lang}_can.json
tap-over btnClose
wait 0.5
clock-set 2026-06-02 00:00:05
wait 1.5
tap btnGetDiamond
wait 1.5
dump $WORK/${lang}_income.json
tap-over btnClose
wait 0.5
tap btnCommReturn
wait 1
island-model 33
mission 1
wait 2
result-panel 0
wait 0.5
tap btnBeginNext
wait-shown uiIslandshow 5
wait 0.5
dump $WORK/${lang}_show.json
quit
S
done

python3 - "$WORK" <<'P' || fail "pop-up texts"
import json, sys
w = sys.argv[1]
def texts_of(d, name):
    shown = [t for s in d["screens"] for t in s["texts"] if t["path"].startswith(name + "/")]
    assert any(name in s["parts"] for s in d["screens"]), f"{name} not shown"
    return {t["part"]: t["text"] for t in shown}
cases = [  # dump, pop-up, texts that must read, buttons that must have a caption
    ("help", "uiIslandhelp", ["txtTitle", "txtHelp1", "txtHelp5"], ["btnClose"]),
    ("cannot", "uiIslandbuy", ["txtTitle", "txtGetDescCannt", "txtDiamond"], ["btnAd", "btnClose"]),
    ("can", "uiIslandbuy", ["txtTitle", "txtGetDesc", "txtDiamond"], ["btnBuy", "btnClose"]),
    ("income", "uiIslandget", ["txtTitle", "txtGetDesc", "txtDiamond"], ["btnGet", "btnGet3", "btnClose"]),
    ("show", "uiIslandshow", ["txtTitle", "txtGetDesc", "txtModelDesc", "txtDiamond"], ["btnOk", "btnClose"]),
]
for lang in ("en", "zh"):
    for dump, name, texts, buttons in cases:
        d = json.load(open(f"{w}/{lang}_{dump}.json"))
        read = texts_of(d, name)
        for t in texts:
            assert read.get(t, "").strip(), f"{lang} {dump}: {t} is blank ({read})"
        # Every shown button of the pop-up has a caption in the layout.
        lay = [p for p in d["layout"] if name in p["ancestors"]]
        for b in buttons:
            assert any(p["name"] == b and p["kind"] == "button" for p in lay), f"{lang} {dump}: {b} not shown"
            assert any(p["kind"] == "text" and b in p["ancestors"] for p in lay), f"{lang} {dump}: {b} has no caption"
        for p in lay:
            if p["kind"] == "button":
                assert any(q["kind"] == "text" and p["name"] in q["ancestors"] for q in lay), f"{lang} {dump}: {p['name']} blank"
    # Nothing earned on an empty island: no collect pop-up, a line saying how diamonds come.
    none = json.load(open(f"{w}/{lang}_none.json"))
    assert not any("uiIslandget" in s["parts"] for s in none["screens"]), f"{lang}: a collect pop-up with nothing to collect"
    want = {"en": "Place models on your island", "zh": "在小岛上摆放模型"}[lang]
    assert want in json.dumps(none, ensure_ascii=False), f"{lang}: no word on how the island earns"
    # The presentation's daily yield is what the list and the collect pop-up count (3 x the table).
    show = texts_of(json.load(open(f"{w}/{lang}_show.json")), "uiIslandshow")
    assert "165" in show["txtDiamond"], show["txtDiamond"]
P
echo "island pop-ups: ok"
