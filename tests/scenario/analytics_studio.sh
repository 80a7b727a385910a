#!/usr/bin/env bash
# The studio's analytics loop (tools/analytics): the collector's answers, the game's uploader
# against it with repeated and refused batches, a small cohort with the collector killed
# halfway, SQLite and ClickHouse giving the same report, and the 200-player fixture's figures.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/mission.xml
# matplotlib comes from Debian (scripts/setup.sh); another python3 first on PATH may lack it.
py=python3
"$py" -c "import matplotlib" 2> /dev/null || py=/usr/bin/python3
players=4 days=3
# The sanitizer build plays several times slower: a smaller cohort shows the same.
[ -n "${VP_SANITIZED:-}" ] && players=2 days=2
"$py" "${VP_SOURCE_DIR:-$(dirname "$0")/../..}/tools/analytics/test_analytics.py" --build "$BIN" --data "$DATA" \
  --players "$players" --days "$days" || fail "studio analytics"
echo "studio analytics ok"
