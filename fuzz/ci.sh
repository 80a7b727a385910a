#!/usr/bin/env bash
# The CI fuzz pass: builds only the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each
# for SECONDS (default 30) on a copy of its committed seed corpus (fuzz/corpus/), all at once.
# Fails when a target finds a crash, a leak-free abort or a timeout; the input is kept under
# $B/artifacts. fuzz/ci.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}
. fuzz/lib.sh
targets="vox save tables texts remote script prefs island"
fuzz_configure
work=$(mktemp -d /tmp/vp_fuzz_ci.XXXXXX)
trap 'rm -rf "$work"' EXIT
ninja -C "$B" -j "${VP_JOBS:-$(nproc)}" $(for t in $targets; do echo "fuzz_$t"; done) > "$work/build.log" 2>&1 ||
  { grep -E -A8 '^FAILED|error' "$work/build.log" | head -60; echo "fuzz: the targets do not build"; exit 1; }
mkdir -p "$B/artifacts"
declare -A maxlen=([vox]=65536 [save]=8192 [tables]=65536 [texts]=16384 [remote]=4096 [script]=2048 [prefs]=4096 [island]=8192)
pids=()
for t in $targets; do
  cp -r "fuzz/corpus/$t" "$work/$t"
  ASAN_OPTIONS=detect_leaks=0 "$B/fuzz_$t" "$work/$t" -max_total_time="$secs" -max_len="${maxlen[$t]}" \
    -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$B/artifacts/$t-" > "$work/$t.log" 2>&1 &
  pids+=("$!:$t")
done
failed=0
for p in "${pids[@]}"; do
  if wait "${p%%:*}"; then
    echo "fuzz_${p#*:}: $(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$work/${p#*:}.log" | tail -1)s"
  else
    echo "fuzz_${p#*:} FAILED:"; tail -40 "$work/${p#*:}.log"; failed=1
  fi
done
exit $failed
