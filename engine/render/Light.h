#pragma once
// Scene lights. The voxel shader uses the first two directional lights; the game dims them
// (camera shake) by changing `intensity`.
// Owns the light's numbers; the shader's use of them is the surface pass's.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    bool shadows = false;

    // Light travels along the object's forward axis.
    glm::vec3 direction() const { return transform().forward(); }

    // Enabled lights on active objects of the current scene, directional first.
    static std::vector<Light*> sceneLights();
};

}  // namespace eng
