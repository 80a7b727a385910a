#pragma once
// After a delay, draws its object into a target with a growing blend.
#include "engine/core/Object.h"

class MoveToTarget : public eng::Component {
public:
    eng::Ref<eng::GameObject> targetTransform;
    float delaytime = 1.5f;
    float speed = 0.5f;

    void start() override;
    void update() override;

private:
    double startTime_ = 0.0;
};
