# Shared by the fuzz run scripts: configures the clang fuzz build in $B (default build/fuzz).
B=${VP_FUZZ_BUILD:-build/fuzz}
fuzz_configure() {
  CC=clang CXX=clang++ cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_BUILD_FUZZ=ON \
    -DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF -DVP_BUILD_DATA=OFF >/dev/null
}
