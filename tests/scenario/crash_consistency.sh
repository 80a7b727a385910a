#!/usr/bin/env bash
# The short form of tools/crash_consistency.py: the real game killed at a few random moments of
# chests, store purchases, videos and island editing; each save left must be a record between
# steps, and a restart must load and keep it.
set -u
. "$(dirname "$0")/lib.sh"
need_data xml/en/box.xml
python3 "$(dirname "$0")/../../tools/crash_consistency.py" "$BIN" --data "$DATA" --kills 8 --seed 5 \
  > "$WORK/crash.out" 2>&1 || { tail -12 "$WORK/crash.out"; fail "crash consistency"; }
tail -1 "$WORK/crash.out"
