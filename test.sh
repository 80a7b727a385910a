#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build's unit, scenario and window tests,
# then the unit tests and the headless scenarios again under AddressSanitizer and
# UndefinedBehaviorSanitizer (an -O1 build that plays the release build's data), then every fuzz
# target for 30 seconds (all at once) on its committed seed corpus. Each stage's time is printed
# at the end.
# VP_WEB_TESTS=1 adds the browser build and its tests in headless chromium (scripts/setup-web.sh
# installs emscripten and chromium); they are asked for, not run by default, because building
# the libraries and the game for the browser and playing it there costs about 10 minutes on two
# cores on top of the rest.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
export ALSOFT_DRIVERS=null
times=()
stage() {  # stage NAME COMMAND...: runs it and keeps its time for the summary
  local name=$1 start=$SECONDS
  shift
  "$@"
  times+=("$(printf '%-24s %5d s' "$name" $((SECONDS - start)))")
}
summary() { printf 'test.sh: %s\n' "${times[@]}" "$(printf '%-24s %5d s' total "$SECONDS")"; }
trap summary EXIT

stage setup bash scripts/setup.sh
stage "release build" bash -c "cmake --preset release >/dev/null && cmake --build --preset release -j $jobs"
stage "release tests" ctest --preset release -j "$jobs"
stage "asan build" bash -c "cmake --preset asan >/dev/null &&
  cmake --build --preset asan -j $jobs --target voxpaint voxtool vp_unit_tests"
stage "asan unit tests" env ASAN_OPTIONS=detect_leaks=0 build/asan/tests/vp_unit_tests --gtest_brief=1
stage "asan scenarios" ctest --preset asan -L scenario -j "$jobs"
stage fuzz bash fuzz/ci.sh 30
if [ "${VP_WEB_TESTS:-}" = 1 ]; then
  bash scripts/setup-web.sh
  node --test tests/web/*.test.mjs
fi
