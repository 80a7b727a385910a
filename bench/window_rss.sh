#!/usr/bin/env bash
# Peak resident memory of the window process (Xvfb, the normal renderer) playing missions 1..N
# from a fresh start, every level won, with what the memory is made of at its peak: the GL
# driver's libraries (Mesa, LLVM), the other libraries, the game binary, the heap and other
# anonymous memory; and, from the game's own memory report (the dump's "memory" section, taken
# a second into every level), the level where the game's share was largest, by kind. The game's
# share leaves out what the driver holds of the heap (its growth across calls into the driver)
# and the driver's compiled shaders (anonymous executable memory). MISSIONS 0
# plays only the first level for 4 s.
#   bench/window_rss.sh BUILD_DIR [RUNS] [MISSIONS]   (default 2 runs, 10 missions)
# Extra game flags come from VP_ARGS (e.g. VP_ARGS="--lang zh").
set -euo pipefail
BUILD=$(cd "${1:?build folder}" && pwd)
RUNS=${2:-2}
MISSIONS=${3:-10}
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run missing"; exit 77; }
WORK=$(mktemp -d /tmp/vp_window_rss.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT
export ALSOFT_DRIVERS=null
if [ "$MISSIONS" = 0 ]; then
  printf 'wait-loaded 30\nmission 1\nwait-level finished 0 10\nfire-hold\nwait 1\ndump %s\nwait 3\nquit\n' "$WORK/mem_0.json" > "$WORK/play.txt"
else
  # Each mission as the soak plays it, in the window: start it, close the guide of a skill it
  # unlocks, and per level wait for it to run, clear its walls and hold fire until it is won.
  python3 - "$BUILD/data/xml/en" "$MISSIONS" "$WORK" > "$WORK/play.txt" <<'PY'
import re, sys
dumps = 0
text = open(sys.argv[1] + "/mission.xml", encoding="utf-8").read()
levels = {int(m.group(1)): len(re.findall(r"<lv ", m.group(2)))
          for m in re.finditer(r'<mission id="(\d+)"[^>]*>(.*?)</mission>', text, re.S)}
unlocks = {int(u) for u in re.findall(r'unlocklv="(\d+)"', open(sys.argv[1] + "/store.xml", encoding="utf-8").read())}
print("wait-loaded 60")
for m in range(1, int(sys.argv[2]) + 1):
    print("mission")
    if m in unlocks:
        print("wait-shown uiGuide 10\nwait 0.5\ntap btnClose\nwait 1")
    for _ in range(levels[m]):
        print("wait-level finished 0 60\nlevel-clear-enemies\nfire-hold\nwait 1")
        print(f"dump {sys.argv[3]}/mem_{dumps}.json")
        dumps += 1
        print("wait-level finished 1 600\nfire-release")
    print("wait-level finished -1 60\nwait 1")
print("quit")
PY
fi
for run in $(seq 1 "$RUNS"); do
  rm -rf "$WORK/home" "$WORK"/peak*.smaps "$WORK"/mem_*.json
  # The peak is the kernel's (time's maximum resident size); the parts are those of the largest sample.
  timeout "${VP_TIMEOUT:-1500}" xvfb-run -a -s '-screen 0 1280x1024x24' /usr/bin/time -f %M -o "$WORK/peak" "$BUILD/voxpaint" --home "$WORK/home" \
    --data "$BUILD/data" --size 540x960 ${VP_ARGS:-} --script "$WORK/play.txt" > "$WORK/out.txt" 2>&1 &
  pid=""
  for _ in $(seq 1 200); do
    pid=$(pgrep -n -f "^$BUILD/voxpaint --home $WORK/home" || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  best=0
  start=$(date +%s)
  while [ -n "$pid" ] && [ -r "/proc/$pid/smaps" ]; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] || break
    if [ "$rss" -gt "$best" ] && cp "/proc/$pid/smaps" "$WORK/peak.new" 2>/dev/null; then
      best=$rss
      mv "$WORK/peak.new" "$WORK/peak.smaps"
    fi
    sleep 0.2
  done
  rc=0
  wait $! || rc=$?
  secs=$(($(date +%s) - start))
  [ -s "$WORK/peak.smaps" ] || { echo "FAIL: no process to measure"; exit 1; }
  [ "$rc" = 0 ] || { echo "FAIL: the run ended with $rc:"; tail -n 3 "$WORK/out.txt"; exit 1; }
  python3 - "$WORK/peak.smaps" "$run" "$WORK/peak" "$best" "$secs" "$MISSIONS" <<'PY'
import re, sys, collections
rss = collections.Counter()
name = None
for line in open(sys.argv[1]):
    m = re.match(r'^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$', line)
    if m:
        name = m.group(1) or '[anon]'
    elif line.startswith('Rss:'):
        rss[name] += int(line.split()[1])
mb = lambda v: f"{v / 1024:.1f}"
llvm = sum(v for k, v in rss.items() if 'libLLVM' in k)
mesa = sum(v for k, v in rss.items() if '/dri/' in k or 'libGLX_mesa' in k or 'libglapi' in k)
game = sum(v for k, v in rss.items() if 'voxpaint' in k)
libs = sum(v for k, v in rss.items() if k.startswith('/') and 'voxpaint' not in k) - llvm - mesa
files = sum(v for k, v in rss.items() if k.startswith('/') and 'voxpaint' not in k and '.so' not in k)
peak = int(open(sys.argv[3]).read().split()[-1])
print(f"run {sys.argv[2]}: {sys.argv[6]} missions in {sys.argv[5]} s, peak {mb(peak)} MB; largest sample {mb(int(sys.argv[4]))} MB ="
      f" LLVM {mb(llvm)} + Mesa {mb(mesa)} + other libraries {mb(libs - files)} + mapped files {mb(files)}"
      f" + game binary {mb(game)} + heap {mb(rss['[heap]'])} + other anonymous {mb(rss['[anon]'])} MB")
PY
  python3 - "$WORK" <<'PY'
import glob, json, sys
best = None
for f in glob.glob(sys.argv[1] + "/mem_*.json"):
    m = json.load(open(f)).get("memory")
    if m and (best is None or m["gameMB"] > best["gameMB"]):
        best = m
if best:
    t, me, a, fo = best["textures"], best["meshes"], best["audio"], best["fonts"]
    h = best.get('heap', {})
    print(f"  game's own share at its largest level: {best['gameMB']} MB (heap in use {h.get('inUseMB', '?')} MB,"
          f" the game's {h.get('gameMB', '?')} MB;"
          f" textures {t['count']}: {t['pixelsMB']} MB of pixels, {t['uploadedMB']} MB uploaded;"
          f" meshes {me['count']}: {me['cpuMB']} MB, {me['uploadedMB']} MB uploaded;"
          f" audio {a['clips']} clips: {a['samplesMB']} MB, {a['onDeviceMB']} MB on the device;"
          f" font {fo['fileMB']} MB, {fo['openFaces']} faces; frame buffers and shadow map {best.get('renderTargetsMB', 0)} MB);"
          f" driver: libraries {best['driverMB']} MB, heap {best.get('driverHeapMB', '?')} MB,"
          f" compiled shaders {best.get('driverCodeMB', '?')} MB;"
          f" other libraries {best['librariesMB']} MB, resident {best['rssMB']} MB")
PY
done
