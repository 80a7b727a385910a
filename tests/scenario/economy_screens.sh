#!/usr/bin/env bash
# The store, skin and free-diamond screens opened from the lobby's tool bar by name, as a
# player uses them: two skills bought with 250 diamonds at 100 each and the third refused with
# its warning and the free video offered instead of a purchase question; a diamond skin bought
# after its yes/no and used, still in use after a restart; the free-diamond
# pop-up, the store and the skin screen each paying what they show per video, the pop-up's ad icon
# waiting for a video (again after the app regains focus).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
need_data xml/en/store.xml
STORE_ROW=UIMain/uiStore/oBody/fit/oDaoJuPanel/scroll/oList/1/oBody
py() { python3 - "$WORK" "$@"; }

# ---- Store: the bomb at 100 diamonds, earned, with 250 diamonds ----
cp -r "$DATA" "$WORK/data"
sed -i 's/<store id="1" \(.*\) price="[0-9]*"/<store id="1" \1 price="100"/' "$WORK/data/xml/en/store.xml"
grep -q 'id="1".*price="100"' "$WORK/data/xml/en/store.xml" || fail "store row 1 not repriced"
run_script setup --data "$WORK/data" <<'S' || fail "store set-up run"
wait-loaded 30
player-set nowLv 3
player-set diamond 250
focus-lost
quit
S
"$TOOL" save decode "$WORK/home/ud.dat" > "$WORK/ud.json"
py <<'PY'
import json, sys
p = sys.argv[1] + "/ud.json"
d = json.load(open(p)); d["szLuckSkillList"] = [1]; json.dump(d, open(p, "w"))
PY
"$TOOL" save encode "$WORK/ud.json" "$WORK/home/ud.dat"
run_script store --data "$WORK/data" <<S || { cat "$WORK/store.err" | tail -5; fail "store run"; }
wait-loaded 30
tap btnStore
wait 0.5
dump $WORK/s_open.json
tap $STORE_ROW/bAdd
wait 0.1
tap $STORE_ROW/bAdd
wait 0.1
dump $WORK/s_plus.json
tap $STORE_ROW/bBuyBut
wait 0.3
dump $WORK/s_ask.json
tap bOkBut
wait 0.3
dump $WORK/s_bought.json
tap $STORE_ROW/bBuyBut
wait 0.3
dump $WORK/s_refused.json
tap bNoBut
tap btnStore
wait 0.5
dump $WORK/s_closed.json
quit
S
py <<'PY' || fail "store"
import json, sys
w = sys.argv[1]
def load(n): return json.load(open(f"{w}/{n}.json"))
def texts(d): return [t["text"] for s in d["screens"] for t in s["texts"]]
def popup(d): return next((s for s in d["screens"] if s["name"] == "uiYesno"), None)
errors = []
def check(ok, what):
    if not ok: errors.append(what)
o = load("s_open")["UIStore"]
check(o["shown"] and o["rows"][0]["canBuy"] and o["rows"][0]["price"] == "100", f"open: {o['rows'][0]}")
check(not o["rows"][3]["canBuy"] and o["rows"][3]["lock"] == "Unlocks at level 12", f"open: row 4 {o['rows'][3]}")
p = load("s_plus")
check(p["UIStore"]["rows"][0]["quantity"] == "2" and p["UIStore"]["rows"][0]["price"] == "200", f"plus: {p['UIStore']['rows'][0]}")
check("Not enough diamonds" in texts(p), "plus: no warning message")
check(not p["UIStore"]["rows"][0]["canAdd"] and o["rows"][0]["canAdd"], "plus: + not greyed at the limit")
a = load("s_ask")
check(popup(a) is not None and "Spend 200 diamonds on 2 x Bomb?" in texts(a), f"ask: {texts(a)}")
b = load("s_bought")
check(popup(b) is None, "bought: pop-up still open")
check(b["userData"]["diamond"] == 50 and b["userData"]["szSkillData"].get("1") == 2, f"bought: {b['userData']['diamond']} {b['userData']['szSkillData']}")
check(b["UIStore"]["rows"][0]["owned"] == "2" and b["UIStore"]["rows"][0]["quantity"] == "1", f"bought: {b['UIStore']['rows'][0]}")
r = load("s_refused")
# Not enough for one: no purchase question, the pop-up says so and offers the free video.
check(popup(r) is not None and "Not enough diamonds. Watch a video to get some for free!" in texts(r)
      and "Free diamonds" in texts(r) and not any(t.startswith("Spend") for t in texts(r)), f"refused: {texts(r)}")
check(r["userData"]["diamond"] == 50 and r["userData"]["szSkillData"].get("1") == 2, "refused: something was spent")
c = load("s_closed")
check(not c["UIStore"]["shown"] and c["userData"]["nUseSorce"] - r["userData"]["nUseSorce"] == 5, f"closed: {c['UIStore']['shown']}")
if errors: print("\n".join(errors)); sys.exit(1)
PY

# ---- Skins: buy the duck for 300 and use it; it stays in use after a restart ----
rm -rf "$WORK/home"
run_script skin <<S || { tail -5 "$WORK/skin.err"; fail "skin run"; }
wait-loaded 30
player-set diamond 1000
tap btnSkin
wait 0.5
dump $WORK/k_open.json
tap 1
wait 0.3
dump $WORK/k_duck.json
tap bBuyBut
wait 0.3
dump $WORK/k_ask.json
tap bOkBut
wait 0.3
tap bUseBut
wait 0.5
dump $WORK/k_used.json
tap bClose
focus-lost
quit
S
run_script skin2 <<S || { tail -5 "$WORK/skin2.err"; fail "skin restart run"; }
wait-loaded 30
wait 0.5
tap btnSkin
wait 0.5
dump $WORK/k_again.json
quit
S
py <<'PY' || fail "skins"
import json, sys
w = sys.argv[1]
def load(n): return json.load(open(f"{w}/{n}.json"))
errors = []
def check(ok, what):
    if not ok: errors.append(what)
o = load("k_open")["UISkinCon"]
check(o["shown"] and o["selected"] == 0 and o["luckDesc"] == "In use" and o["pageCount"] == 3, f"open: {o['selected']} {o['luckDesc']}")
d = load("k_duck")["UISkinCon"]
check(d["selected"] == 1 and d["buy"] and d["buyInteractable"] and d["price"] == "300" and not d["use"], f"duck: {d}")
k = load("k_ask")
ktexts = [t["text"] for x in k["screens"] for t in x["texts"]]
check(any(x["name"] == "uiYesno" for x in k["screens"]) and "Spend 300 diamonds on the Rubber Duck skin?" in ktexts, f"buy: no question {ktexts}")
check(k["userData"]["diamond"] == 1000 and 1 not in k["userData"]["szLuckSkin"], "buy: spent before the yes")
u = load("k_used")
s = u["UISkinCon"]
check(u["userData"]["diamond"] == 700 and 1 in u["userData"]["szLuckSkin"], f"used: {u['userData']['diamond']}")
check(u["userData"]["useVoxModel"] == "skin_duck" and s["launcher"] == "skin_duck", f"used: {s.get('launcher')}")
check(s["diamond"] == "700" and s["luckDesc"] == "In use" and not s["use"], f"used: {s['diamond']} {s['luckDesc']}")
cells = {c["id"]: c for c in s["cells"]}
check(cells[1]["inUse"] and not cells[0]["inUse"] and not cells[1]["grey"], f"used: cells {cells[1]}")
# A locked cell says what unlocks it before it is tapped; an owned one says nothing.
first = {c["id"]: c for c in o["cells"]}
check(first[0]["lock"] == "" and first[1]["lock"] == "300 diamonds", f"open: lock lines {first[0]['lock']!r} {first[1]['lock']!r}")
check(any(c["lock"].startswith("Level ") for c in o["cells"]) and all(bool(c["lock"]) == c["grey"] for c in o["cells"]), f"open: {[c['lock'] for c in o['cells']]}")
check(cells[1]["lock"] == "", f"bought: still says {cells[1]['lock']!r}")
a = load("k_again")
check(a["userData"]["useVoxModel"] == "skin_duck" and a["UISkinCon"]["launcher"] == "skin_duck", "restart: skin not kept")
check(a["UISkinCon"]["selected"] == 1, f"restart: selected {a['UISkinCon']['selected']}")
if errors: print("\n".join(errors)); sys.exit(1)
PY

# ---- Free diamonds: each of the three offers pays, per video watched to the end, what it shows ----
rm -rf "$WORK/home"
run_script free <<S || { tail -5 "$WORK/free.err"; fail "free run"; }
wait-loaded 30
ads-set loadTime 3
ads-reload
tap btnFree
wait 1.2
dump $WORK/f_wait.json
wait-video ready 10
wait 1.1
dump $WORK/f_ready.json
focus-lost
focus-gained
frames 2
dump $WORK/f_refocus.json
wait 1.1
tap btnAd
wait-video playing 10
wait 5.5
dump $WORK/f_paid.json
tap btnClose
wait 0.5
tap btnStore
wait 0.5
wait-video ready 10
dump $WORK/v_store.json
tap bGkspbtn
wait-video playing 10
wait 5.5
dump $WORK/v_store_paid.json
tap bClose
wait 0.5
tap btnSkin
wait 0.5
wait-video ready 10
wait 1.1
dump $WORK/v_skin.json
tap mianfeizsBut
wait-video playing 10
wait 5.5
dump $WORK/v_skin_paid.json
quit
S
py <<'PY' || fail "free diamonds"
import json, sys
w = sys.argv[1]
def load(n): return json.load(open(f"{w}/{n}.json"))
errors = []
def check(ok, what):
    if not ok: errors.append(what)
f = load("f_wait")["UIFree"]
check(f["shown"] and f["amount"] == "x200" and "200" in f["readme"] and f["badge"] and f["count"] == "10", f"wait: {f}")
check(f["ad"]["waiting"] and not f["ad"]["interactable"] and f["ad"]["seconds"] == "9", f"wait: ad {f['ad']}")
r = load("f_ready")["UIFree"]
check(r["ad"]["AdReady"] and r["ad"]["interactable"] and not r["ad"]["waiting"], f"ready: ad {r['ad']}")
q = load("f_refocus")["UIFree"]
check(q["ad"]["waiting"] and not q["ad"]["interactable"], f"back in the app: ad {q['ad']}")
p = load("f_paid")
before = load("f_ready")["userData"]["diamond"]
check(p["userData"]["diamond"] - before == 200, f"paid: {before} -> {p['userData']['diamond']}")
check(p["userData"]["nLookVideo"] == 9 and p["UIFree"]["count"] == "9", f"paid: {p['userData']['nLookVideo']}")
# The store's row and the skin screen's bar, each watched to the end after the pop-up's.
offers = [("store", "UIStore", "reward", 9, 100), ("skin", "UISkinCon", "freeReward", 8, 200)]
for name, section, field, left, amount in offers:
    shown, paid = load(f"v_{name}"), load(f"v_{name}_paid")
    says = shown[section][field]
    gain = paid["userData"]["diamond"] - shown["userData"]["diamond"]
    check(says == f"x{amount}" and gain == amount, f"{name}: says {says}, paid {gain}")
    # Its caption names the same amount, so no offer reads like another that pays differently.
    texts = [t["text"] for s in shown["screens"] for t in s["texts"]]
    check(f"Watch a video for {amount}" in texts, f"{name}: caption {[t for t in texts if 'video' in t]}")
    check(paid["userData"]["nLookVideo"] == left - 1, f"{name}: videos left {paid['userData']['nLookVideo']}")
if errors: print("\n".join(errors)); sys.exit(1)
PY
echo "economy screens ok"
