#pragma once
// The loading overlay's spinner: turns about its view axis, every frame.
#include "engine/core/Object.h"

class adsloading : public eng::Component {
public:
    float speed = -200.0f;  // degrees per second
    void update() override;
};
