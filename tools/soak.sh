#!/usr/bin/env bash
# Long-play soak: plays missions 1..N (default 99) headless from a fresh start, every level won
# with its walls cleared, and reports the log file against its cap and the memory over the run.
# tools/soak.sh [BUILD-FOLDER] [MISSIONS] [REPEAT]   (default build/release, 99)
# With REPEAT the same mission is played MISSIONS times (after progress is set to it), so the
# memory of equal work can be compared.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
missions=${2:-99}
repeat=${3:-}
work=$(mktemp -d /tmp/vp_soak.XXXXXX)
trap 'kill "${game:-0}" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
# The script: per mission, per level: wait for it to run, clear its walls, fire until it ends.
python3 - "$build/data/xml/en/mission.xml" "$missions" "${repeat:-0}" > "$work/soak.txt" <<'PY'
import re, sys
repeat = int(sys.argv[3])
text = open(sys.argv[1], encoding="utf-8").read()
levels = {int(m.group(1)): len(re.findall(r"<lv ", m.group(2)))
          for m in re.finditer(r'<mission id="(\d+)"[^>]*>(.*?)</mission>', text, re.S)}
print("wait-loaded 60")
if repeat:
    print(f"player-set nowLv {repeat}")
for m in range(1, int(sys.argv[2]) + 1):
    print(f"mission {repeat}" if repeat else "mission")
    for _ in range(levels[repeat or m]):
        print("wait-level finished 0 60\nlevel-clear-enemies\nfire-hold\nwait-level finished 1 600\nfire-release")
    print("wait-level finished -1 60\nwait 1")
print("quit")
PY
start=$(date +%s)
ALSOFT_DRIVERS=null "$build/voxpaint" --headless --home "$work/home" --data "$build/data" --script "$work/soak.txt" \
  > "$work/out.txt" 2> "$work/err.txt" &
game=$!
: > "$work/rss.txt"
while kill -0 "$game" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(($(date +%s%N) / 1000000 - start * 1000)) $rss" >> "$work/rss.txt"
  sleep 0.2
done
wait "$game" && rc=0 || rc=$?
elapsed=$(($(date +%s) - start))
[ $rc -eq 0 ] || { echo "soak: the game exited $rc"; tail -5 "$work/err.txt"; exit 1; }
log="$work/home/voxpaint.log"
size() { stat -c %s "$1" 2>/dev/null || echo 0; }
nowLv=$("$build/voxtool" save decode "$work/home/ud.dat" | python3 -c "import json,sys; print(json.load(sys.stdin)['nowLv'])")
echo "soak: $missions missions${repeat:+ (mission $repeat each time)} in ${elapsed}s wall, progress nowLv $nowLv"
echo "soak: log file $(size "$log") bytes, previous file $(size "$log.1") bytes (cap $((1 << 20)))"
python3 - "$work/rss.txt" "$missions" <<'PY'
import sys
rows = [tuple(map(int, l.split())) for l in open(sys.argv[1]) if l.strip()]
if len(rows) < 4:
    sys.exit("soak: too short to sample memory")
n = len(rows)
pick = [rows[n // 10], rows[n // 4], rows[n // 2], rows[3 * n // 4], rows[-1]]
print("soak: RSS (ms, MiB) " + "  ".join(f"{t}ms {kb / 1024:.1f}" for t, kb in pick))
early, late = rows[n // 10][1], rows[-1][1]
print(f"soak: RSS from 10% to the end of the run: {(late - early) / 1024:+.1f} MiB")
# Least-squares slope over the run after warm-up, as KiB per mission.
pts = rows[n // 10:]
mt = sum(t for t, _ in pts) / len(pts); mr = sum(r for _, r in pts) / len(pts)
slope = sum((t - mt) * (r - mr) for t, r in pts) / max(1, sum((t - mt) ** 2 for t, _ in pts))
per = slope * (rows[-1][0] - rows[0][0]) / int(sys.argv[2])
print(f"soak: RSS trend {per:+.1f} KiB per mission")
PY
