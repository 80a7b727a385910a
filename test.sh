#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build's unit, scenario and window tests,
# then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then every
# fuzz target for 30 seconds (all at once) on its committed seed corpus.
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
