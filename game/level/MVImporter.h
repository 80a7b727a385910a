#pragma once
// Reads MagicaVoxel VOX files and turns them into meshes: build meshes (every cube its own
// 24 vertices, in build order, revealed one by one), display meshes (hidden faces removed,
// same-colour faces merged) and individual cube objects.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/level/MVMainChunk.h"

class MVImporter {
public:
    // Vertex limit of one mesh: a mesh closes when one more quad would pass it.
    static constexpr int kMaxVerticesPerMesh = 64999;
    static constexpr int kVerticesWarning = 60000;
    static constexpr int kMaxGridSize = 256;

    // The whole file in `data`. Null (with a logged error) for a file that is not a sound VOX.
    static std::shared_ptr<MVMainChunk> LoadVOXFromData(std::span<const uint8_t> data, bool generateFaces,
                                                        bool isobj);
    static std::shared_ptr<MVMainChunk> LoadVOXFromData(std::string_view data, bool generateFaces, bool isobj);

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
