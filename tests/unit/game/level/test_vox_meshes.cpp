// Build meshes, reveals, display meshes (hidden faces and greedy merging) and individual cubes.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/MVImporter.h"
#include "game/level/MVVoxModelMesh.h"
#include "game/level/MVVoxModelVoxel.h"
#include "tests/unit/game/level/VoxBytes.h"

using namespace voxtest;

namespace {

// A model in game axes (x, y up, z) with one colour per cell from `colour(x, y, z)` (0 = empty).
template <class F>
std::shared_ptr<MVMainChunk> model(int sx, int sy, int sz, F colour, bool isobj) {
    // VOX files have z pointing up, so game cell (x, y, z) is stored as (x, z, y) and the size
    // chunk swaps its last two sides too. The colour function runs once per cell in x, y, z order,
    // which keeps seeded random models repeatable.
    std::vector<V> vs;
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y)
            for (int z = 0; z < sz; ++z)
                if (int c = colour(x, y, z)) vs.push_back({x, z, y, c});
    return MVImporter::LoadVOXFromData(file(sizeChunk(sx, sz, sy) + xyziChunk(vs)), true, isobj);
}

// N cubes of colour 2 in a 10 x ? x 10 tower (100 cubes per layer).
std::shared_ptr<MVMainChunk> cubes(int n) {
    // The layer count is n / 100 rounded up, and cells fill by x, then z, then y. For 2,709 cubes
    // that makes 28 layers with nine cubes in the top one.
    return model(10, (n + 99) / 100, 10, [n](int x, int y, int z) { return y * 100 + z * 10 + x < n ? 2 : 0; }, false);
}

// Gives a test a current scene with one node to hang models on. The scene must be made current
// before the node is created, because create is not told which scene to use.
struct SceneFixture : ::testing::Test {
    eng::Scene scene{"vox-test"};
    eng::GameObject* modelNode = nullptr;
    void SetUp() override {
        eng::Scene::setCurrent(&scene);
        modelNode = eng::GameObject::create("model");
    }
    // Runs before the scene member is destroyed, so the current-scene pointer does not outlive its
    // scene.
    void TearDown() override { eng::Scene::setCurrent(nullptr); }
    eng::Transform* root() { return &modelNode->transform; }
};

using VoxMeshes = SceneFixture;

}  // namespace

TEST(VoxBuild, BuildOrderIsLayersUpRowsFromTheBackSerpentine) {
    auto c = model(2, 1, 2, [](int, int, int) { return 1; }, false);
    ASSERT_TRUE(c);
    const std::vector<glm::ivec3> expect{{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(MVImporter::BuildOrder(c->voxelChunk), expect);

    // Three rows: the third runs left to right again; each new layer starts left to right.
    auto t = model(2, 2, 3, [](int, int, int) { return 1; }, false);
    const auto order = MVImporter::BuildOrder(t->voxelChunk);
    // Six cubes make a layer, so index 4 starts its third row and index 6 the next layer. The odd
    // number of rows matters: if the direction simply carried on alternating, the second layer
    // would start at x = 1.
    ASSERT_EQ(order.size(), 12u);
    EXPECT_EQ(order[4], glm::ivec3(0, 0, 0));
    EXPECT_EQ(order[6], glm::ivec3(0, 1, 2));
}

TEST(VoxBuild, CubeQuadsFollowTheFaceTable) {
    // Colour index 1 uses palette entry 0 (white) and u from 0 to 1/256.
    auto c = model(2, 1, 2, [](int x, int, int z) { return x == 0 && z == 1 ? 1 : 0; }, false);
    // Without justShow the mesh vertices start collapsed at zero, and the corner positions below
    // could not be read from the mesh.
    c->voxelChunk.justShow = true;
    auto meshes = MVImporter::BuildVoxelMeshes(*c, 1.0f, glm::vec3(1, 0, 1));
    ASSERT_EQ(meshes.size(), 1u);
    const eng::MeshData& d = meshes[0]->data;
    ASSERT_EQ(d.vertices.size(), 24u);
    ASSERT_EQ(c->voxelChunk.sortVoxels.size(), 1u);
    // Cell (0, 0, 1) has its centre at (0.5, 0.5, 1.5); taking off the origin (1, 0, 1) gives this
    // value.
    EXPECT_EQ(c->voxelChunk.sortVoxels[0], glm::vec3(-0.5f, 0.5f, 0.5f));
    // Face 0 (+x) corners (+,-,-) (+,+,-) (+,+,+) (+,-,+); face 5 (-z) starts at (-,-,-).
    EXPECT_EQ(d.vertices[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(d.vertices[1], glm::vec3(0, 1, 0));
    EXPECT_EQ(d.vertices[2], glm::vec3(0, 1, 1));
    EXPECT_EQ(d.vertices[3], glm::vec3(0, 0, 1));
    EXPECT_EQ(d.vertices[8], glm::vec3(0, 1, 1));  // face 2 (+y) begins (+,+,+)
    EXPECT_EQ(d.vertices[20], glm::vec3(-1, 0, 0));
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(d.normals[i], normals[i / 4]) << i;
        EXPECT_EQ(d.colors[i], glm::vec4(1)) << i;
        EXPECT_EQ(d.uv2[i], MVMainChunk::defaultUV[i]) << i;
    }
    EXPECT_EQ(d.uv[0], glm::vec2(0, 0));
    EXPECT_EQ(d.uv[1], glm::vec2(1 / 256.0f, 0));
    EXPECT_EQ(d.uv[2], glm::vec2(1 / 256.0f, 1));
    EXPECT_EQ(d.uv[3], glm::vec2(0, 1));
    // Each quad is two triangles that share the diagonal from corner 0 to corner 2.
    const std::vector<uint32_t> firstQuad{0, 1, 2, 2, 3, 0};
    EXPECT_EQ(std::vector<uint32_t>(d.triangles.begin(), d.triangles.begin() + 6), firstQuad);
    // Six indices per face put the start of face 5 at index 30, and four vertices per face make
    // its first vertex 20.
    EXPECT_EQ(d.triangles[6 * 5], 20u);
    // Tangents are those a full tangent pass computes for the same mesh.
    eng::MeshData again = d;
    MVImporter::RecalculateTangents(again);
    for (int i = 0; i < 24; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(d.tangents[i][k], again.tangents[i][k], 1e-6f) << i;
}

TEST(VoxBuild, DefaultOriginCentresTheBaseAndSizeFallsBackToATenth) {
    auto c = model(3, 2, 3, [](int x, int y, int z) { return x == 0 && y == 1 && z == 2 ? 5 : 0; }, false);
    // A size of 0 stands for 0.1. The cell centre (0.5, 1.5, 2.5) less the origin is (-1, 1.5, 1),
    // which scales to (-0.1, 0.15, 0.1).
    auto meshes = MVImporter::BuildVoxelMeshes(*c, 0.0f, glm::vec3(1.5f, 0, 1.5f));
    ASSERT_EQ(c->voxelChunk.sortVoxels.size(), 1u);
    const glm::vec3 centre = c->voxelChunk.sortVoxels[0];
    EXPECT_NEAR(centre.x, -0.1f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.15f, 1e-6f);
    EXPECT_NEAR(centre.z, 0.1f, 1e-6f);
}

TEST(VoxBuild, LevelModelOf2708CubesFitsOneMeshAndThe2709thSplits) {
    eng::Log::clear();
    auto full = cubes(2708);
    auto one = MVImporter::BuildVoxelMeshes(*full, 1.0f, glm::vec3(0));
    ASSERT_EQ(one.size(), 1u);
    // 2,708 cubes of 24 vertices each.
    EXPECT_EQ(one[0]->vertexCount(), 64992);
    EXPECT_TRUE(eng::Log::contains("这个模型定点数量过大,可能存在问题!"));

    eng::Log::clear();
    auto over = cubes(2709);
    // With justShow set the size warning must stay silent, even though this model is the larger of
    // the two.
    over->voxelChunk.justShow = true;
    auto two = MVImporter::BuildVoxelMeshes(*over, 1.0f, glm::vec3(0));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->vertexCount(), 64996);  // the 2,709th cube's first face closes mesh 0
    EXPECT_EQ(two[1]->vertexCount(), 20);     // its other five faces begin mesh 1
    EXPECT_EQ(two[0]->data.normals.back(), glm::vec3(1, 0, 0));
    EXPECT_EQ(two[1]->data.normals.front(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(two[1]->data.triangles.front(), 0u);
    EXPECT_FALSE(eng::Log::contains("这个模型定点数量过大"));
    // The source vertices form one run of 24 per cube, whatever mesh they end up in; reveals rely
    // on this to find a cube by its index.
    EXPECT_EQ(over->voxelChunk.sourceVertices.size(), 2709u * 24u);
    // The counts worked out in advance must match the meshes really built, including a split in
    // the middle of a cube.
    EXPECT_EQ(MVImporter::BuildMeshVertexCounts(over->voxelChunk), (std::vector<int>{64996, 20}));
    EXPECT_EQ(MVImporter::BuildMeshVertexCounts(full->voxelChunk), (std::vector<int>{64992}));
}

TEST(VoxBuild, FreshModelDrawsNothingAndARevealShowsOnlyThatCube) {
    for (int n : {100, 2709}) {
        auto c = cubes(n);
        auto meshes = MVImporter::BuildVoxelMeshes(*c, 1.0f, glm::vec3(0));
        MVVoxelChunk& vc = c->voxelChunk;
        for (auto& m : meshes)
            for (const glm::vec3& v : m->data.vertices) ASSERT_EQ(v, glm::vec3(0));
        ASSERT_EQ(vc.editVertices.size(), vc.sourceVertices.size());
        // Building may leave the meshes marked dirty; clearing that makes the ranges read below
        // come from the reveal alone.
        for (auto& m : meshes) m->clearDirty();

        const int i = n == 100 ? 37 : 2708;  // the second straddles both meshes
        ASSERT_TRUE(vc.revealCube(i));
        for (int k = 0; k < 24; ++k) EXPECT_EQ(vc.editVertices[24 * i + k], vc.sourceVertices[24 * i + k]);
        // The last vertex of the cube before must still be collapsed, so the reveal has not
        // spilled backwards.
        EXPECT_EQ(vc.editVertices[24 * i - 1], glm::vec3(0));
        if (n == 100) {
            EXPECT_EQ(meshes[0]->dirtyFirst(), 24 * i);
            EXPECT_EQ(meshes[0]->dirtyCount(), 24);
            EXPECT_EQ(meshes[0]->data.vertices[24 * i + 5], vc.sourceVertices[24 * i + 5]);
        } else {
            // Cube 2,708 starts at vertex 24 * 2708 = 64992. Its first four vertices close mesh 0
            // and the other 20 open mesh 1, so both meshes need an upload range.
            EXPECT_EQ(meshes[0]->dirtyFirst(), 64992);
            EXPECT_EQ(meshes[0]->dirtyCount(), 4);
            EXPECT_EQ(meshes[1]->dirtyFirst(), 0);
            EXPECT_EQ(meshes[1]->dirtyCount(), 20);
            // Four of the cube's vertices lie in mesh 0, so its vertex 23 is number 19 in mesh 1.
            EXPECT_EQ(meshes[1]->data.vertices[19], vc.sourceVertices[24 * i + 23]);
        }
        EXPECT_FALSE(meshes[0]->allDirty());
        // Valid indices run from 0 to n - 1; outside them a reveal must refuse and report false.
        EXPECT_FALSE(vc.revealCube(n));
        EXPECT_FALSE(vc.revealCube(-1));
    }
}

TEST_F(VoxMeshes, CreateVoxelObjectsMakesMarkedMeshChildren) {
    // The five cubes fill x 0 to 4 of row z = 0, the tenth from the back. Row direction follows
    // the row's place in the grid, not the number of filled rows, so this one runs right to left
    // and x = 4 comes first.
    auto c = cubes(5);
    auto mat = MVImporter::DefaultMaterial(*c);
    auto objs = MVImporter::CreateVoxelObjects(*c, root(), mat, 1.0f);
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->name, "0");
    EXPECT_EQ(objs[0]->transform.parent(), root());
    EXPECT_TRUE(objs[0]->getComponent<MVVoxModelMesh>());
    auto* mr = objs[0]->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(mr);
    EXPECT_EQ(mr->material, mat);
    EXPECT_EQ(mr->mesh, c->voxelChunk.meshs[0]);
    ASSERT_EQ(c->voxelChunk.meshfilter.size(), 1u);
    EXPECT_EQ(c->voxelChunk.meshfilter[0].get(), mr);
    // Default origin: the middle of the base of the 10 x 1 x 10 grid.
    EXPECT_EQ(c->voxelChunk.sortVoxels[0], glm::vec3(-0.5f, 0.5f, -4.5f));  // cube (4, 0, 0), row 9 runs back
    // The vertex colours carry the palette; a palette texture on top would square every colour.
    EXPECT_EQ(mat->shader, "voxel");
    EXPECT_FALSE(mat->getTexture("_MainTex"));
    // Cells store colours counted from 1, with 0 for empty, while the palette counts from 0; hence
    // the - 1.
    EXPECT_EQ(mr->mesh->data.colors[0], c->palatte[c->voxelChunk.faces[0].colorIndices.at(4, 0, 0) - 1]);
}

TEST_F(VoxMeshes, IndividualCubesAreHiddenObjectsInBuildOrder) {
    // Gives the four cells the distinct colours 1 to 4, so a cube that lands in the wrong place in
    // the order shows up by its colour.
    auto c = model(2, 1, 2, [](int x, int, int z) { return x + 2 * z + 1; }, false);
    auto objs = MVImporter::CreateIndividualVoxelObjects(*c, root(), nullptr, 2.0f);
    ASSERT_EQ(objs.size(), 4u);
    EXPECT_EQ(objs[0]->name, "0, 0, 1");
    EXPECT_EQ(objs[2]->name, "1, 0, 0");
    EXPECT_FALSE(objs[0]->activeSelf());
    EXPECT_TRUE(objs[0]->getComponent<MVVoxModelVoxel>());
    // The cell centre less the base origin is (-0.5, 0.5, 0.5), doubled by the size of 2. The
    // position sits on the object, so the mesh itself is centred on zero and reaches 1 each way.
    EXPECT_EQ(objs[0]->transform.localPosition, glm::vec3(-1, 1, 1));
    const eng::MeshData& d = objs[0]->getComponent<eng::MeshRenderer>()->mesh->data;
    ASSERT_EQ(d.vertices.size(), 24u);
    EXPECT_EQ(d.vertices[0], glm::vec3(1, -1, -1));  // edge 2
    EXPECT_EQ(d.uv[7], glm::vec2(2.5f / 256.0f, 0.5f));  // colour 3: texel 2's centre
    EXPECT_EQ(d.colors[0], c->palatte[2]);
}

namespace {

using Face = std::tuple<int, int, int, int>;  // face direction, cell x, y, z

// Visible unit faces of a model, with their colours.
std::map<Face, int> visibleFaces(const MVGrid3& v) {
    // The order +x, -x, +y, -y, +z, -z must match f = 2 * axis + (negative ? 1 : 0) in checkCover,
    // or the two maps would disagree on correct meshes.
    static const int dir[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Neighbours are read with get, which has to accept cells just off the grid and give 0 there,
    // so that the outer sides count as visible.
    std::map<Face, int> out;
    for (int x = 0; x < v.sx; ++x)
        for (int y = 0; y < v.sy; ++y)
            for (int z = 0; z < v.sz; ++z)
                if (int c = v.at(x, y, z))
                    for (int f = 0; f < 6; ++f)
                        if (!v.get(x + dir[f][0], y + dir[f][1], z + dir[f][2])) out[{f, x, y, z}] = c;
    return out;
}

// The unit faces each display quad covers (sizePerVox 1, origin at the grid centre).
void checkCover(const MVMainChunk& c, const std::vector<std::shared_ptr<eng::Mesh>>& meshes) {
    // Breaks each quad back into unit faces and compares them with the plain per-cell answer, so
    // the result does not depend on how faces were merged.
    const MVGrid3& v = c.voxelChunk.voxels;
    const glm::vec3 origin(v.sx / 2.0f, v.sy / 2.0f, v.sz / 2.0f);
    std::map<Face, int> want = visibleFaces(v), got;
    for (auto& m : meshes) {
        const eng::MeshData& d = m->data;
        // A failed ASSERT leaves just this helper; the calling test carries on with its next
        // model.
        ASSERT_EQ(d.vertices.size() % 4, 0u);
        ASSERT_LE(m->vertexCount(), MVImporter::kMaxVerticesPerMesh);
        for (size_t q = 0; q < d.vertices.size(); q += 4) {
            const glm::vec3 n = d.normals[q];
            // Quads are axis-aligned, so the one non-zero part of the normal names the axis, and
            // its sign picks the direction.
            const int a = n.x != 0 ? 0 : n.y != 0 ? 1 : 2;
            const int f = 2 * a + (n[a] < 0);
            glm::vec3 lo = d.vertices[q] + origin, hi = lo;
            for (int k = 1; k < 4; ++k) lo = glm::min(lo, d.vertices[q + k] + origin), hi = glm::max(hi, d.vertices[q + k] + origin);
            // The second corner has u at the right edge of the colour's texel, so colour 3 is
            // stored as 3 / 256 and comes back as 3.
            const int col = static_cast<int>(std::lround(d.uv[q + 1].x * 256.0f));
            EXPECT_EQ(d.colors[q], c.palatte[col - 1]);
            // Cells behind the face plane.
            const int layer = static_cast<int>(std::lround(lo[a])) - (n[a] > 0 ? 1 : 0);
            glm::ivec3 i0(glm::round(lo)), i1(glm::round(hi));
            // The box of a flat quad has no depth, and the loops would skip it. Giving it the one
            // layer behind the face fixes that: a +x face of cell 2 lies on plane 3, so x runs
            // over 2 alone.
            i0[a] = layer, i1[a] = layer + 1;
            for (int x = i0.x; x < i1.x; ++x)
                for (int y = i0.y; y < i1.y; ++y)
                    for (int z = i0.z; z < i1.z; ++z) {
                        const Face face{f, x, y, z};
                        EXPECT_FALSE(got.count(face)) << "overlap at " << f << " " << x << "," << y << "," << z;
                        got[face] = col;
                    }
        }
    }
    // Comparing whole maps catches missing faces, hidden faces that were drawn, and wrong colours
    // in one step.
    EXPECT_EQ(got, want);
}

}  // namespace

TEST_F(VoxMeshes, DisplayQuadsCoverExactlyTheVisibleFaces) {
    // A fixed seed gives the same random model on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<std::shared_ptr<MVMainChunk>> models{
        model(1, 1, 1, [](int, int, int) { return 9; }, true),
        model(5, 4, 6, [](int, int, int) { return 3; }, true),  // solid box
        model(6, 5, 7, [](int x, int y, int z) { return (x + y + z) % 3 == 0 ? 0 : 1 + (x / 2 + z) % 2; }, true),
        model(9, 9, 9, [&](int, int, int) { return rng() % 3 == 0 ? 0 : 1 + static_cast<int>(rng() % 3); }, true),
        // Loaded for build meshes: display meshes still remove hidden faces.
        model(4, 4, 4, [](int x, int, int) { return x < 3 ? 2 : 4; }, false),
    };
    for (auto& c : models) {
        ASSERT_TRUE(c);
        MVImporter::DisplayStats st;
        auto meshes = MVImporter::BuildDisplayMeshes(*c, 1.0f, &st);
        checkCover(*c, meshes);
        // faceArea counts unit faces before merging, so it must equal the number of visible faces,
        // not of quads.
        EXPECT_EQ(st.faceArea, static_cast<long long>(visibleFaces(c->voxelChunk.voxels).size()));
    }
    // A solid box merges into one quad per side.
    MVImporter::DisplayStats st;
    // Index 1 is the solid box; reordering the list of models would break this check and the one
    // on models[2] below.
    MVImporter::BuildDisplayMeshes(*models[1], 1.0f, &st);
    EXPECT_EQ(st.quads, 6);

    // No material is passed in, yet the renderer must end up with one, so a default has to be
    // filled in.
    auto objs = MVImporter::CreateVoxelOBJ(*models[2], root(), nullptr, 1.0f);
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->name, "VoxelMesh (0)");
    EXPECT_TRUE(objs[0]->getComponent<MVVoxModelMesh>());
    EXPECT_TRUE(objs[0]->getComponent<eng::MeshRenderer>()->material);
    EXPECT_EQ(models[2]->voxelChunk.meshs.size(), 1u);
}

TEST(VoxBuild, DisplayMeshesSplitAtTheVertexLimit) {
    // A checkerboard merges nothing: 3,000 cubes with 6 faces each need several meshes.
    auto c = model(30, 10, 20, [](int x, int y, int z) { return (x + y + z) % 2 ? 0 : 1 + (x % 2); }, true);
    auto meshes = MVImporter::BuildDisplayMeshes(*c, 1.0f);
    // 3,000 cubes with 6 faces of 4 vertices make 72,000 vertices, more than one mesh may hold.
    ASSERT_GT(meshes.size(), 1u);
    checkCover(*c, meshes);
}
