#include "game/level/MVImporter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "game/level/MVOccupancy.h"

namespace {

// Bounds-checked little-endian reads over the file; every read reports whether it fit.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> d) : d_(d) {}
    size_t pos() const { return pos_; }
    size_t size() const { return d_.size(); }
    // Relies on pos_ never passing the end; the unsigned subtraction would otherwise wrap to a
    // huge value and let reads through.
    size_t left() const { return d_.size() - pos_; }
    // Does no check of its own, so callers must have shown that the target lies within the file.
    void seek(size_t p) { pos_ = p; }
    bool u32(uint32_t& v) {
        if (left() < 4) return false;
        // The top byte is widened to unsigned before its shift, as a promoted int could reach the
        // sign bit. Bytes 10 01 00 00 (hex) read as 16 + 256 = 272.
        v = d_[pos_] | d_[pos_ + 1] << 8 | d_[pos_ + 2] << 16 | static_cast<uint32_t>(d_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    // Sizes with the top bit set come out negative (FF FF FF FF is -1), which callers must reject
    // before casting to size_t.
    bool i32(int32_t& v) {
        uint32_t u;
        if (!u32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool bytes(uint8_t* out, size_t n) {
        if (left() < n) return false;
        std::memcpy(out, d_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    // Unchecked pointer into the file; the chunk size tests have to cover the range read through
    // it.
    const uint8_t* at(size_t p) const { return d_.data() + p; }

private:
    std::span<const uint8_t> d_;
    size_t pos_ = 0;
};

// Replaces unprintable bytes by '?', so that a damaged id can be put in a log message.
std::string idText(const uint8_t id[4]) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (id[i] >= 32 && id[i] < 127) ? static_cast<char>(id[i]) : '?';
    return s;
}

// Compares exactly four bytes, so `name` needs at least four characters, trailing space included
// as in "VOX ".
bool isId(const uint8_t id[4], const char* name) { return std::memcmp(id, name, 4) == 0; }

std::shared_ptr<MVMainChunk> fail(const std::string& text) {
    eng::Log::error(text);
    return nullptr;
}

// Refers to voxels in place instead of copying them, so it is only meaningful while the file's
// bytes are alive.
struct VoxelList {
    size_t offset;  // first voxel's byte offset in the file
    uint32_t count;
};

// Stores `count` XYZI voxels (file x, y, z, colour) at game cell (x, z, y); returns how many lay
// outside the grid. Each file coordinate byte looks its part of the cell index up in a table,
// where a coordinate past its side reads kOff, so one compare catches a stray voxel on any axis.
// Kept out of line: inlined into the reader, its loop runs short of registers.
[[gnu::noinline]] uint32_t storeVoxels(MVGrid3& grid, const uint8_t* v, uint32_t count) {
    // Beyond any grid (at most 256^3 cells), and three of them still fit a 32-bit size_t (the browser).
    constexpr size_t kOff = size_t{1} << 30;
    uint8_t* cells = grid.cells.data();
    const size_t total = grid.cells.size();
    size_t offX[256], offY[256], offZ[256];  // file axes: game x, z and y
    for (size_t i = 0; i < 256; ++i) {
        offX[i] = i < static_cast<size_t>(grid.sx) ? i * grid.sy * grid.sz : kOff;
        offY[i] = i < static_cast<size_t>(grid.sz) ? i : kOff;
        offZ[i] = i < static_cast<size_t>(grid.sy) ? i * grid.sz : kOff;
    }
    uint32_t skipped = 0;
#pragma GCC unroll 4
    for (const uint8_t* end = v + 4 * static_cast<size_t>(count); v != end; v += 4) {
        const size_t cell = offX[v[0]] + offY[v[1]] + offZ[v[2]];
        if (cell >= total) [[unlikely]] {
            ++skipped;
            continue;
        }
        cells[cell] = v[3];
    }
    return skipped;
}

}  // namespace

// Tests sides, then cells, then cubes, and reports the first limit broken. A value equal to its
// limit passes; `why` may be null and is left untouched on success.
bool MVImporter::CheckModelBudget(int sizeX, int sizeY, int sizeZ, long long cubes, const ModelBudget& budget,
                                  std::string* why) {
    auto refuse = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    const std::string size = std::to_string(sizeX) + " x " + std::to_string(sizeY) + " x " + std::to_string(sizeZ);
    if (sizeX <= 0 || sizeY <= 0 || sizeZ <= 0 || sizeX > budget.maxSide || sizeY > budget.maxSide ||
        sizeZ > budget.maxSide)
        return refuse("model size " + size + " (each side must be 1 to " + std::to_string(budget.maxSide) + ")");
    // Multiplied in 64 bits, since three sides of 2000 already give 8,000,000,000, beyond a 32-bit
    // int.
    const long long cells = static_cast<long long>(sizeX) * sizeY * sizeZ;
    if (cells > budget.maxCells)
        return refuse("model grid " + size + " has " + std::to_string(cells) + " cells, more than " +
                      std::to_string(budget.maxCells));
    if (cubes > budget.maxCubes)
        return refuse("model has " + std::to_string(cubes) + " cubes, more than " + std::to_string(budget.maxCubes));
    return true;
}

// Views the text's bytes in place and forwards them; nothing is copied.
std::shared_ptr<MVMainChunk> MVImporter::LoadVOXFromData(std::string_view data, bool generateFaces, bool isobj,
                                                         const ModelBudget& budget) {
    return LoadVOXFromData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()),
                           generateFaces, isobj, budget);
}

std::shared_ptr<MVMainChunk> MVImporter::LoadVOXFromData(std::span<const uint8_t> data, bool generateFaces,
                                                         bool isobj, const ModelBudget& budget) {
    Reader r(data);
    auto chunk = std::make_shared<MVMainChunk>();
    uint8_t magic[4];
    uint8_t id[4];
    if (!r.bytes(magic, 4) || !r.bytes(chunk->version.data(), 4) || !r.bytes(id, 4))
        return fail("[MVImport] Truncated file: no main chunk");
    if (!isId(magic, "VOX ")) return fail("[MVImport] Not a VOX file: the magic is '" + idText(magic) + "'");
    if (!isId(id, "MAIN")) return fail("[MVImport] Invalid MainChunk ID, main chunk expected");
    int32_t mainContent, mainChildren;
    if (!r.i32(mainContent) || !r.i32(mainChildren)) return fail("[MVImport] Truncated file: main chunk header");
    // The order matters: negatives go first because the casts would make them huge, and
    // mainContent is tested before it is subtracted so that the difference cannot wrap.
    if (mainContent < 0 || mainChildren < 0 || static_cast<size_t>(mainContent) > r.left() ||
        static_cast<size_t>(mainChildren) > r.left() - mainContent)
        return fail("[MVImport] Main chunk runs past the end of the file");
    r.seek(r.pos() + mainContent);
    // The walk stops here, so bytes after the main chunk's children are ignored.
    const size_t end = r.pos() + mainChildren;

    // The grid is allocated once, after the walk, for the last SIZE and the XYZI chunks that
    // follow it: a file of many models costs no more than its last one.
    bool haveSize = false;
    int fileX = 0, fileY = 0, fileZ = 0;
    std::vector<VoxelList> voxelLists;
    bool havePalette = false;

    while (r.pos() < end) {
        const size_t room = end - r.pos();
        int32_t content, children;
        // A chunk header is 12 bytes: id, content size, children size. `room` holds it to the main
        // chunk, whereas the reader itself only knows the end of the file.
        if (room < 12 || !r.bytes(id, 4) || !r.i32(content) || !r.i32(children))
            return fail("[MVImport] Truncated chunk header inside the main chunk");
        const size_t body = r.pos();
        const size_t avail = end - body;
        if (content < 0 || children < 0 || static_cast<size_t>(content) > avail ||
            static_cast<size_t>(children) > avail - content)
            return fail("[MVImport] Chunk '" + idText(id) + "' runs past its parent");
        // Taken from the declared sizes, not from what a branch reads, so a branch may stop early.
        // It lies at least 12 bytes past the chunk's start, so the walk always advances, and
        // children of a chunk are stepped over.
        const size_t next = body + content + children;

        if (isId(id, "PACK")) {
            uint32_t models;
            if (content < 4 || !r.u32(models)) return fail("[MVImport] PACK chunk too short");
        } else if (isId(id, "SIZE")) {
            int32_t x, y, z;
            if (content < 12 || !r.i32(x) || !r.i32(y) || !r.i32(z)) return fail("[MVImport] SIZE chunk too short");
            if (x <= 0 || y <= 0 || z <= 0 || x > kMaxGridSize || y > kMaxGridSize || z > kMaxGridSize)
                return fail("[MVImport] Invalid model size " + std::to_string(x) + " x " + std::to_string(y) + " x " +
                            std::to_string(z) + " (each side must be 1 to 256)");
            haveSize = true;
            fileX = x, fileY = y, fileZ = z;
            // A new SIZE starts a new model, so voxels noted for the previous one are dropped.
            // Several XYZI chunks after one SIZE all go into the same grid.
            voxelLists.clear();
        } else if (isId(id, "XYZI")) {
            if (!haveSize) return fail("[MVImport] XYZI chunk before any SIZE chunk");
            uint32_t n;
            if (content < 4 || !r.u32(n)) return fail("[MVImport] XYZI chunk too short");
            // Divides the room instead of multiplying n, because n * 4 could wrap in 32 bits. A
            // content of 20 bytes leaves 16 after the count, so up to 4 voxels are accepted.
            if (n > static_cast<uint32_t>(content - 4) / 4)
                return fail("[MVImport] XYZI chunk declares " + std::to_string(n) + " voxels, more than it holds");
            // The count has just been read, so the position is now that of the first voxel.
            voxelLists.push_back({r.pos(), n});
        } else if (isId(id, "RGBA")) {
            // 256 colours of 4 bytes each; this test, together with the parent check above, keeps
            // the direct reads below within the file.
            if (content < 1024) return fail("[MVImport] RGBA chunk shorter than 256 colours");
            for (int i = 0; i < 256; ++i) {
                const uint8_t* c = r.at(body + 4 * i);
                // File entry i goes to slot i without a shift, scaled from 0..255 to 0..1.
                chunk->palatte[i] = glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f;
            }
            havePalette = true;
        }
        // Any other chunk (scene graph, layers, materials, notes, index maps ...) is skipped.
        r.seek(next);
    }
    if (!haveSize) return fail("[MVImport] No model in the file (no SIZE chunk)");
    long long declared = 0;  // duplicates and strays included: an upper bound known before allocating
    for (const VoxelList& list : voxelLists) declared += list.count;
    if (std::string why; !CheckModelBudget(fileX, fileY, fileZ, declared, budget, &why))
        return fail("[MVImport] Refused: " + why);

    // File axes are z-up; the game is y-up.
    MVVoxelChunk& vc = chunk->voxelChunk;
    // The grid's sides are swapped like the cells: a file of 10 x 20 x 30 becomes a grid 10 wide,
    // 30 high and 20 deep, zeroed so that unset cells are empty.
    vc.voxels = MVGrid3(fileX, fileZ, fileY);
    for (const VoxelList& list : voxelLists) {
        const uint32_t skipped = storeVoxels(vc.voxels, r.at(list.offset), list.count);
        if (skipped)
            eng::Log::warning("[MVImport] " + std::to_string(skipped) + " voxel(s) outside the " +
                              std::to_string(fileX) + " x " + std::to_string(fileY) + " x " +
                              std::to_string(fileZ) + " grid skipped");
    }
    chunk->sizeX = vc.sizeX();
    chunk->sizeY = vc.sizeY();
    chunk->sizeZ = vc.sizeZ();

    // Display meshes find the visible faces from the voxels themselves, a row of bits at a time;
    // six byte grids of them (12 MB for a 126^3 model) would be written and never read.
    if (generateFaces && !isobj) GenerateFaces(vc, false);
    // Set only when no RGBA chunk was found. hasPalette becomes true either way, so it does not
    // tell whether the colours came from the file.
    if (!havePalette) chunk->palatte = MVMainChunk::defaultPalatte;
    chunk->hasPalette = true;
    return chunk;
}

// Fills the six face grids from the voxels, in the order +x, -x, +y, -y, +z, -z. With isobj false
// no neighbour is looked at and each grid is a plain copy; with isobj true only exposed faces get
// a colour.
void MVImporter::GenerateFaces(MVVoxelChunk& chunk, bool isobj) {
    const MVGrid3& v = chunk.voxels;
    chunk.sortVoxels.clear();
    if (!isobj) {
        // Build meshes: every cube keeps all six faces.
        for (auto& f : chunk.faces) f.colorIndices = v;
        // Counts the filled cells and reserves room for them; the list itself stays empty here.
        chunk.sortVoxels.reserve(v.cells.size() - std::count(v.cells.begin(), v.cells.end(), uint8_t{0}));
        return;
    }
    // Starts all six grids at 0, meaning no face, which is why the loop may skip empty columns and
    // hidden faces.
    for (auto& f : chunk.faces) f.colorIndices = MVGrid3(v.sx, v.sy, v.sz);
    // A face shows where the cube's neighbour in that direction is empty or off the grid; whole
    // columns along z at a time, writing only the faces that show.
    const MVOccupancy occ(v, false);
    const int W = occ.wz;
    // Four 64-bit words per direction cover 256 cells along z; a grid deeper than that must not be
    // passed in.
    uint64_t shown[6][4];
    for (int x = 0; x < v.sx; ++x)
        for (int y = 0; y < v.sy; ++y) {
            const uint64_t* col = occ.alongZ(x, y);
            uint64_t any = 0;
            for (int w = 0; w < W; ++w) any |= col[w];
            // An empty column has no faces to show, so its neighbours need not be fetched.
            if (!any) continue;
            // A null neighbour stands for the outside of the grid and counts as empty below, so
            // cubes on the border show their outer faces.
            const uint64_t* nb[4] = {x + 1 < v.sx ? occ.alongZ(x + 1, y) : nullptr, x > 0 ? occ.alongZ(x - 1, y) : nullptr,
                                     y + 1 < v.sy ? occ.alongZ(x, y + 1) : nullptr, y > 0 ? occ.alongZ(x, y - 1) : nullptr};
            for (int w = 0; w < W; ++w) {
                for (int f = 0; f < 4; ++f) shown[f][w] = col[w] & ~(nb[f] ? nb[f][w] : 0);
                // Shifting lines each cell up with its neighbour, and the bit lost at a word's
                // edge is carried in from the next word. For cells 0 to 2 filled (binary 0111), up
                // is 0011 and down is 1110, leaving +z faces on cell 2 and -z faces on cell 0.
                const uint64_t up = (col[w] >> 1) | (w + 1 < W ? col[w + 1] << 63 : 0);  // cell z + 1
                const uint64_t down = (col[w] << 1) | (w > 0 ? col[w - 1] >> 63 : 0);   // cell z - 1
                shown[4][w] = col[w] & ~up;
                shown[5][w] = col[w] & ~down;
            }
            // z is the fastest-running index, so the whole column is contiguous from here.
            const size_t base = v.index(x, y, 0);
            for (int f = 0; f < 6; ++f) {
                uint8_t* out = &chunk.faces[f].colorIndices.cells[base];
                // The inner loop clears the lowest set bit each round, so it runs once per exposed
                // face. Bit 3 of word 1 is z = 64 + 3 = 67.
                for (int w = 0; w < W; ++w)
                    for (uint64_t b = shown[f][w]; b; b &= b - 1) {
                        const size_t z = static_cast<size_t>(w) * 64 + std::countr_zero(b);
                        out[z] = v.cells[base + z];
                    }
            }
        }
}

// Lists the filled cells layer by layer from the bottom up, each layer from the highest z to the
// lowest. A full layer 3 wide and 2 deep runs x = 0, 1, 2 at z = 1, then x = 2, 1, 0 at z = 0, so
// consecutive cubes touch.
std::vector<glm::ivec3> MVImporter::BuildOrder(const MVVoxelChunk& chunk) {
    std::vector<glm::ivec3> order;
    const MVGrid3& v = chunk.voxels;
    for (int y = 0; y < v.sy; ++y)
        for (int row = 0; row < v.sz; ++row) {
            const int z = v.sz - 1 - row;
            // Serpentine: each layer starts left-to-right; every second row runs back.
            const bool ascending = row % 2 == 0;
            for (int k = 0; k < v.sx; ++k) {
                const int x = ascending ? k : v.sx - 1 - k;
                if (v.at(x, y, z)) order.emplace_back(x, y, z);
            }
        }
    return order;
}

// Creates a new material on each call, so a caller may change its copy without touching others; no
// texture is set here.
std::shared_ptr<eng::Material> MVImporter::DefaultMaterial() {
    auto m = std::make_shared<eng::Material>("voxel");
    m->name = "VoxelDefault";
    m->setColor("_Color", glm::vec4(1));
    return m;
}

// The chunk is not read: its palette has no effect on the material returned.
std::shared_ptr<eng::Material> MVImporter::DefaultMaterial(const MVMainChunk&) { return DefaultMaterial(); }

// Sums each triangle's uv directions onto its corners, then makes one unit tangent per vertex,
// perpendicular to the normal if that is of unit length, with the bitangent's sign in w. Without
// one uv per vertex, all tangents stay at the default (1, 0, 0, 1).
void MVImporter::RecalculateTangents(eng::MeshData& m) {
    const size_t n = m.vertices.size();
    std::vector<glm::vec3> tan(n, glm::vec3(0)), bit(n, glm::vec3(0));
    if (m.uv.size() == n) {
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
            // Triangles with an index out of range are left out rather than read past the arrays.
            if (a >= n || b >= n || c >= n) continue;
            const glm::vec3 e1 = m.vertices[b] - m.vertices[a], e2 = m.vertices[c] - m.vertices[a];
            const glm::vec2 d1 = m.uv[b] - m.uv[a], d2 = m.uv[c] - m.uv[a];
            const float det = d1.x * d2.y - d2.x * d1.y;
            // No area in uv space means no direction to derive, and 1 / det would divide by zero.
            if (det == 0.0f) continue;
            const float r = 1.0f / det;
            const glm::vec3 sdir = (e1 * d2.y - e2 * d1.y) * r, tdir = (e2 * d1.x - e1 * d2.x) * r;
            for (uint32_t i : {a, b, c}) tan[i] += sdir, bit[i] += tdir;
        }
    }
    m.tangents.assign(n, glm::vec4(1, 0, 0, 1));
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 nrm = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        // Removes the part along the normal, which averaging over differently tilted triangles can
        // leave in.
        glm::vec3 t = tan[i] - nrm * glm::dot(nrm, tan[i]);
        const float len = glm::length(t);
        // Vertices without a usable triangle, or whose sums cancel out, keep the default tangent
        // instead of being divided by nearly zero.
        if (len < 1e-12f) continue;
        t /= len;
        // Mirrored uvs give -1: with normal +z and u along +x, v along +y yields 1 and v along -y
        // yields -1.
        const float w = glm::dot(glm::cross(nrm, t), bit[i]) < 0.0f ? -1.0f : 1.0f;
        m.tangents[i] = glm::vec4(t, w);
    }
}
