#pragma once
// Plain coloured meshes for the level scene's own props (platforms, walls, launcher, column,
// bullets), drawn with the same vertex-coloured material as the models.
#include <initializer_list>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class LevelShapes {
public:
    // An axis-aligned box of `size` centred on `center`.
    static std::shared_ptr<eng::Mesh> box(const glm::vec3& size, const glm::vec4& color,
                                          const glm::vec3& center = glm::vec3(0.0f));
    // One mesh of several (each part's triangles kept as they are).
    static std::shared_ptr<eng::Mesh> merged(std::initializer_list<std::shared_ptr<eng::Mesh>> parts);
    // A vertical cylinder (y up) standing on y = 0 with `sides` facets.
    static std::shared_ptr<eng::Mesh> cylinder(float radius, float height, int sides, const glm::vec4& color);
    // A flat ring in the xz plane, from `inner` to `outer` radius.
    static std::shared_ptr<eng::Mesh> ring(float inner, float outer, int sides, const glm::vec4& color);

    // A flat disc in the xz plane whose alpha falls smoothly from `color`'s at the centre to 0
    // at `radius`: soft contact shadows and glows.
    static std::shared_ptr<eng::Mesh> softDisc(float radius, int sides, const glm::vec4& color);
    // Unlit, see-through, casting no shadow: for soft discs.
    static std::shared_ptr<eng::Material> softMaterial();

    // One shared material per look: "voxel" shader with a white palette texture, so vertex
    // colours show as they are.
    static std::shared_ptr<eng::Material> material(bool transparent = false);

    // A child object with a mesh renderer.
    static eng::GameObject* addMesh(eng::Transform* parent, const char* name, std::shared_ptr<eng::Mesh> mesh,
                                    std::shared_ptr<eng::Material> mat = nullptr);
};
