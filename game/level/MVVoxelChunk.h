#pragma once
// One model's voxel grid, its generated faces and the bookkeeping of the meshes built from it.
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/MVFaceCollection.h"
#include "game/level/MVGrid3.h"

class MVVoxelChunk {
public:
    bool justShow = false;
    MVGrid3 voxels;                       // 0 = empty, else palette index + 1
    std::array<MVFaceCollection, 6> faces;  // +x, -x, +y, -y, +z, -z
    std::vector<glm::vec3> sortVoxels;    // cube centres in build order
    std::vector<std::shared_ptr<eng::Mesh>> meshs;
    // Vertex positions of the build meshes, mesh after mesh: cube i of the build order owns
    // 24 * i ... 24 * i + 23. editVertices is what is shown, sourceVertices the complete model.
    std::vector<glm::vec3> editVertices;
    std::vector<glm::vec3> sourceVertices;
    std::vector<eng::Ref<eng::MeshRenderer>> meshfilter;

    int sizeX() const { return voxels.sx; }
    int sizeY() const { return voxels.sy; }
    int sizeZ() const { return voxels.sz; }

    // Number of build-order cubes whose vertices can be revealed.
    int revealableCubes() const { return static_cast<int>(sourceVertices.size() / 24); }
    // Shows cube i of the build order: copies its 24 vertices into the shown arrays and marks only
    // that range for upload. Out-of-range indices are ignored. Returns whether a cube was shown.
    bool revealCube(int i);
};
