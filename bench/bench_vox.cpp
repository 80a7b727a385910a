// Voxel model costs: reading and building a level model against the bare cost of writing its
// vertex data, display meshes of a large model, and the reveal of one cube.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Fetch.h"
#include "game/level/MVImporter.h"
#include "game/level/VoxModelSource.h"

namespace {

VoxModelSource::Palette palette() {
    VoxModelSource::Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 128, 255};
    return p;
}

// A level-sized model: `cubes` cells of a 16 x 16 x 16 block, layer by layer, in 6 colours.
std::string levelModel(int cubes) {
    MVGrid3 g(16, 16, 16);
    int n = 0;
    for (int y = 0; y < 16 && n < cubes; ++y)
        for (int z = 0; z < 16 && n < cubes; ++z)
            for (int x = 0; x < 16 && n < cubes; ++x, ++n) g.at(x, y, z) = static_cast<uint8_t>(1 + (x / 3 + y / 2 + z) % 6);
    return VoxModelSource::WriteVOX(g, palette());
}

// About 126^3 with several hundred thousand voxels: a ball of colour bands with speckles.
std::string largeModel() {
    const int n = 126;
    MVGrid3 g(n, n, n);
    std::mt19937 rng(11);
    const float c = (n - 1) / 2.0f;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                const float dx = x - c, dy = y - c, dz = z - c;
                if (dx * dx + dy * dy + dz * dz > 57.0f * 57.0f) continue;
                int colour = 1 + y / 12;
                if (rng() % 50 == 0) colour = 20 + static_cast<int>(rng() % 4);
                g.at(x, y, z) = static_cast<uint8_t>(colour);
            }
    return VoxModelSource::WriteVOX(g, palette());
}

// About 126^3 of blocks: a stepped city of towers in a few colours, mostly flat walls.
std::string blockyModel() {
    const int n = 126;
    MVGrid3 g(n, n, n);
    std::mt19937 rng(5);
    for (int bx = 0; bx < n; bx += 14)
        for (int bz = 0; bz < n; bz += 14) {
            const int h = 20 + static_cast<int>(rng() % 100);
            const uint8_t colour = static_cast<uint8_t>(1 + rng() % 8);
            for (int x = bx; x < std::min(n, bx + 12); ++x)
                for (int z = bz; z < std::min(n, bz + 12); ++z)
                    for (int y = 0; y < h; ++y) g.at(x, y, z) = y % 10 == 9 ? 30 : colour;
        }
    return VoxModelSource::WriteVOX(g, palette());
}

// A 20 x 20 x 20 figure: legs, body, arms, head with eyes, a hat; the size of the game's
// characters, for when the real ones (../shared) are not there.
std::string characterModel() {
    MVGrid3 g(20, 20, 20);
    auto box = [&](int x0, int y0, int z0, int x1, int y1, int z1, uint8_t c) {
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                for (int z = z0; z < z1; ++z) g.at(x, y, z) = c;
    };
    box(6, 0, 8, 9, 6, 12, 3), box(11, 0, 8, 14, 6, 12, 3);     // legs
    box(5, 6, 7, 15, 12, 13, 5), box(5, 9, 7, 15, 10, 13, 7);  // body and belt
    box(3, 7, 9, 5, 12, 11, 9), box(15, 7, 9, 17, 12, 11, 9);  // arms
    box(6, 12, 6, 14, 18, 14, 9);                              // head
    box(7, 15, 5, 9, 16, 6, 1), box(11, 15, 5, 13, 16, 6, 1);  // eyes
    box(5, 18, 5, 15, 20, 15, 11);                             // hat
    return VoxModelSource::WriteVOX(g, palette());
}

void quiet() { eng::Log::setEcho(false); }

// Baseline: write 24 vertices per cube with every attribute a build mesh carries, plus triangles.
void BM_WriteVertexData2708(benchmark::State& state) {
    const int cubes = 2708, n = 24 * cubes;
    for (auto _ : state) {
        eng::MeshData m;
        m.vertices.reserve(n);
        m.normals.reserve(n);
        m.colors.reserve(n);
        m.uv.reserve(n);
        m.uv2.reserve(n);
        m.tangents.reserve(n);
        m.triangles.reserve(36 * cubes);
        for (int i = 0; i < n; ++i) {
            const float f = static_cast<float>(i);
            m.vertices.emplace_back(f, f + 1, f + 2);
            m.normals.emplace_back(0, 1, 0);
            m.colors.emplace_back(f, 0.5f, 0.25f, 1);
            m.uv.emplace_back(f, 0);
            m.uv2.emplace_back(0, 1);
            m.tangents.emplace_back(1, 0, 0, 1);
        }
        for (uint32_t q = 0; q < 6u * cubes; ++q) {
            const uint32_t b = 4 * q, t[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            m.triangles.insert(m.triangles.end(), t, t + 6);
        }
        benchmark::DoNotOptimize(m.triangles.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = n;
}
BENCHMARK(BM_WriteVertexData2708)->Unit(benchmark::kMicrosecond);

// Read + faces + build meshes, as a level load does it (without scene objects).
void BM_LevelModelReadAndBuild2708(benchmark::State& state) {
    quiet();
    const std::string bytes = levelModel(2708);
    for (auto _ : state) {
        auto c = MVImporter::LoadVOXFromData(bytes, true, false);
        auto meshes = MVImporter::BuildVoxelMeshes(*c, 1.0f, glm::vec3(8, 0, 8));
        benchmark::DoNotOptimize(meshes.data());
    }
    state.counters["vertices"] = 24 * 2708;
}
BENCHMARK(BM_LevelModelReadAndBuild2708)->Unit(benchmark::kMicrosecond);

// The same with the scene objects and material a level creates.
void BM_LevelModelCreateVoxelObjects2708(benchmark::State& state) {
    quiet();
    const std::string bytes = levelModel(2708);
    eng::Scene scene("bench");
    eng::Scene::setCurrent(&scene);
    auto material = MVImporter::DefaultMaterial();
    for (auto _ : state) {
        eng::GameObject* parent = eng::GameObject::create("model");
        auto c = MVImporter::LoadVOXFromData(bytes, true, false);
        auto objs = MVImporter::CreateVoxelObjects(*c, &parent->transform, material, 1.0f);
        benchmark::DoNotOptimize(objs.data());
        eng::GameObject::destroyImmediate(parent);
    }
    eng::Scene::setCurrent(nullptr);
}
BENCHMARK(BM_LevelModelCreateVoxelObjects2708)->Unit(benchmark::kMicrosecond);

void BM_DisplayMeshesLarge(benchmark::State& state) {
    quiet();
    const std::string bytes = state.range(0) == 0 ? largeModel() : blockyModel();
    MVImporter::DisplayStats st;
    size_t vertices = 0, meshes = 0, voxels = 0;
    for (auto _ : state) {
        auto c = MVImporter::LoadVOXFromData(bytes, true, true, ModelBudget::FileFormat());
        auto m = MVImporter::BuildDisplayMeshes(*c, 1.0f, &st);
        vertices = 0;
        for (auto& x : m) vertices += x->data.vertices.size();
        meshes = m.size();
        voxels = c->voxelChunk.voxels.cells.size() -
                 std::count(c->voxelChunk.voxels.cells.begin(), c->voxelChunk.voxels.cells.end(), 0);
    }
    state.counters["voxels"] = static_cast<double>(voxels);
    state.counters["visibleFaces"] = static_cast<double>(st.faceArea);
    state.counters["quads"] = st.quads;
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["meshes"] = static_cast<double>(meshes);
}
// 0: a speckled ball, 1: a city of towers.
BENCHMARK(BM_DisplayMeshesLarge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Characters of about 20^3, read and meshed as an island or a skin preview does it: the three
// real ones of ../shared/testdata/vox when present (0 knight, 1 cat, 2 fox), 3 a built figure.
void BM_DisplayMeshesCharacter(benchmark::State& state) {
    quiet();
    static const char* files[] = {"chr_knight.vox", "chr_cat.vox", "chr_fox.vox"};
    std::string bytes;
    if (state.range(0) < 3) {
        // ../shared beside the checkout (or beside the folder of worktrees).
        const std::string name = std::string("/shared/testdata/vox/") + files[state.range(0)];
        if (!eng::readWholeFile(std::string(VP_SOURCE_DIR) + "/.." + name, bytes) &&
            !eng::readWholeFile(std::string(VP_SOURCE_DIR) + "/../.." + name, bytes)) {
            state.SkipWithError("no ../shared/testdata/vox");
            return;
        }
    } else {
        bytes = characterModel();
    }
    MVImporter::DisplayStats st;
    for (auto _ : state) {
        auto c = MVImporter::LoadVOXFromData(bytes, true, true);
        auto m = MVImporter::BuildDisplayMeshes(*c, 1.0f, &st);
        benchmark::DoNotOptimize(m.data());
    }
    state.counters["quads"] = st.quads;
    state.counters["visibleFaces"] = static_cast<double>(st.faceArea);
}
BENCHMARK(BM_DisplayMeshesCharacter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The mesher alone on an already loaded model (no reading, no face grids).
void BM_DisplayMeshesOnly(benchmark::State& state) {
    quiet();
    const std::string bytes = state.range(0) == 0 ? largeModel() : characterModel();
    auto c = MVImporter::LoadVOXFromData(bytes, true, true, ModelBudget::FileFormat());
    for (auto _ : state) {
        auto m = MVImporter::BuildDisplayMeshes(*c, 1.0f);
        benchmark::DoNotOptimize(m.data());
    }
}
// 0: the speckled ball, 1: the built figure.
BENCHMARK(BM_DisplayMeshesOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reveal one cube of a model of many build meshes (a full 32^3 block: 32,768 cubes in 13
// meshes), cycling over 256 cubes of one mesh: 0 the first mesh, 1 the last.
void BM_RevealCubeInMesh(benchmark::State& state) {
    quiet();
    MVGrid3 g(32, 32, 32);
    std::fill(g.cells.begin(), g.cells.end(), uint8_t{4});
    auto c = MVImporter::LoadVOXFromData(VoxModelSource::WriteVOX(g, palette()), true, false, ModelBudget::FileFormat());
    auto meshes = MVImporter::BuildVoxelMeshes(*c, 1.0f, glm::vec3(16, 0, 16));
    const int mesh = state.range(0) == 0 ? 0 : static_cast<int>(meshes.size()) - 1;
    const int first = state.range(0) == 0 ? 0 : c->voxelChunk.revealableCubes() - 256;
    int i = first;
    for (auto _ : state) {
        c->voxelChunk.revealCube(i);
        meshes[mesh]->clearDirty();
        if (++i == first + 256) i = first;
    }
    state.counters["meshes"] = static_cast<double>(meshes.size());
    state.counters["mesh"] = mesh;
}
BENCHMARK(BM_RevealCubeInMesh)->Arg(0)->Arg(1);

void BM_RevealOneCube(benchmark::State& state) {
    quiet();
    const int cubes = static_cast<int>(state.range(0));
    auto c = MVImporter::LoadVOXFromData(levelModel(cubes), true, false);
    auto meshes = MVImporter::BuildVoxelMeshes(*c, 1.0f, glm::vec3(8, 0, 8));
    int i = 0;
    for (auto _ : state) {
        c->voxelChunk.revealCube(i);
        meshes[0]->clearDirty();  // what an upload does
        if (++i == cubes) i = 0;
    }
}
BENCHMARK(BM_RevealOneCube)->Arg(100)->Arg(2708);

}  // namespace
