#pragma once
// The high-quality sea: a translucent grid whose vertices roll in slow crossing waves.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

class WaterWaves : public eng::Component {
public:
    float size = 640.0f;   // edge length in world units
    int cells = 40;        // grid cells per edge
    float amplitude = 0.45f;
    float speed = 0.8f;

    void awake() override;
    void update() override;
    std::shared_ptr<eng::Mesh> mesh;

private:
    void build();
    std::vector<glm::vec4> depthColours_;  // the sea's colour under each vertex, without the crest
};
