#!/usr/bin/env bash
# Peak resident memory of the window process in a level (Xvfb), with what it is made of at the
# end of the level (sampled while it runs): the GL driver's libraries (Mesa, LLVM), the other libraries, the heap and
# other anonymous memory. Usage: bench/window_rss.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD=${1:?build folder}
RUNS=${2:-2}
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run missing"; exit 77; }
WORK=$(mktemp -d /tmp/vp_window_rss.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export ALSOFT_DRIVERS=null
cat > "$WORK/play.txt" <<SCRIPT
wait-loaded 30
mission 1
wait-level finished 0 10
fire-hold
wait 4
quit
SCRIPT
for run in $(seq 1 "$RUNS"); do
  rm -rf "$WORK/home"
  # The peak is the kernel's (time's maximum resident size); the parts are sampled while it runs.
  xvfb-run -a -s '-screen 0 1280x1024x24' /usr/bin/time -f %M -o "$WORK/peak" "$BUILD/voxpaint" --home "$WORK/home" \
    --data "$BUILD/data" --size 540x960 --script "$WORK/play.txt" > "$WORK/out.txt" 2>&1 &
  # The game is the newest voxpaint with this home; sample its memory until it ends.
  pid=""
  for _ in $(seq 1 100); do
    pid=$(pgrep -n -f "^$BUILD/voxpaint --home $WORK/home" || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  last=""
  while [ -n "$pid" ] && [ -r "/proc/$pid/smaps" ]; do
    cp "/proc/$pid/status" "$WORK/status.new" 2>/dev/null || break
    cp "/proc/$pid/smaps" "$WORK/smaps.new" 2>/dev/null || break
    grep -q VmRSS "$WORK/status.new" || break
    mv "$WORK/status.new" "$WORK/status"
    mv "$WORK/smaps.new" "$WORK/smaps"
    last=1
    sleep 0.25
  done
  wait || true
  [ -n "$last" ] || { echo "FAIL: no process to measure"; exit 1; }
  python3 - "$WORK/status" "$WORK/smaps" "$run" "$WORK/peak" <<'PY'
import re, sys, collections
status = dict(l.split(':', 1) for l in open(sys.argv[1]) if ':' in l)
kb = lambda k: int(status[k].split()[0])
rss = collections.Counter()
name = None
for line in open(sys.argv[2]):
    m = re.match(r'^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$', line)
    if m:
        name = m.group(1) or '[anon]'
    elif line.startswith('Rss:'):
        rss[name] += int(line.split()[1])
mb = lambda v: f"{v / 1024:.1f}"
llvm = sum(v for k, v in rss.items() if 'libLLVM' in k)
mesa = sum(v for k, v in rss.items() if '/dri/' in k or 'libGLX_mesa' in k or 'libglapi' in k)
libs = sum(v for k, v in rss.items() if k.startswith('/') and 'voxpaint' not in k) - llvm - mesa
peak = int(open(sys.argv[4]).read().split()[-1])
print(f"run {sys.argv[3]}: peak {mb(peak)} MB; in the level {mb(kb('VmRSS'))} MB = LLVM {mb(llvm)} + Mesa {mb(mesa)}"
      f" + other libraries {mb(libs)} + game binary {mb(sum(v for k, v in rss.items() if 'voxpaint' in k))}"
      f" + heap {mb(rss['[heap]'])} + other anonymous {mb(rss['[anon]'])} MB")
PY
done
