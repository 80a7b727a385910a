#include "game/level/MVOccupancy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bit i of out[i / 64] set where cells[i] is not 0, for the n cells in their own order; one
// word past the last is 0, so a run of bits may be read across a word's end.
void packNonZero(const uint8_t* cells, size_t n, std::vector<uint64_t>& out) {
    out.resize(n / 64 + 2);
    uint64_t* o = out.data();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 64 <= n; i += 64) {
        uint64_t eq = 0;  // bit set where the cell is 0
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i + 16 * k));
            eq |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))))
                  << (16 * k);
        }
        *o++ = ~eq;
    }
#else
    for (; i + 64 <= n; i += 64) {
        uint64_t word = 0;
        for (int k = 0; k < 64; k += 8) {
            uint64_t x;
            std::memcpy(&x, cells + i + k, 8);
            const uint64_t high =
                (((x & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | x) & 0x8080808080808080ULL;
            word |= (((high >> 7) * 0x0102040810204080ULL) >> 56) << k;  // gathers the eight high bits
        }
        *o++ = word;
    }
#endif
    uint64_t last = 0;
    for (size_t k = 0; i + k < n; ++k) last |= static_cast<uint64_t>(cells[i + k] != 0) << k;
    *o++ = last;
    *o = 0;
}

// The 64 bits from bit p on.
uint64_t bitsFrom(const uint64_t* bits, size_t p) {
    const size_t w = p >> 6, b = p & 63;
    return b ? bits[w] >> b | bits[w + 1] << (64 - b) : bits[w];
}

// Set bits of words[0..n). Without a population-count instruction std::popcount is a library
// call, so the plain build counts bits by halves; on x86 a second copy uses the instruction
// where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target("popcnt")]] int bitCount(const uint64_t* words, int n) {
    int c = 0;
    for (int i = 0; i < n; ++i) c += std::popcount(words[i]);
    return c;
}
[[gnu::target("default")]]
#endif
int bitCount(const uint64_t* words, int n) {
    int c = 0;
    for (int i = 0; i < n; ++i) {
        uint64_t x = words[i];
        x = x - ((x >> 1) & 0x5555555555555555ULL);
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        c += static_cast<int>((x * 0x0101010101010101ULL) >> 56);
    }
    return c;
}

// Square 64 x 64 bit matrix in place: bit j of a[i] becomes bit i of a[j]. Six rounds swap
// ever smaller blocks; in all but the last, rows k and k + 1 move alike, two to a vector.
void transpose64(uint64_t a[64]) {
    uint64_t m = 0x00000000FFFFFFFFULL;
#if defined(__SSE2__)
    for (int j = 32; j != 1; j >>= 1, m ^= (m << j)) {
        const __m128i mv = _mm_set1_epi64x(static_cast<long long>(m)), shift = _mm_cvtsi32_si128(j);
        for (int k = 0; k < 64; k = ((k | j) + 2) & ~j) {
            __m128i* lo = reinterpret_cast<__m128i*>(a + k);
            __m128i* hi = reinterpret_cast<__m128i*>(a + (k | j));
            const __m128i x = _mm_loadu_si128(lo), y = _mm_loadu_si128(hi);
            const __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srl_epi64(x, shift), y), mv);
            _mm_storeu_si128(lo, _mm_xor_si128(x, _mm_sll_epi64(t, shift)));
            _mm_storeu_si128(hi, _mm_xor_si128(y, t));
        }
    }
    for (int k = 0; k < 64; k += 2) {  // j = 1
        const uint64_t t = ((a[k] >> 1) ^ a[k + 1]) & m;
        a[k] ^= t << 1;
        a[k + 1] ^= t;
    }
#else
    for (int j = 32; j != 0; j >>= 1, m ^= (m << j))
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k] ^= t << j;
            a[k | j] ^= t;
        }
#endif
}

// Row r of `src` (cols bits, at src + r * srcStride words) becomes column r of `dst` (row c at
// dst + c * dstStride); every word of `dst` is written.
void transposeBits(const uint64_t* src, size_t srcStride, int rows, int cols, uint64_t* dst,
                   size_t dstStride) {
    uint64_t block[64];
    for (int rb = 0; rb * 64 < rows; ++rb)
        for (int cb = 0; cb * 64 < cols; ++cb) {
            const int n = std::min(64, rows - rb * 64);
            const int m = std::min(64, cols - cb * 64);
            uint64_t* out = dst + static_cast<size_t>(cb) * 64 * dstStride + rb;
            for (int i = 0; i < n; ++i) block[i] = src[(rb * 64 + i) * srcStride + cb];
            const int ones = bitCount(block, n);
            if (ones < 192) {
                // A sparse block (a small model's slice) is cheaper bit by bit.
                for (int j = 0; j < m; ++j) out[j * dstStride] = 0;
                for (int i = 0; i < n; ++i)
                    for (uint64_t b = block[i]; b; b &= b - 1)
                        out[std::countr_zero(b) * dstStride] |= uint64_t{1} << i;
                continue;
            }
            std::fill(block + n, block + 64, uint64_t{0});
            transpose64(block);
            for (int j = 0; j < m; ++j) out[j * dstStride] = block[j];
        }
}

}  // namespace

void MVOccupancy::build(const MVGrid3& g, bool allAxes) {
    sx = g.sx, sy = g.sy, sz = g.sz;
    wx = words(sx), wy = words(sy), wz = words(sz);
    // The grid's cells as one bit stream, then each column along z (contiguous in the grid) cut
    // out of it a word at a time.
    packNonZero(g.cells.data(), g.cells.size(), flat_);
    z_.resize(static_cast<size_t>(sx) * sy * wz);
    const uint64_t tail = sz % 64 ? (uint64_t{1} << (sz % 64)) - 1 : ~uint64_t{0};
    uint64_t* out = z_.data();
    for (size_t col = 0, columns = static_cast<size_t>(sx) * sy; col < columns; ++col, out += wz) {
        const size_t p = col * sz;
        for (int w = 0; w + 1 < wz; ++w) out[w] = bitsFrom(flat_.data(), p + 64 * w);
        out[wz - 1] = bitsFrom(flat_.data(), p + 64 * (wz - 1)) & tail;
    }
    if (!allAxes) return;
    y_.resize(static_cast<size_t>(sx) * sz * wy);
    x_.resize(static_cast<size_t>(sy) * sz * wx);
    for (int x = 0; x < sx; ++x)
        transposeBits(&z_[static_cast<size_t>(x) * sy * wz], wz, sy, sz,
                      &y_[static_cast<size_t>(x) * sz * wy], wy);
    for (int y = 0; y < sy; ++y)
        transposeBits(&z_[static_cast<size_t>(y) * wz], static_cast<size_t>(sy) * wz, sx, sz,
                      &x_[static_cast<size_t>(y) * sz * wx], wx);
}
