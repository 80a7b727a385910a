#!/usr/bin/env bash
# Builds the browser version (scripts/setup-web.sh) and serves it on 127.0.0.1.
#   ./web.sh [PORT]    (default 8080; 0 picks a free port)
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup-web.sh
exec node scripts/serve-web.mjs --port "${1:-8080}"
