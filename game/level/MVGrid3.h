#pragma once
// A dense 3-D byte grid indexed [x, y, z]; the storage of voxel and face colour indices.
#include <cstddef>
#include <cstdint>
#include <vector>

struct MVGrid3 {
    int sx = 0, sy = 0, sz = 0;
    std::vector<uint8_t> cells;

    MVGrid3() = default;
    MVGrid3(int x, int y, int z) : sx(x), sy(y), sz(z), cells(static_cast<size_t>(x) * y * z, 0) {}

    size_t index(int x, int y, int z) const { return (static_cast<size_t>(x) * sy + y) * sz + z; }
    uint8_t at(int x, int y, int z) const { return cells[index(x, y, z)]; }
    uint8_t& at(int x, int y, int z) { return cells[index(x, y, z)]; }
    bool inside(int x, int y, int z) const { return x >= 0 && y >= 0 && z >= 0 && x < sx && y < sy && z < sz; }
    // 0 outside the grid, so neighbour tests need no bounds checks of their own.
    uint8_t get(int x, int y, int z) const { return inside(x, y, z) ? at(x, y, z) : 0; }
    int length(int dim) const { return dim == 0 ? sx : dim == 1 ? sy : sz; }
};
