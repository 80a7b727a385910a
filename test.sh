#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build's unit, scenario and window tests,
# then the unit tests and the headless scenarios again under AddressSanitizer and
# UndefinedBehaviorSanitizer (an -O1 build that plays the release build's data), then every fuzz
# target for 30 seconds (all at once) on its committed seed corpus, then the browser build in
# headless chromium. Each stage's time is printed at the end.
# The browser part is built beside the rest: its libraries while the desktop build runs (their
# configure steps use one core), the game for the browser while the desktop tests run; its
# page tests run last. VP_WEB_TESTS=0 leaves it out.
set -euo pipefail
cd "$(dirname "$0")"
times=()
stage() {  # stage NAME COMMAND...: runs it and keeps its time for the summary
  local name=$1 start=$SECONDS
  shift
  "$@"
  times+=("$(printf '%-20s %5d s' "$name" $((SECONDS - start)))")
}
summary() { printf 'test.sh: %s\n' "${times[@]}" "$(printf '%-20s %5d s' total "$SECONDS")"; }
stage setup bash scripts/setup.sh
jobs=${VP_JOBS:-$(nproc)}
export ALSOFT_DRIVERS=null
# Everything is installed by now: a scenario or window test that would skip fails instead.
export VP_NO_SKIP=1
web=${VP_WEB_TESTS:-1}
mkdir -p build
web_log=build/web-test.log
web_pid=""
if [ "$web" = 1 ]; then
  : >"$web_log"
  nice -n 10 bash scripts/setup-web.sh --deps >>"$web_log" 2>&1 &
  web_pid=$!
fi
# A failure elsewhere stops the browser part too (the job and everything it started).
stop_tree() {
  local c
  for c in $(pgrep -P "$1" 2>/dev/null); do stop_tree "$c"; done
  kill "$1" 2>/dev/null || true
}
trap 'summary; [ -z "$web_pid" ] || stop_tree "$web_pid"' EXIT
# The browser part's outcome, with its log when it failed.
web_wait() {
  [ -n "$web_pid" ] || return 0
  local rc=0
  wait "$web_pid" || rc=$?
  web_pid=""
  if [ $rc != 0 ]; then
    tail -n 60 "$web_log"
    echo "test.sh: the browser build failed (whole log in $web_log)" >&2
    exit $rc
  fi
}

stage "release build" eval 'cmake --preset release >/dev/null && cmake --build --preset release -j "$jobs"'
if [ "$web" = 1 ]; then
  stage "web libraries wait" web_wait
  # The data folder comes from the desktop tree, which is built by now. Beside the desktop
  # tests it takes only the time they leave idle (the window tests run one at a time), so their
  # screens keep their pace.
  (cmake --preset web >/dev/null && nice -n 19 cmake --build --preset web -j "$jobs") >>"$web_log" 2>&1 &
  web_pid=$!
fi
stage "release tests" ctest --preset release -j "$jobs"
stage "asan build" eval 'cmake --preset asan >/dev/null &&
  cmake --build --preset asan -j "$jobs" --target voxpaint voxtool vp_unit_tests'
stage "asan unit tests" env ASAN_OPTIONS=detect_leaks=0 build/asan-clang/tests/vp_unit_tests --gtest_brief=1
stage "asan scenarios" ctest --preset asan -L scenario -j "$jobs"
stage fuzz bash fuzz/ci.sh 30
if [ "$web" = 1 ]; then
  stage "web build wait" web_wait
  # Lighthouse scores the page's main-thread time, so it runs alone, after the other page tests
  # (which node runs side by side on a machine with many cores).
  stage "web tests" env VP_WEB_REQUIRED=1 node --test $(ls tests/web/*.test.mjs | grep -v lighthouse)
  stage "web lighthouse" env VP_WEB_REQUIRED=1 node --test tests/web/lighthouse.test.mjs
fi
