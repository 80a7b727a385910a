/*
 * Turns the bytes of a MagicaVoxel file into one grid that can be built as a level. VoxScene::read
 * checks the chunks, loads each model through MVImporter, then walks the scene graph and places
 * the shown models in one common space. reduceToFit takes that voxel list, drops hidden cubes and
 * tries growing factors through resample and visibleShell until the result fits or the factor
 * limit is reached. importLevelModel runs these steps in order and turns a failure into a refusal
 * with a reason. Transforms are worked out with z up as in the file, while stored voxels and grids
 * have y up.
 */
#include "game/level/VoxScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "game/level/MVImporter.h"

namespace voximport {
namespace {

// A scene may place one model many times; beyond this many voxels it is not a level model.
constexpr size_t kMaxSceneVoxels = size_t(1) << 24;
// A file of 256^3-cube models: each XYZI chunk holds at most 16,777,216 voxels of 4 bytes.
constexpr size_t kMaxFileBytes = size_t(256) << 20;

// Holds offsets into the file instead of copies. read stores a chunk only after checking that its
// content and children end inside MAIN, so slices made from these fields stay in range.
struct Chunk {
    std::string id;
    size_t at;       // start of the chunk header in the file
    size_t content;  // start of the content
    size_t contentSize, childrenSize;
};

// Bounds-checked reads inside one chunk's content.
class Cursor {
public:
    // Needs from <= to <= the file size. The rest is computed as an unsigned end_ - pos_, and each
    // read tests it before moving pos_, so it cannot wrap below zero.
    Cursor(std::string_view d, size_t from, size_t to) : d_(d), pos_(from), end_(to) {}
    bool i32(int32_t& v) {
        if (end_ - pos_ < 4) return false;
        uint32_t u;
        std::memcpy(&u, d_.data() + pos_, 4);  // little-endian hosts only, as the game's reader
        v = static_cast<int32_t>(u);
        pos_ += 4;
        return true;
    }
    // A four-byte length, then that many bytes without a terminator. A negative length is refused
    // before the cast, which would turn it into a huge number.
    bool text(std::string& s) {
        int32_t n;
        if (!i32(n) || n < 0 || static_cast<size_t>(n) > end_ - pos_) return false;
        s.assign(d_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool dict(std::map<std::string, std::string>& out) {
        int32_t n;
        // An entry takes at least 8 bytes, its two length fields, so a larger count than the rest
        // can hold is refused before the loop: with 20 bytes left, at most 2 entries pass. A
        // repeated key keeps its last value.
        if (!i32(n) || n < 0 || static_cast<size_t>(n) > (end_ - pos_) / 8) return false;
        for (int32_t i = 0; i < n; ++i) {
            std::string k, v;
            if (!text(k) || !text(v)) return false;
            out[k] = v;
        }
        return true;
    }

private:
    std::string_view d_;
    size_t pos_, end_;
};

// One struct serves the three kinds; the fields of the other kinds keep their defaults. child and
// children are node ids that are looked up only during the walk, so a node may name one that comes
// later in the file.
struct Node {
    enum Kind { Transform, Group, Shape } kind;
    std::map<std::string, std::string> attrs;
    int child = -1, layer = -1;                // transform
    std::map<std::string, std::string> frame;  // transform, first frame
    std::vector<int> children;                 // group
    int model = -1;                            // shape, first model
};

using Mat = std::array<std::array<int, 3>, 3>;
using Vec = std::array<int, 3>;
const Mat kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// MagicaVoxel's packed rotation: the column of the one non-zero entry of rows 1 and 2 in bits
// 0-1 and 2-3, the signs of rows 1-3 in bits 4-6.
bool rotation(int bits, Mat& m) {
    // Bits 4 give c0 = 0 and c1 = 1 without a sign, the identity. Bits 17 give c0 = 1, c1 = 0 and
    // a minus in the first row, so x' = -y and y' = x: a quarter turn about the file's z axis.
    const int c0 = bits & 3, c1 = (bits >> 2) & 3;
    if (c0 > 2 || c1 > 2 || c0 == c1) return false;
    // The columns are 0, 1 and 2 in some order and add up to 3, so the third follows from the
    // other two. That holds only because a column of 3 or a repeated one was refused above.
    const int c2 = 3 - c0 - c1;
    m = {};
    m[0][c0] = bits & 16 ? -1 : 1;
    m[1][c1] = bits & 32 ? -1 : 1;
    m[2][c2] = bits & 64 ? -1 : 1;
    return true;
}

// The product applies b first and then a, the order the walk needs to put a node's rotation inside
// its parent's.
Mat mul(const Mat& a, const Mat& b) {
    Mat r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

std::array<int, 3> rotate(const Mat& m, const std::array<int, 3>& v) {
    std::array<int, 3> r{};
    for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

// Packs a position into 63 bits, 21 for each axis. The mask gives negative coordinates values of
// their own, -1 becoming 0x1fffff, so positions are told apart while each coordinate lies within
// -1048576 to 1048575.
uint64_t key(int x, int y, int z) {
    return (uint64_t(uint32_t(x) & 0x1fffff) << 42) | (uint64_t(uint32_t(y) & 0x1fffff) << 21) |
           uint64_t(uint32_t(z) & 0x1fffff);
}

}  // namespace

bool VoxScene::read(std::string_view file, std::string& error) {
    voxels.clear();
    models = 0;
    // The refusal starts as Damaged, so a plain bad() reports a damaged file; the branches with
    // another cause set refusal just before they return.
    refusal = VoxRefusal::Damaged;
    auto bad = [&](const std::string& why) {
        error = why;
        return false;
    };
    if (file.size() < 4 || file.compare(0, 4, "VOX ") != 0) {
        refusal = VoxRefusal::NotVox;
        return bad("not a MagicaVoxel file (no 'VOX ' header)");
    }
    if (file.size() > kMaxFileBytes) {
        refusal = VoxRefusal::OverLimits;
        return bad("larger than a MagicaVoxel file can be");
    }
    if (file.size() < 20 || file.compare(8, 4, "MAIN") != 0) return bad("no MAIN chunk after the header");

    // The chunks under MAIN, checked to lie inside it.
    std::vector<Chunk> chunks;
    // MAIN's content size lies at byte 12 and its children size at byte 16. The test for 20 bytes
    // above covers both, so the results of the two reads need no check.
    int32_t mainContent = 0, mainChildren = 0;
    Cursor(file, 12, 20).i32(mainContent);
    Cursor(file, 16, 20).i32(mainChildren);
    // The sum is done in size_t, because two large int32 values would overflow as int.
    if (mainContent < 0 || mainChildren < 0 || size_t(mainContent) + mainChildren > file.size() - 20)
        return bad("the MAIN chunk runs past the end of the file");
    const size_t end = 20 + size_t(mainContent) + mainChildren;
    for (size_t pos = 20 + mainContent; pos < end;) {
        if (end - pos < 12) return bad("a chunk header is cut short");
        Chunk c{std::string(file.substr(pos, 4)), pos, pos + 12, 0, 0};
        int32_t n, m;
        Cursor(file, pos + 4, pos + 12).i32(n);
        Cursor(file, pos + 8, pos + 12).i32(m);
        if (n < 0 || m < 0 || size_t(n) + m > end - c.content) return bad("chunk '" + c.id + "' runs past its parent");
        c.contentSize = n, c.childrenSize = m;
        chunks.push_back(c);
        // Steps over the chunk's own children too, so the list holds only chunks directly under
        // MAIN. Each round moves on by at least the 12 header bytes, so the loop ends.
        pos = c.content + n + m;
    }

    // Models are SIZE + XYZI pairs in file order; RGBA is the palette of them all.
    std::vector<std::pair<const Chunk*, const Chunk*>> pairs;
    // The pointers kept here and in pairs stay valid because chunks is complete by now and no
    // longer grows. With several RGBA chunks the last one counts.
    const Chunk* rgba = nullptr;
    std::map<int, Node> nodes;
    std::unordered_set<int> hiddenLayers;
    for (const Chunk& c : chunks) {
        Cursor r(file, c.content, c.content + c.contentSize);
        const std::string broken = "chunk '" + c.id + "' is malformed";
        if (c.id == "SIZE") {
            pairs.push_back({&c, nullptr});
        } else if (c.id == "XYZI") {
            if (pairs.empty() || pairs.back().second) return bad("an XYZI chunk without its SIZE chunk");
            pairs.back().second = &c;
        } else if (c.id == "RGBA") {
            rgba = &c;
        } else if (c.id == "nTRN" || c.id == "nGRP" || c.id == "nSHP") {
            int32_t id;
            Node n{c.id == "nTRN" ? Node::Transform : c.id == "nGRP" ? Node::Group : Node::Shape, {}, -1, -1, {}, {}, -1};
            if (!r.i32(id) || !r.dict(n.attrs)) return bad(broken);
            if (n.kind == Node::Transform) {
                int32_t reserved, frames;
                // The fields must be read in this order, as each read moves the cursor. The ||
                // chain stops at the first failed read, so frames is tested only once it has a
                // value.
                if (!r.i32(n.child) || !r.i32(reserved) || !r.i32(n.layer) || !r.i32(frames) || frames < 0)
                    return bad(broken);
                if (frames > 0 && !r.dict(n.frame)) return bad(broken);  // the first frame is the still model
            } else if (n.kind == Node::Group) {
                int32_t count;
                if (!r.i32(count) || count < 0) return bad(broken);
                for (int32_t i = 0; i < count; ++i) {
                    int32_t child;
                    if (!r.i32(child)) return bad(broken);
                    n.children.push_back(child);
                }
            } else {
                int32_t count;
                if (!r.i32(count) || count < 1 || !r.i32(n.model)) return bad(broken);
            }
            if (!nodes.emplace(id, std::move(n)).second) return bad("scene node " + std::to_string(id) + " is defined twice");
        } else if (c.id == "LAYR") {
            int32_t id;
            std::map<std::string, std::string> attrs;
            if (!r.i32(id) || !r.dict(attrs)) return bad(broken);
            if (attrs["_hidden"] == "1") hiddenLayers.insert(id);
        }
        // Materials, cameras, render settings, notes and index maps do not change the shape.
    }
    if (pairs.empty()) return bad("no model in the file (no SIZE chunk)");

    // One model through the game's reader: its grid in game axes, out-of-grid voxels dropped.
    std::vector<MVGrid3> grids;
    for (const auto& [size, xyzi] : pairs) {
        // Each model is wrapped as a small file of its own: the version bytes of the file, a MAIN
        // chunk without content, and the SIZE, XYZI and RGBA chunks as its children. All models
        // get the same RGBA chunk, so the palette can be taken from the first one alone.
        std::string one = "VOX ";
        one.append(file.substr(4, 4));
        const std::string_view sizeBytes = file.substr(size->at, 12 + size->contentSize + size->childrenSize);
        const std::string_view xyziBytes =
            xyzi ? file.substr(xyzi->at, 12 + xyzi->contentSize + xyzi->childrenSize) : std::string_view();
        const std::string_view rgbaBytes = rgba ? file.substr(rgba->at, 12 + rgba->contentSize + rgba->childrenSize) : "";
        const uint32_t children = uint32_t(sizeBytes.size() + xyziBytes.size() + rgbaBytes.size());
        one += "MAIN";
        one.append("\0\0\0\0", 4);
        // The children size goes in lowest byte first: 300 is written as 44, 1, 0, 0.
        for (int b = 0; b < 4; ++b) one += char((children >> (8 * b)) & 0xff);
        one.append(sizeBytes).append(xyziBytes).append(rgbaBytes);
        int32_t dims[3] = {0, 0, 0};
        Cursor sizeRead(file, size->content, size->content + size->contentSize);
        // Tested before loading so that the refusal becomes OverLimits with the sizes in its
        // message; a failed load would leave it at Damaged. A SIZE chunk too short for three
        // numbers is left to the reader.
        if (sizeRead.i32(dims[0]) && sizeRead.i32(dims[1]) && sizeRead.i32(dims[2]) &&
            std::max({dims[0], dims[1], dims[2]}) > MVImporter::kMaxGridSize) {
            refusal = VoxRefusal::OverLimits;
            return bad("model " + std::to_string(grids.size()) + " is " + std::to_string(dims[0]) + " x " +
                       std::to_string(dims[1]) + " x " + std::to_string(dims[2]) + ", past the format's 256 a side");
        }
        auto chunk = MVImporter::LoadVOXFromData(one, false, false, ModelBudget::FileFormat());
        if (!chunk) return bad("model " + std::to_string(grids.size()) + " cannot be read");
        // The palette comes as floats. Clamping before scaling keeps the rounded value within 0 to
        // 255, so the cast to a byte does not wrap.
        if (grids.empty())
            for (int i = 0; i < 256; ++i)
                for (int k = 0; k < 4; ++k)
                    palette[i][k] = uint8_t(std::lround(std::clamp(chunk->palatte[i][k], 0.0f, 1.0f) * 255.0f));
        grids.push_back(std::move(chunk->voxelChunk.voxels));
    }

    std::unordered_map<uint64_t, size_t> at;  // position -> index in voxels
    auto put = [&](int x, int y, int z, uint8_t c) {
        // Where models overlap, the one placed later gives the colour and the position stays one
        // entry. So a position is not listed twice, on which the direct copy in resample at factor
        // 1 rests.
        auto [it, fresh] = at.emplace(key(x, y, z), voxels.size());
        if (fresh)
            voxels.push_back({x, y, z, c});
        else
            voxels[it->second].c = c;
    };
    // A model's voxel at its place: the file's axes (z up) for the transforms, the game's for the result.
    auto place = [&](int model, const Mat& m, const std::array<int, 3>& t) -> bool {
        const MVGrid3& g = grids[model];
        // The grid has the file's y and z swapped, so the file's y size is g.sz and its z size
        // g.sy. A side of 5 has pivot 2 and runs from -2 to 2 around it; a side of 4 has pivot 2
        // as well and runs from -2 to 1.
        const std::array<int, 3> pivot = {g.sx / 2, g.sz / 2, g.sy / 2};  // file x, y, z
        ++models;
        for (int x = 0; x < g.sx; ++x)
            for (int y = 0; y < g.sy; ++y)
                for (int z = 0; z < g.sz; ++z) {
                    const uint8_t c = g.at(x, y, z);
                    if (!c) continue;
                    const auto w = rotate(m, {x - pivot[0], z - pivot[1], y - pivot[2]});
                    put(t[0] + w[0], t[2] + w[2], t[1] + w[1], c);
                    // Tested inside the loops, so an overfull scene stops at the first voxel too
                    // many and not after a whole further model.
                    if (voxels.size() > kMaxSceneVoxels) return false;
                }
        return true;
    };

    if (nodes.empty()) {
        // No scene graph: the models are frames of one animation, and the game shows the last.
        if (!place(int(grids.size()) - 1, kIdentity, Vec{0, 0, 0})) {
            refusal = VoxRefusal::OverLimits;
            return bad("more than 16,777,216 voxels");
        }
    } else {
        std::string why;
        // Holds the ids from the root down to the current node, not all visited ones: two groups
        // may show the same node, but a node below itself is refused. Error returns skip the
        // erase, which does not matter as they end the whole walk.
        std::unordered_set<int> onPath;
        std::function<bool(int, const Mat&, const std::array<int, 3>&)> walk =
            [&](int id, const Mat& m, const std::array<int, 3>& t) -> bool {
            auto it = nodes.find(id);
            // The comma form stores the reason in why and then returns false.
            if (it == nodes.end()) return why = "scene node " + std::to_string(id) + " is missing", false;
            if (!onPath.insert(id).second) return why = "the scene graph loops at node " + std::to_string(id), false;
            const Node& n = it->second;
            bool ok = true;
            if (n.attrs.count("_hidden") && n.attrs.at("_hidden") == "1") {
                // hidden in the editor: not part of the model
            } else if (n.kind == Node::Transform) {
                // A hidden layer leaves out everything below the transform without failing, since
                // ok stays true.
                if (!hiddenLayers.count(n.layer)) {
                    // Both frame keys are optional: without "_r" the rotation stays the identity,
                    // without "_t" the offset stays zero.
                    Mat r = kIdentity;
                    if (auto f = n.frame.find("_r"); f != n.frame.end() && !rotation(std::atoi(f->second.c_str()), r))
                        return why = "node " + std::to_string(id) + " has a broken rotation", false;
                    std::array<int, 3> d{};
                    if (auto f = n.frame.find("_t"); f != n.frame.end())
                        std::sscanf(f->second.c_str(), "%d %d %d", &d[0], &d[1], &d[2]);
                    // A point p of the child ends at m * (r * p + d) + t, which is (m * r) * p +
                    // (m * d + t). So the offset is turned by the parent's rotation m and not by
                    // the node's own r.
                    const auto moved = rotate(m, d);
                    ok = walk(n.child, mul(m, r), Vec{t[0] + moved[0], t[1] + moved[1], t[2] + moved[2]});
                }
            } else if (n.kind == Node::Group) {
                for (int c : n.children)
                    if (!(ok = walk(c, m, t))) break;
            } else {
                if (n.model < 0 || n.model >= int(grids.size()))
                    return why = "node " + std::to_string(id) + " shows model " + std::to_string(n.model) +
                                 ", which the file does not hold", false;
                if (!place(n.model, m, t)) {
                    refusal = VoxRefusal::OverLimits;
                    return why = "more than 16,777,216 voxels", false;
                }
            }
            onPath.erase(id);
            return ok;
        };
        // Node 0 is taken as the root; a node that cannot be reached from it adds nothing.
        if (!walk(0, kIdentity, Vec{0, 0, 0})) return bad(why);
    }
    // A file can be well formed and still have all its content hidden, so this case has a refusal
    // of its own.
    if (voxels.empty()) {
        refusal = VoxRefusal::Empty;
        return bad("no visible voxel in the file");
    }
    refusal = VoxRefusal::None;
    return true;
}

// Floods the empty space around the model and keeps the cubes that touch it with a face. Cubes
// that only line a sealed hollow go as well. A solid block of 3 x 3 x 3 keeps 26 of its 27 cubes.
MVGrid3 visibleShell(const MVGrid3& g) {
    // The outside: empty cells reached from a border one cell wide around the grid.
    const int X = g.sx + 2, Y = g.sy + 2, Z = g.sz + 2;
    std::vector<uint8_t> out(size_t(X) * Y * Z, 0);
    auto idx = [&](int x, int y, int z) { return (size_t(x) * Y + y) * Z + z; };
    // Positions here are one higher than in the grid, so border cells ask g.get for -1 or for the
    // size itself. The flood needs 0 as the answer there to get round the model from its single
    // start corner.
    auto filled = [&](int x, int y, int z) { return g.get(x - 1, y - 1, z - 1) != 0; };
    std::vector<std::array<int, 3>> todo{{0, 0, 0}};
    out[0] = 1;
    static const int dir[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    while (!todo.empty()) {
        const auto [x, y, z] = todo.back();
        todo.pop_back();
        for (const auto& d : dir) {
            const int a = x + d[0], b = y + d[1], c = z + d[2];
            if (a < 0 || b < 0 || c < 0 || a >= X || b >= Y || c >= Z) continue;
            if (out[idx(a, b, c)] || filled(a, b, c)) continue;
            out[idx(a, b, c)] = 1;
            todo.push_back({a, b, c});
        }
    }
    MVGrid3 shell(g.sx, g.sy, g.sz);
    for (int x = 0; x < g.sx; ++x)
        for (int y = 0; y < g.sy; ++y)
            for (int z = 0; z < g.sz; ++z) {
                if (!g.at(x, y, z)) continue;
                // Thanks to the border, all six neighbours of a grid cell lie inside out, and no
                // bounds test is needed.
                for (const auto& d : dir)
                    if (out[idx(x + 1 + d[0], y + 1 + d[1], z + 1 + d[2])]) {
                        shell.at(x, y, z) = g.at(x, y, z);
                        break;
                    }
            }
    return shell;
}

MVGrid3 resample(const std::vector<VoxScene::Voxel>& voxels, int factor) {
    if (voxels.empty()) return {};
    // Rounds down for negative values too. At factor 2, -1 and -2 give cell -1 and -3 gives -2;
    // plain division would send -1, 0 and 1 all to cell 0 and make that cell wider than the
    // others.
    auto cell = [factor](int v) { return v >= 0 ? v / factor : -((-v + factor - 1) / factor); };
    int lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const auto& v : voxels) {
        const int p[3] = {cell(v.x), cell(v.y), cell(v.z)};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    }
    MVGrid3 g(hi[0] - lo[0] + 1, hi[1] - lo[1] + 1, hi[2] - lo[2] + 1);
    // At factor 1 a cell receives one voxel at most, so there is nothing to vote on.
    if (factor == 1) {
        for (const auto& v : voxels) g.at(v.x - lo[0], v.y - lo[1], v.z - lo[2]) = v.c;
        return g;
    }
    // Votes per cell and colour, sorted so each cell's votes lie together.
    std::vector<std::pair<size_t, uint8_t>> votes;
    votes.reserve(voxels.size());
    for (const auto& v : voxels) votes.push_back({g.index(cell(v.x) - lo[0], cell(v.y) - lo[1], cell(v.z) - lo[2]), v.c});
    std::sort(votes.begin(), votes.end());
    // The inner loop jumps from one run of equal votes to the next. A cell with the colours 3, 3,
    // 7, 7, 9 has runs of 2, 2 and 1; only a longer run replaces best, so 3 stays.
    for (size_t i = 0; i < votes.size();) {
        const size_t c = votes[i].first;
        uint8_t best = 0;
        size_t bestCount = 0;
        while (i < votes.size() && votes[i].first == c) {
            size_t j = i;
            while (j < votes.size() && votes[j] == votes[i]) ++j;
            if (j - i > bestCount) bestCount = j - i, best = votes[i].second;  // ascending: the lower index wins ties
            i = j;
        }
        g.cells[c] = best;
    }
    return g;
}

// Needs at least one voxel, which read ensures by refusing an empty scene. The last try is
// returned even if it is too large, so the caller has to look at fits.
Reduced reduceToFit(const std::vector<VoxScene::Voxel>& voxels, int maxCubes, int maxSide, int maxFactor) {
    // Only what shows counts in the colour votes: a cube with all six neighbours filled is hidden.
    std::unordered_set<uint64_t> at;
    at.reserve(voxels.size());
    for (const auto& v : voxels) at.insert(key(v.x, v.y, v.z));
    std::vector<VoxScene::Voxel> surface;
    for (const auto& v : voxels) {
        static const int dir[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const auto& d : dir)
            if (!at.count(key(v.x + d[0], v.y + d[1], v.z + d[2]))) {
                surface.push_back(v);
                break;
            }
    }
    int lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const auto& v : surface) {
        const int p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    }
    int side = 1;
    for (int k = 0; k < 3; ++k) side = std::max(side, hi[k] - lo[k] + 1);
    Reduced r;
    // Rounds up, so a side of 300 with maxSide 256 starts at (300 + 255) / 256 = 2. Smaller
    // factors could not bring the side under the limit.
    r.factor = std::max(1, (side + maxSide - 1) / maxSide);
    for (;;) {
        // Each try starts from the surface voxels and not from the previous grid, so the votes use
        // the full detail and the factors do not multiply.
        r.grid = visibleShell(resample(surface, r.factor));
        r.cubes = int(std::count_if(r.grid.cells.begin(), r.grid.cells.end(), [](uint8_t c) { return c != 0; }));
        // The sides are tested again because cells are aligned to 0 and not to the model's edge:
        // coordinates 1 to 512 at factor 2 fall into cells 0 to 256, which makes 257.
        r.fits = r.cubes <= maxCubes && r.grid.sx <= maxSide && r.grid.sy <= maxSide && r.grid.sz <= maxSide &&
                 r.factor <= maxFactor;
        if (r.fits || r.factor >= maxFactor) return r;
        // A shell's cubes shrink with the square of the factor: jump close, then step.
        const int guess = int(std::floor(r.factor * std::sqrt(double(r.cubes) / maxCubes)));
        r.factor = std::min(maxFactor, std::max(r.factor + 1, guess));
    }
}

const char* refusalName(VoxRefusal r) {
    switch (r) {
        case VoxRefusal::None: return "none";
        case VoxRefusal::NotVox: return "not-vox";
        case VoxRefusal::Damaged: return "damaged";
        case VoxRefusal::OverLimits: return "over-limits";
        case VoxRefusal::Empty: return "empty";
        case VoxRefusal::OverBudget: return "over-budget";
    }
    return "unknown";
}

// grid, factor and cubes are filled only on success, so the caller has to test refusal before
// using them; the palette is set as soon as the file has been read.
LevelModel importLevelModel(std::string_view file) {
    LevelModel out;
    VoxScene scene;
    if (!scene.read(file, out.why)) {
        out.refusal = scene.refusal;
        return out;
    }
    out.palette = scene.palette;
    const ModelBudget budget = ModelBudget::Level();
    Reduced r = reduceToFit(scene.voxels, static_cast<int>(budget.maxCubes), MVImporter::kMaxGridSize);
    if (r.cubes == 0) {
        out.refusal = VoxRefusal::Empty;
        out.why = "nothing left of the model after its hidden cubes go";
        return out;
    }
    // If fits is false, the || skips CheckModelBudget and the reason is written below; otherwise
    // the reason is left to that check.
    if (!r.fits || !MVImporter::CheckModelBudget(r.grid.sx, r.grid.sy, r.grid.sz, r.cubes, budget, &out.why)) {
        out.refusal = VoxRefusal::OverBudget;
        if (!r.fits)
            out.why = std::to_string(r.cubes) + " cubes even resampled " + std::to_string(r.factor) + ":1, more than " +
                      std::to_string(budget.maxCubes);
        return out;
    }
    out.grid = std::move(r.grid);
    out.factor = r.factor;
    out.cubes = r.cubes;
    out.refusal = VoxRefusal::None;
    return out;
}

}  // namespace voximport
