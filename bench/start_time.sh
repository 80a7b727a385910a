#!/usr/bin/env bash
# Headless start to the end of the loading sequence and quit, from a fresh home each run: the
# median wall time and peak resident memory of RUNS runs (and the spread), plus the
# instructions of one run under callgrind when valgrind is there and CALLGRIND is not 0.
#   bench/start_time.sh BUILD_DIR [RUNS]   (default 21 runs)
set -euo pipefail
BUILD=$(cd "${1:?build folder}" && pwd)
RUNS=${2:-21}
WORK=$(mktemp -d /tmp/vp_start_time.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
printf 'wait-loaded 30\nquit\n' > "$WORK/start.txt"
python3 - "$BUILD" "$RUNS" "$WORK" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time
build, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times, peaks = [], []
for i in range(runs):
    home = os.path.join(work, "home")
    shutil.rmtree(home, ignore_errors=True)
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    t0 = time.perf_counter()
    subprocess.run([build + "/voxpaint", "--headless", "--home", home, "--data", build + "/data",
                    "--script", work + "/start.txt"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times.append((time.perf_counter() - t0) * 1000)
    peaks.append(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)  # the largest child so far
times.sort()
print(f"headless start to loaded and quit: median {statistics.median(times):.1f} ms "
      f"(min {times[0]:.1f}, max {times[-1]:.1f}, {runs} runs); peak RSS {max(peaks) / 1024:.1f} MB")
PY
if [ "${CALLGRIND:-1}" != 0 ] && command -v valgrind >/dev/null; then
  rm -rf "$WORK/home"
  valgrind --tool=callgrind --callgrind-out-file="$WORK/cg" "$BUILD/voxpaint" --headless --home "$WORK/home" \
    --data "$BUILD/data" --script "$WORK/start.txt" >/dev/null 2>&1
  echo "instructions of one run (callgrind): $(grep -E '^(summary|totals):' "$WORK/cg" | head -1 | awk '{print $2}')"
fi
