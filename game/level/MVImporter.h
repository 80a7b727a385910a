#pragma once
// Reads MagicaVoxel VOX files and turns them into meshes: build meshes (every cube its own
// 24 vertices, in build order, revealed one by one), display meshes (hidden faces removed,
// same-colour faces merged) and individual cube objects.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/level/MVMainChunk.h"

// What one model may cost in memory. The reader checks a file against it from the SIZE and
// XYZI headers, before it allocates anything for the grid, so a hostile or oversized file is
// refused instead of exhausting memory. Every model the game loads goes through one of these.
struct ModelBudget {
    int maxSide = 256;                 // cells along each grid side (the format's own limit)
    long long maxCells = 1LL << 21;    // cells of the whole grid (128^3): the grid and its six face grids
    long long maxCubes = 16384;        // filled cells: a build mesh costs 24 vertices per cube

    // Launcher skins, island models, gallery and chest-prize models, pictures.
    static ModelBudget Model() { return {}; }
    // A level model: its cubes must fit the one build mesh the controller reveals (2,708 x 24
    // vertices).
    static ModelBudget Level() { return {256, 1LL << 21, 2708}; }
    // Only the format's limits; for tools and benchmarks that read deliberately large grids.
    static ModelBudget FileFormat() { return {256, 256LL * 256 * 256, 256LL * 256 * 256}; }
};

class MVImporter {
public:
    // The one rule for model size: grid sides, grid cells and declared cubes within `budget`.
    // False with the reason in `why`. The reader applies it; content checks call it too.
    static bool CheckModelBudget(int sizeX, int sizeY, int sizeZ, long long cubes, const ModelBudget& budget,
                                 std::string* why = nullptr);

    // Vertex limit of one mesh: a mesh closes when one more quad would pass it.
    static constexpr int kMaxVerticesPerMesh = 64999;
    static constexpr int kVerticesWarning = 60000;
    static constexpr int kMaxGridSize = 256;

    // The whole file in `data`. Null (with a logged error) for a file that is not a sound VOX or
    // does not fit the budget (by default the one for launcher, island and display models).
    static std::shared_ptr<MVMainChunk> LoadVOXFromData(std::span<const uint8_t> data, bool generateFaces,
                                                        bool isobj, const ModelBudget& budget = ModelBudget::Model());
    static std::shared_ptr<MVMainChunk> LoadVOXFromData(std::string_view data, bool generateFaces, bool isobj,
                                                        const ModelBudget& budget = ModelBudget::Model());

    // Build meshes under `parent`. The origin is in voxel units; by default the middle of the base.
    static std::vector<eng::GameObject*> CreateVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                            std::shared_ptr<eng::Material> material,
                                                            float sizePerVox);
    static std::vector<eng::GameObject*> CreateVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                            std::shared_ptr<eng::Material> material,
                                                            float sizePerVox, glm::vec3 origin);
    // One hidden object per cube, in build order.
    static std::vector<eng::GameObject*> CreateIndividualVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                                      std::shared_ptr<eng::Material> material,
                                                                      float sizePerVox);
    static std::vector<eng::GameObject*> CreateIndividualVoxelObjects(MVMainChunk& chunk, eng::Transform* parent,
                                                                      std::shared_ptr<eng::Material> material,
                                                                      float sizePerVox, glm::vec3 origin);
    // Display meshes centred on the grid centre.
    static std::vector<eng::GameObject*> CreateVoxelOBJ(MVMainChunk& chunk, eng::Transform* parent,
                                                        std::shared_ptr<eng::Material> material, float sizePerVox);

    // The meshes alone, without scene objects (the two above wrap these; tools use them directly).
    // BuildVoxelMeshes also fills sortVoxels, meshs, sourceVertices and editVertices.
    static std::vector<std::shared_ptr<eng::Mesh>> BuildVoxelMeshes(MVMainChunk& chunk, float sizePerVox,
                                                                    glm::vec3 origin);
    struct DisplayStats {
        int quads = 0;
        long long faceArea = 0;  // unit faces covered by the quads
    };
    static std::vector<std::shared_ptr<eng::Mesh>> BuildDisplayMeshes(const MVMainChunk& chunk, float sizePerVox,
                                                                      DisplayStats* stats = nullptr);

    // Vertex counts of the build meshes BuildVoxelMeshes would make, without building them.
    static std::vector<int> BuildMeshVertexCounts(const MVVoxelChunk& chunk);

    // Grid coordinates of every non-empty cube in build order: layer by layer upwards, rows
    // from the back, serpentine along x.
    static std::vector<glm::ivec3> BuildOrder(const MVVoxelChunk& chunk);

    // Face grids: every cube all six faces (build meshes), or only the visible ones (display).
    static void GenerateFaces(MVVoxelChunk& chunk, bool isobj);

    // A new plain material of the "voxel" shader. The vertex colours already carry the palette
    // entry of every face, so no palette texture is bound (it would multiply the colour by itself).
    static std::shared_ptr<eng::Material> DefaultMaterial();
    static std::shared_ptr<eng::Material> DefaultMaterial(const MVMainChunk& chunk);

    // Tangents from positions, normals, uv and triangles (per-vertex, handedness in w).
    static void RecalculateTangents(eng::MeshData& m);
};
