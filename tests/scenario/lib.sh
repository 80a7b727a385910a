# Shared helpers for headless scenarios. Source it; $1 of the scenario is the build folder with
# the data. The programs come from VP_BIN_DIR when it is set (the sanitizer build plays the
# release build's data), else from the same folder.
BUILD=${1:?build folder}
BIN=${VP_BIN_DIR:-$BUILD}
GAME="$BIN/voxpaint"
TOOL="$BIN/voxtool"
DATA="$BUILD/data"
WORK=$(mktemp -d /tmp/vp_scenario.XXXXXX)
. "$(dirname "${BASH_SOURCE[0]}")/../guard.sh"
trap 'stop_started; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
need_data() { [ -f "$DATA/$1" ] || skip "$DATA/$1 not built"; }
# run_script NAME [voxpaint args...] < script text
run_script() {
  local name=$1; shift
  cat > "$WORK/$name.txt"
  "$GAME" --headless --home "$WORK/home" --data "$DATA" --script "$WORK/$name.txt" "$@" \
    > "$WORK/$name.out" 2> "$WORK/$name.err"
}
json_get() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval('d'+sys.argv[2]))" "$1" "$2"; }
# island_player NOWLV DIAMONDS [voxpaint args...]: a saved player who has reached the island, with diamonds, and
# the board's outer land locked.
island_player() {
  local lv=$1 diamonds=$2
  shift 2
  run_script setup "$@" <<S || fail "setup run: $(tail -3 "$WORK/setup.err")"
wait-loaded
player-set nowLv $lv
player-set diamond $diamonds
island-lock 8
island-intro-seen
focus-lost
wait 0.2
quit
S
}
# saved_player NOWLV [SCRIPT LINE...]: a saved player who has reached level NOWLV, the given set-up
# lines run before the save.
saved_player() {
  local lv=$1
  shift
  run_script setup <<S || fail "setup run: $(tail -3 "$WORK/setup.err")"
wait-loaded
player-set nowLv $lv
$(printf '%s\n' "$@")
focus-lost
wait 0.2
quit
S
}
# place_new CANDIDATE: the script lines that take a model from the list and place it.
place_new() { printf 'tap btnAddModel\nwait 1.5\ntap %s\nwait 1.5\ntap btnPlace\nwait 1.2\n' "$1"; }
