#pragma once
// Draws a mesh with a material at its object's transform.
// Plain data on an object; the backend draws it.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
public:
    std::shared_ptr<eng::Mesh> mesh;
    std::shared_ptr<eng::Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // within a render queue; transparent items also sort by distance
};

}  // namespace eng
