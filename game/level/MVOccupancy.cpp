#include "game/level/MVOccupancy.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// One bit per byte of p[0..7]: bit i set when byte i is not 0.
uint64_t nonZeroBits8(const uint8_t* p) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    const uint64_t high = (((x & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | x) & 0x8080808080808080ULL;
    return ((high >> 7) * 0x0102040810204080ULL) >> 56;  // gathers the eight high bits
}

// Set bits of x, without a library call on targets that have no population-count instruction.
int bitCount(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Square 64 x 64 bit matrix in place: bit j of a[i] becomes bit i of a[j].
void transpose64(uint64_t a[64]) {
    uint64_t m = 0x00000000FFFFFFFFULL;
    for (int j = 32; j != 0; j >>= 1, m ^= (m << j))
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k] ^= t << j;
            a[k | j] ^= t;
        }
}

// Row r of `src` (cols bits, at src + r * srcStride words) becomes column r of `dst` (row c at
// dst + c * dstStride). `dst` starts zeroed, so empty blocks are skipped.
void transposeBits(const uint64_t* src, size_t srcStride, int rows, int cols, uint64_t* dst, size_t dstStride) {
    uint64_t block[64];
    for (int rb = 0; rb * 64 < rows; ++rb)
        for (int cb = 0; cb * 64 < cols; ++cb) {
            const int n = std::min(64, rows - rb * 64);
            int ones = 0;
            for (int i = 0; i < n; ++i) {
                block[i] = src[(rb * 64 + i) * srcStride + cb];
                ones += bitCount(block[i]);
            }
            if (ones == 0) continue;
            if (ones < 192) {
                // A sparse block (a small model's slice) is cheaper bit by bit.
                for (int i = 0; i < n; ++i)
                    for (uint64_t b = block[i]; b; b &= b - 1)
                        dst[(cb * 64 + std::countr_zero(b)) * dstStride + rb] |= uint64_t{1} << i;
                continue;
            }
            std::fill(block + n, block + 64, uint64_t{0});
            transpose64(block);
            for (int j = 0; j < 64 && cb * 64 + j < cols; ++j) dst[(cb * 64 + j) * dstStride + rb] = block[j];
        }
}

}  // namespace

void MVOccupancy::build(const MVGrid3& g, bool allAxes) {
    sx = g.sx, sy = g.sy, sz = g.sz;
    wx = words(sx), wy = words(sy), wz = words(sz);
    z_.assign(static_cast<size_t>(sx) * sy * wz, 0);
    // Each column along z is contiguous in the grid: pack it eight cells at a time.
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y) {
            const uint8_t* cells = &g.cells[g.index(x, y, 0)];
            uint64_t* out = &z_[(static_cast<size_t>(x) * sy + y) * wz];
            int z = 0;
            for (; z + 8 <= sz; z += 8) out[z >> 6] |= nonZeroBits8(cells + z) << (z & 63);
            for (; z < sz; ++z) out[z >> 6] |= static_cast<uint64_t>(cells[z] != 0) << (z & 63);
        }
    if (!allAxes) return;
    y_.assign(static_cast<size_t>(sx) * sz * wy, 0);
    x_.assign(static_cast<size_t>(sy) * sz * wx, 0);
    for (int x = 0; x < sx; ++x)
        transposeBits(&z_[static_cast<size_t>(x) * sy * wz], wz, sy, sz, &y_[static_cast<size_t>(x) * sz * wy], wy);
    for (int y = 0; y < sy; ++y)
        transposeBits(&z_[static_cast<size_t>(y) * wz], static_cast<size_t>(sy) * wz, sx, sz,
                      &x_[static_cast<size_t>(y) * sz * wx], wx);
}
