#!/usr/bin/env bash
# A test past its deadline ends the games it started, also one behind `timeout` (in a process
# group of its own, which ctest's time-out does not reach), and fails saying so; a test that
# fails ends the game it left running in the background.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/level.xml
HERE="$(cd "$(dirname "$0")" && pwd)"
# inner NAME FAIL_AT_ONCE: a test that starts two endless games, then waits on one or fails.
inner() {
  cat > "$WORK/$1.sh" <<EOS
. "$HERE/lib.sh" "$BUILD"
echo "\$WORK"
timeout 600 "\$GAME" --headless --home "\$WORK/home2" --data "\$DATA" --seconds 100000 >/dev/null 2>&1 &
"\$GAME" --headless --home "\$WORK/home3" --data "\$DATA" --seconds 100000 >/dev/null 2>&1 &
[ $2 = 0 ] || { sleep 1; fail "on purpose"; }
run_script forever <<<"wait 100000"
echo "FAIL: the game ended by itself"
EOS
}
# still_running DIR: the processes whose command line names DIR.
still_running() {
  local f a
  for f in /proc/[0-9]*/cmdline; do
    { mapfile -d '' -t a < "$f"; } 2>/dev/null || continue
    [[ "${a[*]}" == *"$1/"* ]] && echo "${f//[^0-9]/}: ${a[*]}"
  done
  return 0
}
for t in deadline:0 failed:1; do
  name=${t%%:*}
  inner "$name" "${t#*:}"
  start=$SECONDS
  VP_TEST_DEADLINE=3 bash "$WORK/$name.sh" > "$WORK/$name.out" 2> "$WORK/$name.err"
  rc=$?
  [ $rc != 0 ] || fail "$name: the test passed: $(cat "$WORK/$name.out")"
  [ $((SECONDS - start)) -lt 20 ] || fail "$name: the test took $((SECONDS - start)) s"
  if [ "$name" = deadline ]; then
    grep -q "timed out after 3 s" "$WORK/$name.err" || fail "deadline: no time-out message: $(cat "$WORK/$name.err")"
  fi
  inner_work=$(head -n1 "$WORK/$name.out")
  [ -n "$inner_work" ] || fail "$name: the test did not start"
  sleep 0.5
  left=$(still_running "$inner_work")
  [ -z "$left" ] || fail "$name: still running after the test: $left"
done
echo "deadline: ok"
