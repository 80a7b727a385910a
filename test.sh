#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build's unit, scenario and window tests,
# then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then the browser
# build's tests in headless chromium when emscripten and chromium are installed (VP_WEB_TESTS=1
# installs them with scripts/setup-web.sh; VP_WEB_TESTS=0 skips the browser).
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
if [ "${VP_WEB_TESTS:-}" = 1 ] || { [ "${VP_WEB_TESTS:-}" != 0 ] && command -v emcc && command -v chromium; } >/dev/null 2>&1; then
  bash scripts/setup-web.sh
  node --test tests/web/*.test.mjs
fi
