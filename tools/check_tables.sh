#!/usr/bin/env bash
# The committed tables (assets/xml/<lang>/*.xml, assets/Lang/*) are what the table generator
# writes from the committed content: a fresh run of tools/tables/make_tables.py on a scratch copy
# of its inputs must give them byte for byte. Fails naming every file that differs.
#   tools/check_tables.sh [SOURCE_ROOT]
set -euo pipefail
SRC=$(cd "${1:-$(dirname "$0")/..}" && pwd)
T=$(mktemp -d /tmp/vp_tables.XXXXXX)
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/tools" "$T/game/data" "$T/assets/xml/en"
cp -r "$SRC/tools/tables" "$T/tools/tables"
rm -rf "$T/tools/tables/__pycache__"
cp "$SRC/game/data/Languages.def" "$T/game/data/"
# Without the built models the generator keeps the cube counts the English level table lists.
cp "$SRC/assets/xml/en/level.xml" "$T/assets/xml/en/"
python3 -B "$T/tools/tables/make_tables.py" > "$T/out.txt" 2>&1 ||
  { cat "$T/out.txt" >&2; echo "FAIL: the table generator fails on the committed content" >&2; exit 1; }
bad=0
for d in assets/xml assets/Lang; do
  while read -r f; do
    if [ ! -f "$SRC/$d/$f" ]; then
      echo "FAIL: $d/$f is written by the generator but not committed" >&2; bad=1
    elif [ ! -f "$T/$d/$f" ]; then
      echo "FAIL: $d/$f is committed but the generator does not write it" >&2; bad=1
    elif ! cmp -s "$SRC/$d/$f" "$T/$d/$f"; then
      echo "FAIL: $d/$f differs from a fresh run of tools/tables/make_tables.py" \
        "(first at line $(cmp "$SRC/$d/$f" "$T/$d/$f" | sed -n 's/.*line \([0-9]*\).*/\1/p'); rerun the generator and commit)" >&2
      bad=1
    fi
  done < <({ (cd "$SRC/$d" && find . -type f); (cd "$T/$d" && find . -type f); } | sed 's#^\./##' | sort -u)
done
[ $bad = 0 ] || exit 1
echo "tables: the committed tables are a fresh run of the generator"
