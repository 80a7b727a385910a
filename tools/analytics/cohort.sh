#!/usr/bin/env bash
# A simulated cohort end to end on one machine: the studio's collector, N autoplay players of
# the real game over DAYS days of the game's clock posting to it, then the report page.
#   tools/analytics/cohort.sh [-j JOBS] [--store SPEC] [--restart] [--build DIR] [--data DIR] N DAYS [OUT_DIR]
# OUT_DIR (default build/cohort) gets the store (analytics.db unless --store), the players'
# private folders, cohort.json (what was played and delivered) and the report page
# (report.html with its plots, report.json with its figures). --restart kills the collector
# halfway through and starts it again; no event may be lost or counted twice.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
opts=()
build=$root/build/release
data=
while [ $# -gt 0 ]; do
  case $1 in
    -j) opts+=(--jobs "$2"); shift 2 ;;
    -j*) opts+=(--jobs "${1#-j}"); shift ;;
    --store) opts+=(--store "$2"); shift 2 ;;
    --restart) opts+=(--restart); shift ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --data) data=$(cd "$2" && pwd); shift 2 ;;
    *) break ;;
  esac
done
n=${1:?usage: cohort.sh [-j JOBS] [--store SPEC] [--restart] [--build DIR] [--data DIR] N DAYS [OUT_DIR]}
days=${2:?DAYS}
out=${3:-$root/build/cohort}
mkdir -p "$out"
out=$(cd "$out" && pwd)
data=${data:-$build/data}
[ -x "$build/voxpaint" ] || { echo "cohort: no game at $build/voxpaint (build it first)" >&2; exit 1; }
# matplotlib comes from Debian (scripts/setup.sh); another python3 first on PATH may lack it.
py=python3
"$py" -c "import matplotlib" 2> /dev/null || py=/usr/bin/python3
"$py" "$root/tools/analytics/cohort.py" "${opts[@]}" --build "$build" --data "$data" "$n" "$days" "$out"
store=$("$py" -c "import json,sys; print(json.load(open(sys.argv[1]))['store'])" "$out/cohort.json")
"$py" "$root/tools/analytics/report" --store "$store" --data "$data" --cohort "$out/cohort.json" "$out"
