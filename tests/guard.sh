# Sourced first by the scenario and window tests: however a test ends (done, failed, stopped,
# or past its deadline), every process it started ends with it. ctest's time-out kills only the
# test's process group, and `timeout` or a failed check left behind a game (or Xvfb, or a
# server) that could run for hours. The deadline (VP_TEST_DEADLINE seconds, set under ctest's
# TIMEOUT) stops the test's processes itself, so the time-out is reported and nothing is left.
# A test that needs more clean-up sets its own EXIT trap and calls stop_started in it.

# skip REASON: the test cannot run here (ctest counts it as skipped). Under VP_NO_SKIP=1, as
# ./test.sh runs them after installing everything, that is a failure: a skipped test must not
# hide a missing install step.
skip() {
  if [ "${VP_NO_SKIP:-0}" = 1 ]; then
    echo "FAIL: $* (VP_NO_SKIP=1: every test must run)" >&2
    exit 1
  fi
  echo "SKIP: $*"
  exit 77
}
# started_by PID: the processes below PID, parents first.
started_by() {
  local c
  for c in $(pgrep -P "$1" 2>/dev/null); do
    echo "$c"
    started_by "$c"
  done
}
# stop_started [EXCEPT]: ends every process this test started (but EXCEPT and what it started).
stop_started() {
  local p pids=() skip=() left
  [ -z "${1:-}" ] || mapfile -t skip < <(echo "$1"; started_by "$1")
  for p in $(started_by $$); do
    [[ " ${skip[*]} " == *" $p "* ]] || pids+=("$p")
  done
  [ ${#pids[@]} -gt 0 ] || return 0
  kill -TERM "${pids[@]}" 2>/dev/null || true
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    left=0
    for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && left=1; done
    [ $left = 1 ] || return 0
    sleep 0.2
  done
  kill -KILL "${pids[@]}" 2>/dev/null || true
}
trap stop_started EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
if [ "${VP_TEST_DEADLINE:-0}" -gt 0 ]; then
  # The watch sleeps in the background, only it holding the test's error output (ctest waits
  # for the test's output to close). At the deadline it tells the test first (bash acts on it as soon as the
  # command it waits on ends), then ends what the test started.
  (
    exec 3>&2 >/dev/null 2>&1 </dev/null
    sleep "$VP_TEST_DEADLINE" 3>&- &
    wait $! || exit 0
    echo "FAIL: timed out after $VP_TEST_DEADLINE s" >&3
    kill -TERM $$
    stop_started "$BASHPID"
  ) &
  VP_TEST_WATCH=$!
fi
