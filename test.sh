#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build's unit, scenario and window tests,
# then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then every
# fuzz target for 30 seconds (all at once) on its committed seed corpus.
# VP_WEB_TESTS=1 adds the browser build and its tests in headless chromium (scripts/setup-web.sh
# installs emscripten and chromium); they are asked for, not run by default, because building
# the libraries and the game for the browser and playing it there costs about 10 minutes on two
# cores on top of the rest.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
jobs=$(nproc)
export ALSOFT_DRIVERS=null
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target vp_unit_tests
ASAN_OPTIONS=detect_leaks=0 build/asan/tests/vp_unit_tests --gtest_brief=1
bash fuzz/ci.sh 30
if [ "${VP_WEB_TESTS:-}" = 1 ]; then
  bash scripts/setup-web.sh
  node --test tests/web/*.test.mjs
fi
