#pragma once
// Turns the gallery's showcase model with one finger; with two (when allowed) scales it.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

class ScaleAndRotate : public eng::Component {
public:
    eng::Touch oldTouch1, oldTouch2;
    bool isAr = true;

    void resetSize();
    void update() override;

private:
    bool havePair_ = false;
};
