#pragma once
// The point the island camera looks at.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

class FocusRoot : public eng::Component {
public:
    void AnimMoveFocusRoot(const glm::vec3& destinationPosition, float seconds);
};
