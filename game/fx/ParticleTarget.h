#pragma once
// Draws its particle system's particles into a target (diamonds flying to the counter): the
// particles live in the target's space and, after a delay, blend towards its origin.
#include "engine/core/Object.h"

class ParticleTarget : public eng::Component {
public:
    eng::Ref<eng::GameObject> targetTransform;
    float delaytime = 1.5f;
    float speed = 0.3f;

    void start() override;
    void lateUpdate() override;

private:
    double startTime_ = 0.0;
};
