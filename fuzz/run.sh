#!/usr/bin/env bash
# Builds the VOX reader fuzz target with clang and runs it: fuzz/run.sh [SECONDS] [libFuzzer args...]
# Seeds: ../shared/testdata/vox when present, and the example model sources when a built voxtool
# is at $VOXTOOL (default build/release/voxtool). The build folder is $VP_FUZZ_BUILD (build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
[ $# -gt 0 ] && shift
. fuzz/lib.sh
fuzz_configure
ninja -C "$B" fuzz_vox
corpus=$B/corpus-vox
mkdir -p "$corpus"
if [ -d ../shared/testdata/vox ]; then cp ../shared/testdata/vox/*.vox "$corpus"/ 2>/dev/null || true; fi
tool=${VOXTOOL:-build/release/voxtool}
if [ -x "$tool" ]; then
  for m in assets/models/examples/*.voxsrc; do
    "$tool" build "$m" -o "$corpus/$(basename "$m" .voxsrc).vox" >/dev/null
  done
fi
exec "$B/fuzz_vox" "$corpus" -max_total_time="$secs" -max_len=65536 -rss_limit_mb=2048 "$@"
