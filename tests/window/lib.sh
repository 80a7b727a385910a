# Shared set-up of the window tests. Source it first; $1 of the test is the build folder. The
# game comes from VP_BIN_DIR when it is set, else from the same folder. WORK is the test's own
# scratch folder; it goes, with every process the test started, however the test ends.
BUILD=${1:?build folder}
BIN=${VP_BIN_DIR:-$BUILD}
GAME="$BIN/voxpaint"
DATA="$BUILD/data"
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$HERE/../guard.sh"
command -v xvfb-run >/dev/null || skip "xvfb-run missing"
WORK=$(mktemp -d "/tmp/vp_$(basename "$0" .sh).XXXXXX")
trap 'stop_started; rm -rf "$WORK"' EXIT
export ALSOFT_DRIVERS=null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$GAME" ] || fail "no game at $GAME"
