// The three mesh builds of MVImporter: build meshes, display meshes and individual cubes.
// It must not read VOX files (MVImporter.cpp does).
#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/MVImporter.h"
#include "game/level/MVOccupancy.h"
#include "game/level/MVVoxModelMesh.h"
#include "game/level/MVVoxModelVoxel.h"

namespace {

// Corner signs of each face's quad, relative to the cube centre; -1 picks the box's low edge,
// +1 its high edge on that axis.
constexpr int kCorner[6][4][3] = {
    {{+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1}},  // +x
    {{-1, -1, +1}, {-1, +1, +1}, {-1, +1, -1}, {-1, -1, -1}},  // -x
    {{+1, +1, +1}, {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}},  // +y
    {{+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, {-1, -1, -1}},  // -y
    {{+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1}, {-1, -1, +1}},  // +z
    {{-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, {+1, -1, -1}},  // -z
};
const glm::vec3 kNormal[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

glm::vec3 cornerSign(int f, int k) { return glm::vec3(kCorner[f][k][0], kCorner[f][k][1], kCorner[f][k][2]); }
// Corner k of face F of the box lo..hi.
template <int F>
glm::vec3 boxCorner(const glm::vec3& lo, const glm::vec3& hi, int k) {
    return glm::vec3(kCorner[F][k][0] < 0 ? lo.x : hi.x, kCorner[F][k][1] < 0 ? lo.y : hi.y,
                     kCorner[F][k][2] < 0 ? lo.z : hi.z);
}

// Every quad's u runs from corner 1 to corner 2 and v from corner 2 to corner 3, so each face
// direction has one tangent; this is what a per-triangle tangent pass yields for these quads.
struct FaceTangents {
    glm::vec4 t[6];
    FaceTangents() {
        for (int f = 0; f < 6; ++f) {
            const glm::vec3 tu = glm::normalize(cornerSign(f, 1) - cornerSign(f, 0));
            const glm::vec3 tv = cornerSign(f, 2) - cornerSign(f, 1);
            t[f] = glm::vec4(tu, glm::dot(glm::cross(kNormal[f], tu), tv) < 0.0f ? -1.0f : 1.0f);
        }
    }
};
const FaceTangents kTangents;

bool facesGenerated(const MVVoxelChunk& vc) {
    for (auto& f : vc.faces)
        if (f.colorIndices.sx != vc.voxels.sx || f.colorIndices.sy != vc.voxels.sy ||
            f.colorIndices.sz != vc.voxels.sz)
            return false;
    return true;
}

float voxelSize(float sizePerVox) { return sizePerVox > 0.0f ? sizePerVox : 0.1f; }

// Corner occlusion: each corner of a face is shaded by the three cubes that touch it in front
// of the face (two sides and the diagonal), against the whole model, so a cube revealed later
// already carries the shade its finished neighbours give it. The nine cells in front of a face
// make a 9-bit index, bit (du + 1) * 3 + (dv + 1) over the face's two other axes in x, y, z
// order; a table turns it into the shades of the four corners, two bits each.
struct CornerShades {
    uint8_t code[6][512];
    CornerShades() {
        for (int f = 0; f < 6; ++f) {
            const int axis = f / 2, ua = axis == 0 ? 1 : 0, va = axis == 2 ? 1 : 2;
            for (int plane = 0; plane < 512; ++plane) {
                auto filled = [&](glm::ivec3 o) { return (plane >> ((o[ua] + 1) * 3 + (o[va] + 1))) & 1; };
                int c = 0;
                for (int k = 0; k < 4; ++k) {
                    glm::ivec3 a(0), b(0);
                    bool first = true;
                    for (int i = 0; i < 3; ++i) {
                        if (i == axis) continue;
                        (first ? a : b)[i] = kCorner[f][k][i];
                        first = false;
                    }
                    const int s1 = filled(a), s2 = filled(b), d = filled(a + b);
                    c |= (s1 && s2 ? 3 : s1 + s2 + d) << (2 * k);
                }
                code[f][plane] = static_cast<uint8_t>(c);
            }
        }
    }
};
const CornerShades kCornerShades;
constexpr float kShade[4] = {1.0f, 0.8f, 0.64f, 0.5f};

// The 3 x 3 x 3 cells around a cube, read from the occupancy columns along z (nine reads instead
// of 27 bounds-checked cell lookups), in two layouts whose face planes are runs of bits:
// `x` has bit (dx + 1) * 9 + (dy + 1) * 3 + (dz + 1), `z` has bit (dz + 1) * 9 + (dx + 1) * 3 + (dy + 1).
struct Neighbourhood {
    uint32_t x = 0, z = 0;

    // The 9-bit index of the cells in front of face f.
    int plane(int f) const {
        switch (f) {
            case 0: return (x >> 18) & 511;
            case 1: return x & 511;
            case 2: return yPlane(6);
            case 3: return yPlane(0);
            case 4: return (z >> 18) & 511;
            default: return z & 511;
        }
    }
    int yPlane(int o) const { return ((x >> o) & 7) | ((x >> (o + 9)) & 7) << 3 | ((x >> (o + 18)) & 7) << 6; }
};

// Bits z - 1, z and z + 1 of a column of `words` 64-bit words, at bits 0, 1 and 2; 0 past its ends.
uint32_t columnBits3(const uint64_t* col, int words, int z) {
    const int w = z >> 6, b = z & 63;
    uint32_t r = static_cast<uint32_t>((col[w] >> b) & 3) << 1;
    if (b == 63 && w + 1 < words) r |= static_cast<uint32_t>(col[w + 1] & 1) << 2;
    if (b > 0)
        r |= static_cast<uint32_t>((col[w] >> (b - 1)) & 1);
    else if (w > 0)
        r |= static_cast<uint32_t>(col[w - 1] >> 63);
    return r;
}

Neighbourhood neighbourhood(const MVOccupancy& occ, int x, int y, int z) {
    static const uint64_t kEmpty[4] = {0, 0, 0, 0};  // a column off the grid (at most 256 cells)
    Neighbourhood n;
    for (int dx = 0; dx < 3; ++dx) {
        const bool xin = x + dx - 1 >= 0 && x + dx - 1 < occ.sx;
        for (int dy = 0; dy < 3; ++dy) {
            const bool in = xin && y + dy - 1 >= 0 && y + dy - 1 < occ.sy;
            const uint32_t b = columnBits3(in ? occ.alongZ(x + dx - 1, y + dy - 1) : kEmpty, occ.wz, z);
            const int j = dx * 3 + dy;
            n.x |= b << (dx * 9 + dy * 3);
            n.z |= (b & 1) << j | ((b >> 1) & 1) << (9 + j) | (b >> 2) << (18 + j);
        }
    }
    return n;
}

// The quads of one cube, gathered and then appended to the mesh arrays together: one copy per
// attribute and cube instead of a capacity check per value.
struct CubeQuads {
    glm::vec3 pos[24], normal[24];
    glm::vec4 color[24], tangent[24];
    glm::vec2 uv[24];
    float ao[24];
    uint32_t tri[36];
    int quads = 0;

    // Face F of the box [lo, hi]; `base` is the quad's first vertex in its mesh.
    template <int F>
    void add(const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& col, int c, int shades, uint32_t base) {
        const int v = 4 * quads;
        for (int k = 0; k < 4; ++k) {
            pos[v + k] = boxCorner<F>(lo, hi, k);
            normal[v + k] = kNormal[F];
            color[v + k] = col;
            tangent[v + k] = kTangents.t[F];
            ao[v + k] = kShade[(shades >> (2 * k)) & 3];
        }
        const float u0 = (c - 1) / 256.0f, u1 = c / 256.0f;
        uv[v] = {u0, 0.0f}, uv[v + 1] = {u1, 0.0f}, uv[v + 2] = {u1, 1.0f}, uv[v + 3] = {u0, 1.0f};
        // Split the quad along the diagonal whose corners are alike, or the occlusion shows as a
        // crease across the face.
        uint32_t* t = tri + 6 * quads;
        const float* a = ao + v;
        if (a[0] + a[2] < a[1] + a[3])
            t[0] = base + 1, t[1] = base + 2, t[2] = base + 3, t[3] = base + 3, t[4] = base, t[5] = base + 1;
        else
            t[0] = base, t[1] = base + 1, t[2] = base + 2, t[3] = base + 2, t[4] = base + 3, t[5] = base;
        ++quads;
    }
    void add(int f, const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& col, int c, int shades, uint32_t base) {
        switch (f) {
            case 0: return add<0>(lo, hi, col, c, shades, base);
            case 1: return add<1>(lo, hi, col, c, shades, base);
            case 2: return add<2>(lo, hi, col, c, shades, base);
            case 3: return add<3>(lo, hi, col, c, shades, base);
            case 4: return add<4>(lo, hi, col, c, shades, base);
            default: return add<5>(lo, hi, col, c, shades, base);
        }
    }
};

eng::GameObject* createChild(const std::string& name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::create(name, parent);
    go->transform.localPosition = glm::vec3(0);
    go->transform.localRotation = glm::quat(1, 0, 0, 0);
    go->transform.localScale = glm::vec3(1);
    return go;
}

// A merged rectangle in grid units, turned into a quad once their number (and so the mesh sizes)
// is known.
struct DisplayRect {
    uint8_t face, color, d, u, v;
    uint16_t w, h;  // up to 256
};
struct DisplayScratch {
    MVOccupancy occ;
    std::vector<DisplayRect> rects;
    std::vector<uint64_t> mask, same;
    std::vector<uint8_t> plane;
};

// The low n bits (n up to 64).
uint64_t lowBits(int n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }
// Bits [u, u + n) of a row of 64-bit words, word by word.
uint64_t wordBits(int w, int u, int n) {
    const int lo = std::max(u, 64 * w) - 64 * w, hi = std::min(u + n, 64 * w + 64) - 64 * w;
    return hi <= lo ? 0 : lowBits(hi - lo) << lo;
}
bool allBitsSet(const uint64_t* row, int u, int n) {
    for (int w = u >> 6; n > 0 && w <= (u + n - 1) >> 6; ++w)
        if ((row[w] & wordBits(w, u, n)) != wordBits(w, u, n)) return false;
    return true;
}
// How many bits of `row` are set from bit u on, counting no further than bit `limit`.
int runOfSetBits(const uint64_t* row, int u, int limit) {
    int n = 0;
    for (int w = u >> 6, b = u & 63; u + n < limit; ++w, b = 0) {
        const int ones = std::countr_zero(~(row[w] >> b));  // at most 64 - b: the shift brings in zeros
        n += ones;
        if (ones < 64 - b) break;
    }
    return std::min(n, limit - u);
}
// Bit i set where p[i] equals p[i + 1], for i below 64 (reads p[0..64]).
uint64_t equalNext64(const uint8_t* p) {
    uint64_t r = 0;
#if defined(__SSE2__)
    for (int k = 0; k < 64; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 1));
        r |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)))) << k;
    }
#else
    for (int k = 0; k < 64; k += 8) {
        uint64_t x, y;
        std::memcpy(&x, p + k, 8);
        std::memcpy(&y, p + k + 1, 8);
        x ^= y;
        const uint64_t zero = ~(((x & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | x | 0x7F7F7F7F7F7F7F7FULL);
        r |= (((zero >> 7) * 0x0102040810204080ULL) >> 56) << k;  // gathers the eight high bits
    }
#endif
    return r;
}

// Display quads, gathered a batch at a time and appended to the mesh arrays together.
class DisplayWriter {
public:
    DisplayWriter(const std::array<glm::vec4, 256>& palette, size_t quads) : palette_(palette), left_(quads) { open(); }

    template <int F>
    void quad(const glm::vec3& lo, const glm::vec3& hi, int c) {
        if (inMesh_ == kQuadsPerMesh) {
            flush();
            close();
            open();
        }
        const int v = 4 * n_;
        const glm::vec4 col = palette_[c - 1];
        for (int k = 0; k < 4; ++k) {
            pos_[v + k] = boxCorner<F>(lo, hi, k);
            normal_[v + k] = kNormal[F];
            color_[v + k] = col;
            tangent_[v + k] = kTangents.t[F];
        }
        const float u0 = (c - 1) / 256.0f, u1 = c / 256.0f;
        uv_[v] = {u0, 0.0f}, uv_[v + 1] = {u1, 0.0f}, uv_[v + 2] = {u1, 1.0f}, uv_[v + 3] = {u0, 1.0f};
        const uint32_t b = static_cast<uint32_t>(4 * inMesh_);
        uint32_t* t = tri_ + 6 * n_;
        t[0] = b, t[1] = b + 1, t[2] = b + 2, t[3] = b + 2, t[4] = b + 3, t[5] = b;
        ++inMesh_, --left_;
        if (++n_ == kBatch) flush();
    }

    std::vector<std::shared_ptr<eng::Mesh>> finish() {
        flush();
        close();
        return std::move(meshes_);
    }

private:
    // A mesh closes when one more quad would pass the vertex limit.
    static constexpr size_t kQuadsPerMesh = (MVImporter::kMaxVerticesPerMesh - 4) / 4 + 1;
    static constexpr int kBatch = 64;

    void open() {
        cur_ = std::make_shared<eng::Mesh>();
        const size_t quads = std::min(left_, kQuadsPerMesh);
        auto& m = cur_->data;
        m.vertices.reserve(quads * 4);
        m.normals.reserve(quads * 4);
        m.colors.reserve(quads * 4);
        m.uv.reserve(quads * 4);
        m.tangents.reserve(quads * 4);
        m.triangles.reserve(quads * 6);
        inMesh_ = 0;
    }
    void flush() {
        auto& m = cur_->data;
        const int v = 4 * n_;
        m.vertices.insert(m.vertices.end(), pos_, pos_ + v);
        m.normals.insert(m.normals.end(), normal_, normal_ + v);
        m.colors.insert(m.colors.end(), color_, color_ + v);
        m.uv.insert(m.uv.end(), uv_, uv_ + v);
        m.tangents.insert(m.tangents.end(), tangent_, tangent_ + v);
        m.triangles.insert(m.triangles.end(), tri_, tri_ + 6 * n_);
        n_ = 0;
    }
    void close() {
        cur_->name = std::to_string(meshes_.size());
        cur_->markAllDirty();
        meshes_.push_back(std::move(cur_));
    }

    const std::array<glm::vec4, 256>& palette_;
    size_t left_, inMesh_ = 0;
    int n_ = 0;
    glm::vec3 pos_[4 * kBatch], normal_[4 * kBatch];
    glm::vec4 color_[4 * kBatch], tangent_[4 * kBatch];
    glm::vec2 uv_[4 * kBatch];
    uint32_t tri_[6 * kBatch];
    std::shared_ptr<eng::Mesh> cur_;
    std::vector<std::shared_ptr<eng::Mesh>> meshes_;
};

// Merges the shown faces of direction f into rectangles (appended to scratch.rects); returns the
// unit faces they cover. W: 64-bit words per bit row along u (the grid side along u up to 64 W).
template <int W>
long long mergeFace(int f, const MVGrid3& vox, const MVOccupancy& occ, DisplayScratch& scratch) {
    // Slices d along the face's axis a; in a slice, rows v along the second in-plane axis and
    // bits u along the first: merging runs along u first, as it always has.
    const int a = f / 2, ua = a == 0 ? 1 : 0, va = a == 2 ? 1 : 2;
    const int nd = vox.length(a), nu = vox.length(ua), nv = vox.length(va);
    const int step = f % 2 == 0 ? 1 : -1;
    const size_t sy = static_cast<size_t>(vox.sy), sz = static_cast<size_t>(vox.sz);
    // Bit rows of slice d, row v: bits + d * rowsD + v * rowsV.
    const uint64_t* bits = a == 0 ? occ.alongY(0, 0) : occ.alongX(0, 0);
    const ptrdiff_t rowsD = a == 2 ? W : static_cast<ptrdiff_t>(sz) * W;
    const ptrdiff_t rowsV = a == 2 ? static_cast<ptrdiff_t>(sz) * W : W;
    // Grid index of slice d, row v, bit u: d * strideD + v * strideV + u * strideU.
    const size_t strideD = a == 0 ? sy * sz : a == 1 ? sz : 1;
    const size_t strideV = a == 2 ? sz : 1;
    const size_t strideU = a == 0 ? sz : sy * sz;
    const uint8_t* cells = vox.cells.data();
    // Per row: the faces still to merge, the faces whose next face along u shows the same colour
    // (so runs are found a word at a time), and the colours of the shown faces (0 where no face
    // shows, and past the row's end so eight colours compare at a time); the colours are read
    // from the grid once per face. A row's colours are cleared once merged, so the arrays are
    // filled once per direction, not per slice.
    const size_t planeRow = 64 * W + 16;
    scratch.mask.resize(static_cast<size_t>(nv) * W);
    scratch.same.resize(static_cast<size_t>(nv) * W);
    scratch.plane.assign(planeRow * nv, 0);
    uint64_t* const mask = scratch.mask.data();
    uint64_t* const same = scratch.same.data();
    uint8_t* const plane = scratch.plane.data();
    std::vector<DisplayRect>& rects = scratch.rects;
    uint8_t faceRows[256];
    long long area = 0;
    for (int d = 0; d < nd; ++d) {
        const uint64_t* cur = bits + d * rowsD;
        const uint64_t* next = d + step >= 0 && d + step < nd ? bits + (d + step) * rowsD : nullptr;
        // The slice's shown faces: its cells whose neighbour in the face's direction is empty.
        if (rowsV == W) {  // the slice's rows lie one after another: one pass over its words
            const size_t n = static_cast<size_t>(nv) * W;
            if (next)
                for (size_t i = 0; i < n; ++i) mask[i] = cur[i] & ~next[i];
            else
                std::memcpy(mask, cur, n * sizeof(uint64_t));
        } else {
            for (int v = 0; v < nv; ++v)
                for (int w = 0; w < W; ++w) mask[v * W + w] = cur[v * rowsV + w] & ~(next ? next[v * rowsV + w] : 0);
        }
        int rows = 0;  // the rows with a face to merge, listed in order
        for (int v = 0; v < nv; ++v) {
            uint64_t any = 0;
            for (int w = 0; w < W; ++w) any |= mask[v * W + w];
            faceRows[rows] = static_cast<uint8_t>(v);
            rows += any != 0;
        }
        for (int i = 0; i < rows; ++i) {
            const int v = faceRows[i];
            const uint64_t* m = mask + static_cast<size_t>(v) * W;
            uint8_t* prow = plane + v * planeRow;
            const uint8_t* base = cells + d * strideD + v * strideV;
            for (int w = 0; w < W; ++w)
                for (uint64_t b = m[w]; b; b &= b - 1) {
                    const int u = w * 64 + std::countr_zero(b);
                    prow[u] = base[u * strideU];
                }
            for (int w = 0; w < W; ++w)
                same[static_cast<size_t>(v) * W + w] = equalNext64(prow + 64 * w) & m[w];
        }
        for (int i = 0; i < rows; ++i) {
            const int v = faceRows[i];
            uint64_t* mrow = mask + static_cast<size_t>(v) * W;
            const uint64_t* srow = same + static_cast<size_t>(v) * W;
            uint8_t* prow = plane + v * planeRow;
            for (int w = 0; w < W; ++w)
                while (mrow[w]) {
                    const int k = std::countr_zero(mrow[w]), u = w * 64 + k;
                    const uint8_t c = prow[u];
                    int wd, ht = 1;
                    const uint8_t* pu = prow + u;
                    if (W == 1 || std::countr_zero(~(mrow[w] >> k)) < 64 - k) {
                        // The run ends inside this word: every row below is checked a word at a time.
                        const uint64_t run = (mrow[w] >> k) & (srow[w] >> k << 1 | 1);
                        wd = std::countr_zero(~run);
                        const uint64_t mw = lowBits(wd) << k, sw = lowBits(wd - 1) << k;
                        for (size_t r = static_cast<size_t>(v) + 1; r < static_cast<size_t>(nv); ++r, ++ht)
                            if (pu[(r - v) * planeRow] != c || (mask[r * W + w] & mw) != mw ||
                                (same[r * W + w] & sw) != sw)
                                break;
                        for (int j = 0; j < ht; ++j) mask[(static_cast<size_t>(v) + j) * W + w] &= ~mw;
                    } else {
                        // Along u while the next face shows and has the same colour.
                        wd = 1 + std::min(runOfSetBits(srow, u, nu - 1), runOfSetBits(mrow, u + 1, nu));
                        for (; v + ht < nv; ++ht) {
                            const size_t r = static_cast<size_t>(v + ht);
                            if (pu[ht * planeRow] != c || !allBitsSet(mask + r * W, u, wd) ||
                                !allBitsSet(same + r * W, u, wd - 1))
                                break;
                        }
                        for (int j = 0; j < ht; ++j)
                            for (int x = w; x < W; ++x) mask[static_cast<size_t>(v + j) * W + x] &= ~wordBits(x, u, wd);
                    }
                    rects.push_back({static_cast<uint8_t>(f), c, static_cast<uint8_t>(d), static_cast<uint8_t>(u),
                                     static_cast<uint8_t>(v), static_cast<uint16_t>(wd), static_cast<uint16_t>(ht)});
                    area += static_cast<long long>(wd) * ht;
                }
            // Rows below never look back up: this row's colours can go for the next slice.
            std::memset(prow, 0, 64 * W);
        }
    }
    return area;
}

// The rectangles of face F from r on; returns the first of the next face.
template <int F>
const DisplayRect* emitRects(DisplayWriter& out, const DisplayRect* r, const DisplayRect* end, const glm::vec3& origin,
                             float s) {
    constexpr int a = F / 2, ua = a == 0 ? 1 : 0, va = a == 2 ? 1 : 2;
    for (; r != end && r->face == F; ++r) {
        glm::vec3 lo(0.0f), hi(0.0f);
        lo[a] = static_cast<float>(r->d), hi[a] = static_cast<float>(r->d + 1);
        lo[ua] = static_cast<float>(r->u), hi[ua] = static_cast<float>(r->u + r->w);
        lo[va] = static_cast<float>(r->v), hi[va] = static_cast<float>(r->v + r->h);
        out.quad<F>((lo - origin) * s, (hi - origin) * s, r->color);
    }
    return r;
}

eng::MeshRenderer* attachMesh(MVVoxelChunk& vc, eng::GameObject* go, std::shared_ptr<eng::Mesh> mesh,
                              const std::shared_ptr<eng::Material>& material) {
    auto* mr = go->addComponent<eng::MeshRenderer>();
    mr->mesh = std::move(mesh);
    mr->material = material;
    vc.meshfilter.emplace_back(mr);
    return mr;
}

}  // namespace

std::vector<std::shared_ptr<eng::Mesh>> MVImporter::BuildVoxelMeshes(MVMainChunk& chunk, float sizePerVox,
                                                                     glm::vec3 origin) {
    MVVoxelChunk& vc = chunk.voxelChunk;
    if (!facesGenerated(vc)) GenerateFaces(vc, false);
    const float s = voxelSize(sizePerVox), h = s / 2.0f;
    const uint8_t* faceCells[6];
    for (int f = 0; f < 6; ++f) faceCells[f] = vc.faces[f].colorIndices.cells.data();

    const std::vector<glm::ivec3> order = BuildOrder(vc);
    size_t totalQuads = 0;
    for (const glm::ivec3& p : order) {
        const size_t cell = vc.voxels.index(p.x, p.y, p.z);
        for (int f = 0; f < 6; ++f) totalQuads += faceCells[f][cell] != 0;
    }
    thread_local MVOccupancy occ;  // kept between loads: no fresh pages for every model
    occ.build(vc.voxels, false);

    // Every array is sized once from the quad count and written in one pass over the cubes.
    // A mesh closes when one more quad would pass the vertex limit.
    constexpr size_t kQuadsPerMesh = (kMaxVerticesPerMesh - 4) / 4 + 1;
    std::vector<std::shared_ptr<eng::Mesh>> meshes;
    size_t quadsLeft = totalQuads, inMesh = 0;
    eng::MeshData* d = nullptr;
    auto openMesh = [&] {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->name = std::to_string(meshes.size());
        const size_t quads = std::min(quadsLeft, kQuadsPerMesh), n = 4 * quads;
        d = &mesh->data;
        if (vc.justShow) d->vertices.reserve(n);
        d->normals.reserve(n);
        d->colors.reserve(n);
        d->uv.reserve(n);
        d->uv2.reserve(n);
        d->tangents.reserve(n);
        d->ao.reserve(n);
        d->triangles.reserve(6 * quads);
        meshes.push_back(std::move(mesh));
        inMesh = 0;
    };
    openMesh();
    vc.sortVoxels.clear();
    vc.sortVoxels.reserve(order.size());
    vc.sourceVertices.clear();
    vc.sourceVertices.reserve(4 * totalQuads);
    CubeQuads q;
    auto flush = [&] {
        const int n = 4 * q.quads;
        if (!n) return;
        vc.sourceVertices.insert(vc.sourceVertices.end(), q.pos, q.pos + n);
        if (vc.justShow) d->vertices.insert(d->vertices.end(), q.pos, q.pos + n);
        d->normals.insert(d->normals.end(), q.normal, q.normal + n);
        d->colors.insert(d->colors.end(), q.color, q.color + n);
        d->uv.insert(d->uv.end(), q.uv, q.uv + n);
        d->uv2.insert(d->uv2.end(), MVMainChunk::defaultUV.begin(), MVMainChunk::defaultUV.begin() + n);
        d->tangents.insert(d->tangents.end(), q.tangent, q.tangent + n);
        d->ao.insert(d->ao.end(), q.ao, q.ao + n);
        d->triangles.insert(d->triangles.end(), q.tri, q.tri + 6 * q.quads);
        q.quads = 0;
    };
    for (const glm::ivec3& p : order) {
        const glm::vec3 centre = (glm::vec3(p) - origin + 0.5f) * s;
        vc.sortVoxels.push_back(centre);
        const glm::vec3 lo = centre - h, hi = centre + h;
        const size_t cell = vc.voxels.index(p.x, p.y, p.z);
        const Neighbourhood nb = neighbourhood(occ, p.x, p.y, p.z);
        for (int f = 0; f < 6; ++f) {
            const int c = faceCells[f][cell];
            if (!c) continue;
            if (inMesh == kQuadsPerMesh) {
                flush();
                openMesh();
            }
            q.add(f, lo, hi, chunk.palatte[c - 1], c, kCornerShades.code[f][nb.plane(f)],
                  static_cast<uint32_t>(4 * inMesh));
            ++inMesh;
            --quadsLeft;
        }
        flush();
    }
    // Unless shown at once, every cube starts collapsed at the origin: nothing is drawn until
    // cubes are revealed. Tangents stay those of the full cubes, which reveals bring back.
    for (auto& m : meshes) {
        if (!vc.justShow) m->data.vertices.assign(m->data.normals.size(), glm::vec3(0));
        m->markAllDirty();
    }
    if (meshes.back()->vertexCount() > kVerticesWarning) eng::Log::warning("这个模型定点数量过大,可能存在问题!");
    if (vc.justShow)
        vc.editVertices = vc.sourceVertices;
    else
        vc.editVertices.assign(vc.sourceVertices.size(), glm::vec3(0));
    vc.meshs = meshes;
    return meshes;
}

std::vector<int> MVImporter::BuildMeshVertexCounts(const MVVoxelChunk& vc) {
    const bool haveFaces = facesGenerated(vc);
    std::vector<int> counts{0};
    for (const glm::ivec3& p : BuildOrder(vc)) {
        const size_t cell = vc.voxels.index(p.x, p.y, p.z);
        for (int f = 0; f < 6; ++f) {
            if (!(haveFaces ? vc.faces[f].colorIndices.cells[cell] : vc.voxels.cells[cell])) continue;
            counts.back() += 4;
            if (counts.back() + 4 > kMaxVerticesPerMesh) counts.push_back(0);
        }
    }
    if (counts.size() > 1 && counts.back() == 0) counts.pop_back();
    return counts;
}

std::vector<eng::GameObject*> MVImporter::CreateVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                             std::shared_ptr<eng::Material> material,
                                                             float sizePerVox) {
    return CreateVoxelObjects(chunk, parent, std::move(material), sizePerVox,
                              glm::vec3(chunk.voxelChunk.sizeX() / 2.0f, 0.0f, chunk.voxelChunk.sizeZ() / 2.0f));
}

std::vector<eng::GameObject*> MVImporter::CreateVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                             std::shared_ptr<eng::Material> material,
                                                             float sizePerVox, glm::vec3 origin) {
    if (!material) material = DefaultMaterial(chunk);
    MVVoxelChunk& vc = chunk.voxelChunk;
    const auto meshes = BuildVoxelMeshes(chunk, sizePerVox, origin);
    std::vector<eng::GameObject*> objects;
    for (size_t i = 0; i < meshes.size(); ++i) {
        eng::GameObject* go = createChild(std::to_string(i), parent);
        attachMesh(vc, go, meshes[i], material);
        go->addComponent<MVVoxModelMesh>();
        objects.push_back(go);
    }
    return objects;
}

std::vector<eng::GameObject*> MVImporter::CreateIndividualVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                                       std::shared_ptr<eng::Material> material,
                                                                       float sizePerVox) {
    return CreateIndividualVoxelObjects(
        chunk, parent, std::move(material), sizePerVox,
        glm::vec3(chunk.voxelChunk.sizeX() / 2.0f, 0.0f, chunk.voxelChunk.sizeZ() / 2.0f));
}

std::vector<eng::GameObject*> MVImporter::CreateIndividualVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                                       std::shared_ptr<eng::Material> material,
                                                                       float sizePerVox, glm::vec3 origin) {
    if (!material) material = DefaultMaterial(chunk);
    MVVoxelChunk& vc = chunk.voxelChunk;
    const float s = voxelSize(sizePerVox), h = s / 2.0f;
    vc.sortVoxels.clear();
    vc.meshs.clear();
    std::vector<eng::GameObject*> objects;
    for (const glm::ivec3& p : BuildOrder(vc)) {
        const int c = vc.voxels.at(p.x, p.y, p.z);
        const glm::vec3 centre = (glm::vec3(p) - origin + 0.5f) * s;
        vc.sortVoxels.push_back(centre);

        auto mesh = std::make_shared<eng::Mesh>();
        mesh->name = "voxel";
        auto& d = mesh->data;
        const glm::vec4 col = chunk.palatte[c - 1];
        // Every vertex samples the centre of the cube's palette texel.
        const glm::vec2 uv((c - 0.5f) / 256.0f, 0.5f);
        for (int f = 0; f < 6; ++f) {
            const uint32_t base = static_cast<uint32_t>(d.vertices.size());
            for (int k = 0; k < 4; ++k) {
                d.vertices.push_back(cornerSign(f, k) * h);
                d.normals.push_back(kNormal[f]);
                d.colors.push_back(col);
                d.uv.push_back(uv);
                d.tangents.push_back(kTangents.t[f]);
            }
            for (uint32_t t : {0u, 1u, 2u, 2u, 3u, 0u}) d.triangles.push_back(base + t);
        }
        mesh->markAllDirty();

        eng::GameObject* go = eng::GameObject::create(std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                                          std::to_string(p.z),
                                                      parent);
        go->transform.localPosition = centre;
        go->transform.localRotation = glm::quat(1, 0, 0, 0);
        go->transform.localScale = glm::vec3(1);
        attachMesh(vc, go, mesh, material);
        go->addComponent<MVVoxModelVoxel>();
        go->setActive(false);
        vc.meshs.push_back(std::move(mesh));
        objects.push_back(go);
    }
    return objects;
}

std::vector<std::shared_ptr<eng::Mesh>> MVImporter::BuildDisplayMeshes(const MVMainChunk& chunk, float sizePerVox,
                                                                       DisplayStats* stats) {
    // The face grids are the cubes' colours with hidden faces removed (or all six faces, for
    // build meshes), so the visible faces come straight from the voxels, a row of bits at a time:
    // a face shows where a cube is and its neighbour in that direction is not.
    const MVGrid3& vox = chunk.voxelChunk.voxels;
    // Scratch kept between calls: an island builds up to 30 models in a row, and fresh pages for
    // the bit rows and rectangles cost more than filling them.
    thread_local DisplayScratch scratch;
    MVOccupancy& occ = scratch.occ;
    occ.build(vox, true);
    const float s = voxelSize(sizePerVox);
    const glm::vec3 origin(vox.sx / 2.0f, vox.sy / 2.0f, vox.sz / 2.0f);

    std::vector<DisplayRect>& rects = scratch.rects;
    rects.clear();
    long long area = 0;
    for (int f = 0; f < 6; ++f) {
        const int a = f / 2;
        switch (a == 0 ? occ.wy : occ.wx) {
            case 1: area += mergeFace<1>(f, vox, occ, scratch); break;
            case 2: area += mergeFace<2>(f, vox, occ, scratch); break;
            case 3: area += mergeFace<3>(f, vox, occ, scratch); break;
            default: area += mergeFace<4>(f, vox, occ, scratch); break;
        }
    }
    DisplayWriter out(chunk.palatte, rects.size());
    const DisplayRect *r = rects.data(), *end = r + rects.size();
    r = emitRects<0>(out, r, end, origin, s);
    r = emitRects<1>(out, r, end, origin, s);
    r = emitRects<2>(out, r, end, origin, s);
    r = emitRects<3>(out, r, end, origin, s);
    r = emitRects<4>(out, r, end, origin, s);
    emitRects<5>(out, r, end, origin, s);
    if (stats) *stats = {static_cast<int>(rects.size()), area};
    return out.finish();
}

std::vector<eng::GameObject*> MVImporter::CreateVoxelOBJ(MVMainChunk& chunk, eng::Transform* parent,
                                                         std::shared_ptr<eng::Material> material, float sizePerVox) {
    if (!material) material = DefaultMaterial(chunk);
    MVVoxelChunk& vc = chunk.voxelChunk;
    const auto meshes = BuildDisplayMeshes(chunk, sizePerVox);
    std::vector<eng::GameObject*> objects;
    for (size_t i = 0; i < meshes.size(); ++i) {
        eng::GameObject* go = createChild("VoxelMesh (" + std::to_string(i) + ")", parent);
        attachMesh(vc, go, meshes[i], material);
        go->addComponent<MVVoxModelMesh>();
        objects.push_back(go);
    }
    vc.meshs = meshes;
    return objects;
}
