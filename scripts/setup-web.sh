#!/usr/bin/env bash
# Sets up and builds the browser version: installs emscripten and chromium when missing,
# fetches the Debian sources of the libraries the game links (SDL2, SDL2_ttf, FreeType,
# HarfBuzz, Bullet, pugixml), builds them once with emscripten into build/web-deps, then
# builds the game with the `web` preset into build/web.
#   scripts/setup-web.sh            everything
#   scripts/setup-web.sh --deps     only the packages and the libraries
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=${VP_WEB_DEPS:-$ROOT/build/web-deps}
PREFIX=$DEPS/prefix
JOBS=${VP_JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs

# --- Debian packages (the browser's among them) -----------------------------------------------
bash scripts/setup.sh

# --- npm packages of the page tests ---------------------------------------------------------
if [ ! -d tests/web/node_modules/puppeteer-core ] || [ ! -d tests/web/node_modules/lighthouse ]; then
  echo "setup-web: npm ci in tests/web"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

# --- Debian sources through a private apt configuration -------------------------------------
# The deb-src entries are the machine's own Debian entries with their type changed; the
# machine's apt set-up is read, never written.
APT=$DEPS/apt
apt_private() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/sources.list.d" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" -o Dir::State::status=/var/lib/dpkg/status \
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}
prepare_apt() {
  [ -f "$APT/ready" ] && return
  mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial"
  local found=0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$APT/sources.list.d/debian-src.sources"
    found=1
  fi
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' >"$APT/sources.list.d/debian-src.list"
    found=1
  fi
  if [ $found = 0 ]; then
    echo "setup-web: no Debian sources entry found in /etc/apt" >&2
    exit 1
  fi
  apt_private update -qq
  touch "$APT/ready"
}

# fetch PACKAGE: unpacks the source package into $DEPS/src/PACKAGE-VERSION, prints that folder.
fetch() {
  local pkg=$1 dir
  dir=$(ls -d "$DEPS/src/$pkg"-[0-9]* 2>/dev/null | head -n1 || true)
  if [ -z "$dir" ] || [ ! -f "$DEPS/src/$pkg.fetched" ]; then
    prepare_apt
    rm -rf "$DEPS/src/$pkg"-[0-9]* "$DEPS/src/$pkg"_*
    mkdir -p "$DEPS/src"
    (cd "$DEPS/src" && apt_private source -qq "$pkg" >"$DEPS/src/$pkg.log" 2>&1) ||
      { tail -n 20 "$DEPS/src/$pkg.log" >&2; exit 1; }
    touch "$DEPS/src/$pkg.fetched"
    dir=$(ls -d "$DEPS/src/$pkg"-[0-9]* | head -n1)
  fi
  echo "$dir"
}

# build NAME SRCDIR [cmake options...]: configures, builds and installs into $PREFIX.
build() {
  local name=$1 src=$2
  shift 2
  local stamp="$DEPS/$name.built"
  [ -f "$stamp" ] && return
  echo "setup-web: building $name"
  local t0=$SECONDS
  local b="$DEPS/build/$name"
  rm -rf "$b"
  mkdir -p "$DEPS/build"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
    { tail -n 40 "$b.log"; exit 1; }
  if [ -n "${TARGETS:-}" ]; then
    # shellcheck disable=SC2086
    cmake --build "$b" -j "$JOBS" --target $TARGETS >>"$b.log" 2>&1 || { tail -n 40 "$b.log"; exit 1; }
  else
    cmake --build "$b" -j "$JOBS" >>"$b.log" 2>&1 || { tail -n 40 "$b.log"; exit 1; }
    cmake --install "$b" >>"$b.log" 2>&1 || { tail -n 40 "$b.log"; exit 1; }
  fi
  touch "$stamp"
  echo "setup-web: $name built in $((SECONDS - t0)) s"
}

mkdir -p "$PREFIX"
# The sources first (one apt at a time), then the libraries side by side: their configure steps
# run one compiler check after another, so several at once keep both cores of a small machine
# busy. FreeType comes before HarfBuzz and SDL2_ttf needs every other.
PUGIXML_SRC=$(fetch pugixml)
SDL2_SRC=$(fetch libsdl2)
FREETYPE_SRC=$(fetch freetype)
HARFBUZZ_SRC=$(fetch harfbuzz)
SDL2_TTF_SRC=$(fetch libsdl2-ttf)
BULLET_SRC=$(fetch bullet)

# SDL2: only what the game calls (video, events, timers, files, locale) with the emscripten
# drivers; sound is emscripten's OpenAL. With the emscripten the check results were recorded
# under, they are read from a file instead of about 300 compiler runs.
SDL2_OPTS=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_OFFSCREEN=OFF
  -DSDL_DUMMYVIDEO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OPENGL=OFF -DSDL_VIRTUAL_JOYSTICK=OFF)
EMCC_VERSION=$(emcc --version 2>/dev/null | sed -nE '1s/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p')
SDL2_CHECKS=$ROOT/scripts/web/sdl2-checks-emscripten-$EMCC_VERSION.cmake
[ -f "$SDL2_CHECKS" ] && SDL2_OPTS=(-C "$SDL2_CHECKS" "${SDL2_OPTS[@]}")

# Bullet: only the collision world and the maths it stands on.
build_bullet() {
  TARGETS="BulletCollision LinearMath" build bullet "$BULLET_SRC" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  if [ ! -f "$PREFIX/lib/libBulletCollision.a" ]; then
    mkdir -p "$PREFIX/lib" "$PREFIX/include/bullet"
    cp "$DEPS/build/bullet/src/BulletCollision/libBulletCollision.a" "$DEPS/build/bullet/src/LinearMath/libLinearMath.a" "$PREFIX/lib/"
    (cd "$BULLET_SRC/src" && find . -name '*.h' -exec cp --parents {} "$PREFIX/include/bullet/" \;)
  fi
}
# FreeType and HarfBuzz: the TrueType outlines and shaping the font needs, nothing that links
# another library; FreeType with the TrueType driver only (scripts/web/ftmodule.h), HarfBuzz in
# its lean form (no AAT tables, variations, glyph names or other extras the UI text never uses).
build_fonts() {
  cp "$ROOT/scripts/web/ftmodule.h" "$FREETYPE_SRC/include/freetype/config/ftmodule.h"
  build freetype-ttf "$FREETYPE_SRC" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build harfbuzz-lean "$HARFBUZZ_SRC" "-DCMAKE_CXX_FLAGS=-DHB_LEAN -DHB_MINI" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}
pids=()
(build sdl2 "$SDL2_SRC" "${SDL2_OPTS[@]}") & pids+=($!)
build_fonts & pids+=($!)
(build pugixml "$PUGIXML_SRC" -DPUGIXML_BUILD_TESTS=OFF && build_bullet) & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ $failed = 0 ] || { echo "setup-web: a library did not build (logs in $DEPS/build)" >&2; exit 1; }
build sdl2-ttf "$SDL2_TTF_SRC" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
echo "setup-web: libraries ready in $PREFIX"
[ "${1:-}" = "--deps" ] && exit 0

# --- the game -------------------------------------------------------------------------------
# The data folder and resources come from the desktop build's content tools.
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target vp_data
cmake --preset web >/dev/null
cmake --build --preset web -j "$JOBS"
