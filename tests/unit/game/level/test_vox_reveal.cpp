// Reveals in models of several build meshes: the cube's vertices land in the right mesh, found
// directly from the cube index, including cubes split between two meshes.
#include <gtest/gtest.h>

#include "game/level/MVImporter.h"
#include "tests/unit/game/level/VoxBytes.h"

using namespace voxtest;

TEST(VoxReveal, CubesOfLaterMeshesRevealInPlace) {
    // 6,000 cubes of 24 vertices: three meshes of 64,996, 64,996 and 14,008 vertices.
    std::vector<V> vs;
    for (int i = 0; i < 6000; ++i) vs.push_back({i % 20, (i / 20) % 20, i / 400, 3});
    auto c = MVImporter::LoadVOXFromData(file(sizeChunk(20, 20, 15) + xyziChunk(vs)), true, false,
                                         ModelBudget::FileFormat());
    ASSERT_TRUE(c);
    auto meshes = MVImporter::BuildVoxelMeshes(*c, 1.0f, glm::vec3(0));
    ASSERT_EQ(meshes.size(), 3u);
    MVVoxelChunk& vc = c->voxelChunk;
    // Mesh of every vertex, by walking the meshes.
    std::vector<std::pair<int, int>> where;  // mesh, index in it
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < meshes[m]->vertexCount(); ++k) where.emplace_back(m, k);
    ASSERT_EQ(where.size(), vc.sourceVertices.size());

    for (int cube : {0, 2708, 2709, 5416, 5417, 5999}) {  // 2,708 and 5,416 straddle two meshes
        SCOPED_TRACE(cube);
        for (auto& m : meshes) m->clearDirty();
        ASSERT_TRUE(vc.revealCube(cube));
        for (int k = 24 * cube; k < 24 * cube + 24; ++k) {
            const auto [m, at] = where[k];
            EXPECT_EQ(meshes[m]->data.vertices[at], vc.sourceVertices[k]);
            EXPECT_LE(meshes[m]->dirtyFirst(), at);
            EXPECT_GT(meshes[m]->dirtyFirst() + meshes[m]->dirtyCount(), at);
        }
        int dirty = 0;
        for (auto& m : meshes) dirty += m->dirtyCount();
        EXPECT_EQ(dirty, 24);
    }
}
