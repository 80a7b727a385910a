#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display available. Run the game headless instead:"
  echo "  build/release/voxpaint --headless --home /tmp/voxpaint-home --seconds 10"
  exit 0
fi
exec build/release/voxpaint "$@"
