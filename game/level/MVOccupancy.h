#pragma once
// Which cells of a voxel grid are filled, one bit per cell, as rows of up to 256 bits along each
// axis. The visible faces of a whole row are then one and-not of two neighbouring rows, which is
// what the face grids and the display mesher are built from.
#include <cstdint>
#include <vector>

#include "game/level/MVGrid3.h"

class MVOccupancy {
public:
    MVOccupancy() = default;
    // Rows along z always; along x and y too when `allAxes` (the mesher needs them, faces not).
    MVOccupancy(const MVGrid3& grid, bool allAxes) { build(grid, allAxes); }
    // Refills the rows for `grid`, reusing the storage of an earlier build.
    void build(const MVGrid3& grid, bool allAxes);

    int sx = 0, sy = 0, sz = 0;
    int wx = 0, wy = 0, wz = 0;  // 64-bit words per row along x, y, z

    // Bits z of column (x, y).
    const uint64_t* alongZ(int x, int y) const { return &z_[(static_cast<size_t>(x) * sy + y) * wz]; }
    // Bits y of the row at (x, z).
    const uint64_t* alongY(int x, int z) const { return &y_[(static_cast<size_t>(x) * sz + z) * wy]; }
    // Bits x of the row at (y, z).
    const uint64_t* alongX(int y, int z) const { return &x_[(static_cast<size_t>(y) * sz + z) * wx]; }

    static int words(int bits) { return (bits + 63) / 64; }

private:
    std::vector<uint64_t> z_, y_, x_, flat_;
};
