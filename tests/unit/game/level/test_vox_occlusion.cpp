// Build-mesh corner occlusion against the plain cell rule: each corner of a face is shaded by the
// two side cells and the diagonal cell in front of it (1, 0.8, 0.64, 0.5 for 0..3 filled, both
// sides count as 3), and each quad is split along the diagonal of alike corners. Grids whose
// sides fall below, on and across 64-bit words, so the bit-row reads meet every edge.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "game/level/MVImporter.h"
#include "tests/unit/game/level/VoxBytes.h"

using namespace voxtest;

namespace {

const int kDir[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Shade of corner (cs) of face f of cube p, as signs on the three axes (the face axis ignored).
float referenceShade(const MVGrid3& g, glm::ivec3 p, int f, glm::ivec3 cs) {
    const int axis = f / 2;
    glm::ivec3 q = p + glm::ivec3(kDir[f][0], kDir[f][1], kDir[f][2]), a(0), b(0);
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    a[u] = cs[u], b[v] = cs[v];
    const bool s1 = g.get(q.x + a.x, q.y + a.y, q.z + a.z), s2 = g.get(q.x + b.x, q.y + b.y, q.z + b.z);
    const bool c = g.get(q.x + a.x + b.x, q.y + a.y + b.y, q.z + a.z + b.z);
    static const float shade[4] = {1.0f, 0.8f, 0.64f, 0.5f};
    return shade[s1 && s2 ? 3 : int(s1) + int(s2) + int(c)];
}

}  // namespace

TEST(VoxOcclusion, BuildMeshCornersFollowTheCellRule) {
    std::mt19937 rng(9);
    const std::vector<std::tuple<int, int, int>> sizes{{1, 1, 1}, {3, 4, 5},  {2, 3, 63}, {3, 2, 64},
                                                       {2, 2, 65}, {4, 3, 130}, {65, 3, 2}, {2, 66, 3}};
    for (auto [sx, sy, sz] : sizes)
        for (int fill : {30, 70}) {
            SCOPED_TRACE(std::to_string(sx) + "x" + std::to_string(sy) + "x" + std::to_string(sz) + " fill " +
                         std::to_string(fill));
            std::vector<V> vs;
            for (int x = 0; x < sx; ++x)
                for (int y = 0; y < sy; ++y)
                    for (int z = 0; z < sz; ++z)
                        if (static_cast<int>(rng() % 100) < fill || (x == 0 && y == 0 && z == 0))
                            vs.push_back({x, z, y, 1 + static_cast<int>(rng() % 3)});
            auto c = MVImporter::LoadVOXFromData(file(sizeChunk(sx, sz, sy) + xyziChunk(vs)), true, false,
                                                 ModelBudget::FileFormat());
            ASSERT_TRUE(c);
            c->voxelChunk.justShow = true;  // positions in the mesh, so corners can be read back
            const auto meshes = MVImporter::BuildVoxelMeshes(*c, 1.0f, glm::vec3(0));
            const MVGrid3& g = c->voxelChunk.voxels;
            const auto order = MVImporter::BuildOrder(c->voxelChunk);
            size_t quad = 0;
            int wrongShade = 0, wrongSplit = 0;
            for (const auto& m : meshes) {
                const eng::MeshData& d = m->data;
                ASSERT_EQ(d.ao.size(), d.vertices.size());
                for (size_t q = 0; q < d.vertices.size(); q += 4, ++quad) {
                    const glm::ivec3 p = order[quad / 6];
                    const int f = static_cast<int>(quad % 6);
                    const glm::vec3 centre = glm::vec3(p) + 0.5f;
                    float want[4];
                    for (int k = 0; k < 4; ++k) {
                        const glm::vec3 s = glm::sign(d.vertices[q + k] - centre);
                        want[k] = referenceShade(g, p, f, glm::ivec3(s));
                        wrongShade += d.ao[q + k] != want[k];
                    }
                    const uint32_t first = d.triangles[q / 4 * 6] - static_cast<uint32_t>(q);
                    wrongSplit += first != (want[0] + want[2] < want[1] + want[3] ? 1u : 0u);
                }
            }
            EXPECT_EQ(quad, order.size() * 6);
            EXPECT_EQ(wrongShade, 0);
            EXPECT_EQ(wrongSplit, 0);
        }
}
