#!/usr/bin/env bash
# Closing the desktop window saves, as losing the focus does: a player who spends and earns and
# then closes the window within the save cadence finds it all at the next start (real time, so
# that the 120 s cadence cannot be what saved).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cat > "$WORK/s.txt" <<SCRIPT
wait-loaded 30
player-set diamond 4242
player-set keynum 2
dump $WORK/ready.json
wait 100000
SCRIPT
cat > "$WORK/run.sh" <<RUN
"$BIN/voxpaint" --home "$WORK/home" --data "$BUILD/data" --script "$WORK/s.txt" > "$WORK/out.txt" 2>&1 &
game=\$!
for _ in \$(seq 600); do [ -f "$WORK/ready.json" ] && break; sleep 0.05; done
sleep 0.3
python3 "$HERE/close_window.py" VoxPaint || { echo "no window to close" >> "$WORK/out.txt"; kill \$game; }
wait \$game
RUN
timeout 120 xvfb-run -a -s '-screen 0 600x1000x24' bash "$WORK/run.sh" || { tail -5 "$WORK/out.txt"; fail "window run"; }
[ -f "$WORK/ready.json" ] || { tail -5 "$WORK/out.txt"; fail "the game did not get going"; }
[ -f "$WORK/home/ud.dat" ] || fail "closing the window did not save"
"$BIN/voxtool" save decode "$WORK/home/ud.dat" > "$WORK/ud.json"
python3 - "$WORK/ud.json" <<'P' || fail "the save does not hold what was done before closing"
import json, sys
u = json.load(open(sys.argv[1]))
assert u["diamond"] == 4242 and u["keynum"] == 2, (u["diamond"], u["keynum"])
P
echo "closing the window saved"
