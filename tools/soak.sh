#!/usr/bin/env bash
# Long-play soak: the autoplay player through missions 1..99 and 20 island/lobby round trips
# in one process from a fresh start, sampling memory and the live objects, textures and meshes
# after every mission; fails when any of them grows with the missions played
# (tools/soak_check.py), or when the log outgrows its cap.
#   tools/soak.sh [BUILD-FOLDER] [MISSIONS] [ROUND-TRIPS]   (default build/release, 99, 20)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
missions=${2:-99}
trips=${3:-20}
work=$(mktemp -d /tmp/vp_soak.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
start=$(date +%s)
ALSOFT_DRIVERS=null "$build/voxpaint" --headless --autoplay --missions "1-$missions" --round-trips "$trips" --seed 1 \
  --home "$work/home" --data "$build/data" --report "$work/soak.json" > "$work/out.txt" 2>&1 ||
  { echo "soak: the game exited $?"; tail -3 "$work/out.txt"; exit 1; }
echo "soak: $missions missions and $trips round trips in $(($(date +%s) - start)) s wall"
size() { stat -c %s "$1" 2>/dev/null || echo 0; }
log="$work/home/voxpaint.log"
echo "soak: log file $(size "$log") bytes, previous file $(size "$log.1") bytes (cap $((1 << 20)))"
[ "$(size "$log")" -le $((1 << 20)) ] || { echo "soak: the log outgrew its cap"; exit 1; }
[ -z "${KEEP:-}" ] || echo "soak: report kept in $work/soak.json"
python3 tools/soak_check.py "$work/soak.json"
