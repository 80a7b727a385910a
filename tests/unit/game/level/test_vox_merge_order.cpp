// Display meshes and face grids against the plain cell-by-cell rules: the same faces and the
// same quads in the same order, on grids whose sides fall below, on and across 64-bit words.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "game/level/MVImporter.h"
#include "tests/unit/game/level/VoxBytes.h"

using namespace voxtest;

namespace {

using Rect = std::tuple<int, int, int, int, int, int, int>;  // face, slice, u, v, width, height, colour

// The merge as the rules state it: per face direction and slice, scan rows v and cells u in
// order; from a face cell of colour c extend along u while the next cell is c, then along v
// while the whole run of the next row is c; emit and clear.
std::vector<Rect> referenceRects(const MVGrid3& g) {
    static const int dir[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Rect> out;
    for (int f = 0; f < 6; ++f) {
        const int a = f / 2, ua = a == 0 ? 1 : 0, va = a == 2 ? 1 : 2;
        const int nu = g.length(ua), nv = g.length(va);
        for (int d = 0; d < g.length(a); ++d) {
            std::vector<int> m(static_cast<size_t>(nu) * nv);
            for (int v = 0; v < nv; ++v)
                for (int u = 0; u < nu; ++u) {
                    int p[3];
                    p[a] = d, p[ua] = u, p[va] = v;
                    const bool open = g.get(p[0] + dir[f][0], p[1] + dir[f][1], p[2] + dir[f][2]) == 0;
                    m[v * nu + u] = open ? g.at(p[0], p[1], p[2]) : 0;
                }
            for (int v = 0; v < nv; ++v)
                for (int u = 0; u < nu; ++u) {
                    const int c = m[v * nu + u];
                    if (!c) continue;
                    int w = 1, h = 1;
                    while (u + w < nu && m[v * nu + u + w] == c) ++w;
                    for (; v + h < nv; ++h) {
                        bool same = true;
                        for (int k = 0; k < w; ++k) same = same && m[(v + h) * nu + u + k] == c;
                        if (!same) break;
                    }
                    for (int j = 0; j < h; ++j)
                        for (int k = 0; k < w; ++k) m[(v + j) * nu + u + k] = 0;
                    out.emplace_back(f, d, u, v, w, h, c);
                }
        }
    }
    return out;
}

// The quads of the meshes, read back as rectangles in mesh order.
std::vector<Rect> meshRects(const MVMainChunk& c, const std::vector<std::shared_ptr<eng::Mesh>>& meshes) {
    const MVGrid3& g = c.voxelChunk.voxels;
    const glm::vec3 origin(g.sx / 2.0f, g.sy / 2.0f, g.sz / 2.0f);
    std::vector<Rect> out;
    for (auto& m : meshes) {
        const eng::MeshData& d = m->data;
        for (size_t q = 0; q < d.vertices.size(); q += 4) {
            const glm::vec3 n = d.normals[q];
            const int a = n.x != 0 ? 0 : n.y != 0 ? 1 : 2, ua = a == 0 ? 1 : 0, va = a == 2 ? 1 : 2;
            glm::vec3 lo = d.vertices[q] + origin, hi = lo;
            for (int k = 1; k < 4; ++k) lo = glm::min(lo, d.vertices[q + k] + origin), hi = glm::max(hi, d.vertices[q + k] + origin);
            const glm::ivec3 l(glm::round(lo)), h(glm::round(hi));
            const int colour = static_cast<int>(std::lround(d.uv[q + 1].x * 256.0f));
            // A face of the cells in slice d lies on the plane d + 1 when it faces the positive way.
            const bool positive = n[a] > 0;
            out.emplace_back(2 * a + !positive, l[a] - positive, l[ua], l[va], h[ua] - l[ua], h[va] - l[va], colour);
        }
    }
    return out;
}

template <class F>
std::shared_ptr<MVMainChunk> model(int sx, int sy, int sz, F colour, bool isobj) {
    std::vector<V> vs;
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y)
            for (int z = 0; z < sz; ++z)
                if (int c = colour(x, y, z)) vs.push_back({x, z, y, c});
    return MVImporter::LoadVOXFromData(file(sizeChunk(sx, sz, sy) + xyziChunk(vs)), true, isobj,
                                       ModelBudget::FileFormat());
}

}  // namespace

TEST(VoxMergeOrder, DisplayQuadsAndFaceGridsFollowTheCellRules) {
    std::mt19937 rng(3);
    auto speckle = [&](int fill, int colours) {
        return [&rng, fill, colours](int, int, int) {
            return static_cast<int>(rng() % 100) < fill ? 1 + static_cast<int>(rng() % colours) : 0;
        };
    };
    // Sizes below, at and across a 64-bit word on every axis, and the largest grid side.
    const std::vector<std::tuple<int, int, int>> sizes{{1, 1, 1},   {3, 2, 5},   {8, 9, 7},    {63, 5, 4},
                                                       {4, 64, 6},  {5, 3, 65},  {65, 66, 67}, {130, 3, 9},
                                                       {2, 129, 3}, {7, 4, 256}, {20, 20, 20}};
    for (auto [sx, sy, sz] : sizes)
        for (int fill : {15, 60, 95}) {
            SCOPED_TRACE(std::to_string(sx) + "x" + std::to_string(sy) + "x" + std::to_string(sz) + " fill " +
                         std::to_string(fill));
            // Few colours so runs and rectangles form; build-mesh faces for one case in three.
            const bool isobj = fill != 60;
            auto c = model(sx, sy, sz, speckle(fill, fill > 50 ? 2 : 4), isobj);
            ASSERT_TRUE(c);
            const MVGrid3& g = c->voxelChunk.voxels;
            MVImporter::DisplayStats st;
            const auto meshes = MVImporter::BuildDisplayMeshes(*c, 1.0f, &st);
            const auto want = referenceRects(g);
            EXPECT_EQ(meshRects(*c, meshes), want);
            EXPECT_EQ(st.quads, static_cast<int>(want.size()));

            // Face grids: every face for build meshes; for display meshes (made on request, the
            // mesher does not need them) a cube's face where its neighbour is empty or off the grid.
            if (isobj) MVImporter::GenerateFaces(c->voxelChunk, true);
            static const int dir[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            int wrong = 0;
            for (int f = 0; f < 6; ++f)
                for (int x = 0; x < sx; ++x)
                    for (int y = 0; y < sy; ++y)
                        for (int z = 0; z < sz; ++z) {
                            const bool shown = !isobj || g.get(x + dir[f][0], y + dir[f][1], z + dir[f][2]) == 0;
                            wrong += c->voxelChunk.faces[f].colorIndices.at(x, y, z) != (shown ? g.at(x, y, z) : 0);
                        }
            EXPECT_EQ(wrong, 0);
        }
}
