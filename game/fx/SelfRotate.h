#pragma once
// Turns by `rotateSpeed` degrees per second about its own axes (or the world's).
#include <glm/glm.hpp>

#include "engine/core/Object.h"

class SelfRotate : public eng::Component {
public:
    enum class Space { Self, World };
    glm::vec3 rotateSpeed{0.0f};
    Space space = Space::Self;

    void update() override;
};
