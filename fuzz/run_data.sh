#!/usr/bin/env bash
# Builds the save-text and table fuzz targets with clang and runs each:
# fuzz/run_data.sh [SECONDS] [libFuzzer args...]. Seeds: a fresh save's text and the shipped tables.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
[ $# -gt 0 ] && shift
. fuzz/lib.sh
fuzz_configure
ninja -C "$B" fuzz_save fuzz_tables
mkdir -p "$B/corpus-save" "$B/corpus-tables"
printf '%s' '{"regTime":"2020-03-04T05:06:07.1234567+08:00","diamond":100,"islandDict":{"1":{"idx":1,"pos_x":2}},"scoreDicts":{"3":{"score":5}},"szLuckSkin":[0,1],"trackName":null,"arScale":0.02}' \
  > "$B/corpus-save/seed.json"
cp assets/xml/en/*.xml "$B/corpus-tables/" 2>/dev/null || true
"$B/fuzz_save" "$B/corpus-save" -max_total_time="$secs" -max_len=8192 -rss_limit_mb=2048 "$@"
exec "$B/fuzz_tables" "$B/corpus-tables" -max_total_time="$secs" -max_len=65536 -rss_limit_mb=2048 "$@"
