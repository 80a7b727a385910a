#!/usr/bin/env bash
# Installs from Debian's packages every program and library the build and the tests use, each
# only when what the project needs of it is missing: a program found on PATH counts whatever
# its version or origin (a newer node with its own npm stays as it is), a library or driver
# counts when its Debian package is installed.
set -euo pipefail
need=()      # installed with their recommends
need_web=()  # the browser part's, without them (chromium and emscripten would pull in a lot)
have() { command -v "$1" >/dev/null 2>&1; }
deb() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# The content build runs Debian's python3 (cmake/Data.cmake), so its modules are checked there.
pymod() { [ -x /usr/bin/python3 ] && /usr/bin/python3 -c "import $1" >/dev/null 2>&1; }
# The fuzz targets and the sanitizer build link clang's runtimes.
clang_rt() {
  have clang++ || return 1
  local dir
  dir=$(clang++ --print-runtime-dir 2>/dev/null) || return 1
  [ -f "$dir/libclang_rt.fuzzer-x86_64.a" ] && [ -f "$dir/libclang_rt.asan-x86_64.a" ]
}

# The build.
have g++ && have make || need+=(build-essential)
have cmake || need+=(cmake)
have ninja || need+=(ninja-build)
have pkg-config || need+=(pkg-config)
have git || need+=(git)
[ -x /usr/bin/python3 ] || need+=(python3)
pymod fontTools.subset || need+=(python3-fonttools)
have rsvg-convert || need+=(librsvg2-bin)
for p in libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libpugixml-dev nlohmann-json3-dev \
  rapidjson-dev libstb-dev libbullet-dev libopenal-dev libcurl4-openssl-dev libegl1-mesa-dev \
  fonts-wqy-microhei fonts-noto-cjk libgtest-dev libgmock-dev libbenchmark-dev; do
  deb "$p" || need+=("$p")
done
# The scenarios and window tests: the window under Xvfb with Mesa's software drivers, the
# scripts' python3, and pgrep for ending what a test started.
have xvfb-run && have Xvfb || need+=(xvfb)
have xauth || need+=(xauth)
have pgrep || need+=(procps)
for p in libgl1-mesa-dri libegl-mesa0; do deb "$p" || need+=("$p"); done
# The sanitizer build and the fuzz targets.
have clang || need+=(clang)
clang_rt || need+=(libclang-rt-14-dev)
# tools/balance.sh draws its picture with matplotlib.
pymod matplotlib || need+=(python3-matplotlib)
# The studio's analytics tests run a local ClickHouse beside SQLite (tools/analytics).
[ -x /usr/sbin/clickhouse-server ] || have clickhouse-server || need+=(clickhouse-server)

# The browser build and its tests (scripts/setup-web.sh): the compiler, dpkg-source for the
# libraries' Debian sources, brotli for the page's compressed copies, node and npm for the page
# tests (npm ci in tests/web) and the browser they drive.
have emcc && have emcmake || need_web+=(emscripten)
have dpkg-source || need_web+=(dpkg-dev)
have brotli || need_web+=(brotli)
have node || need_web+=(nodejs)
# Debian's npm needs Debian's nodejs: beside a node from elsewhere that lacks its own npm it
# cannot go in, and apt is asked first (below) so the set-up says so instead of breaking.
need_npm=0
have npm || need_npm=1
have chromium || have chromium-browser || have google-chrome || need_web+=(chromium)

if [ ${#need[@]} -gt 0 ] || [ ${#need_web[@]} -gt 0 ] || [ $need_npm = 1 ]; then
  [ $need_npm = 0 ] || need_web+=(npm)
  echo "setup: installing ${need[*]} ${need_web[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  apt=($SUDO apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  if [ $need_npm = 1 ] && have node && ! "${apt[@]}" install -s -qq --no-install-recommends "${need_web[@]}" >/dev/null 2>&1; then
    echo "setup: npm is missing, and Debian's npm does not go beside $(command -v node) ($(node --version));" \
      "install the npm of that node" >&2
    exit 1
  fi
  [ ${#need[@]} -eq 0 ] || "${apt[@]}" install -y -qq "${need[@]}"
  [ ${#need_web[@]} -eq 0 ] || "${apt[@]}" install -y -qq --no-install-recommends "${need_web[@]}"
fi
