#pragma once
// A drifting cloud: a random heading at creation, then a steady turn.
#include "engine/core/Object.h"

class CloudMove : public eng::Component {
public:
    float spd = 1.0f;

    void start() override;
    void update() override;
};
