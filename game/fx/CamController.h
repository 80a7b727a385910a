#pragma once
// A free-look camera for testing: hides and locks the pointer; the arrow keys and pointer
// movement turn it, pitch held within +-viewRange, roll kept at 0. Runs on a fixed 1/60 s step.
#include "engine/core/Object.h"

class CamController : public eng::Component {
public:
    float rotSpeed = 70.0f;   // degrees per second
    float viewRange = 60.0f;  // pitch limit, degrees
    float fixedStep = 1.0f / 60.0f;
    float pointerDegreesPerPixel = 0.2f;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    void step();

    float yaw_ = 0.0f, pitch_ = 0.0f;
    float acc_ = 0.0f;
};
