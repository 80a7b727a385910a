#!/usr/bin/env bash
# Installs every Debian package the project needs, only when something is missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libpugixml-dev nlohmann-json3-dev rapidjson-dev libstb-dev
  libbullet-dev libopenal-dev libcurl4-openssl-dev fonts-wqy-microhei librsvg2-bin python3
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl1-mesa-dev libegl-mesa0
  clang libclang-rt-14-dev python3 python3-fonttools python3-matplotlib
  clickhouse-server
)
# The browser build and its tests (scripts/setup-web.sh): the compiler, Debian's sources of the
# libraries, the browser, and brotli for the page's compressed copies.
WEB_PKGS=(emscripten chromium dpkg-dev brotli)
missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t need < <(missing "${PKGS[@]}")
mapfile -t need_web < <(missing "${WEB_PKGS[@]}")
if [ ${#need[@]} -gt 0 ] || [ ${#need_web[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]} ${need_web[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  [ ${#need[@]} -eq 0 ] || $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${need[@]}"
  [ ${#need_web[@]} -eq 0 ] || $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${need_web[@]}"
fi
