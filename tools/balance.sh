#!/usr/bin/env bash
# The balance report: the autoplay player through missions 1..99 for each reaction time and
# seed, in parallel processes; then one report per mission (tools/balance_report.py, which
# also checks the tuning rules) and its picture (tools/balance_plot.py).
#   tools/balance.sh OUT_DIR [BUILD-FOLDER] [SEEDS] [JOBS]   (default build/release, 5, 8)
# Writes OUT_DIR/balance.json and OUT_DIR/balance.png; exits 1 when a tuning rule fails.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?output folder}
build=${2:-build/release}
seeds=${3:-5}
jobs=${4:-8}
mkdir -p "$out/runs"
runs=()
for r in 150 250 400; do
  for s in $(seq 1 "$seeds"); do runs+=("$r $s"); done
done
play() {
  local r=$1 s=$2 home
  home=$(mktemp -d /tmp/vp_balance.XXXXXX)
  ALSOFT_DRIVERS=null "$BUILD/voxpaint" --headless --autoplay --reaction "$r" --seed "$s" --missions 1-99 \
    --home "$home" --data "$BUILD/data" --report "$OUT/runs/r${r}_s${s}.json" > "$home/out.txt" 2>&1 ||
    { echo "balance: reaction $r seed $s failed: $(tail -1 "$home/out.txt")" >&2; rm -rf "$home"; return 1; }
  rm -rf "$home"
}
export -f play
export BUILD=$build OUT=$out
start=$(date +%s)
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'play $0 $1'
echo "balance: ${#runs[@]} runs in $(($(date +%s) - start)) s"
status=0
python3 tools/balance_report.py "$out/runs" "$out/balance.json" || status=1
# matplotlib comes from Debian (scripts/setup.sh); another python3 first on PATH may lack it.
py=python3
"$py" -c "import matplotlib" 2> /dev/null || py=/usr/bin/python3
"$py" tools/balance_plot.py "$out/balance.json" "$out/balance.png"
exit $status
