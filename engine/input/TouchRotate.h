#pragma once
// Turns its object about the world's vertical axis with a one-finger horizontal drag that is
// not on the UI, spinning on briefly after the finger lifts. Listens only while enabled.
// Owns that one rotation; it must not change anything but its object's rotation.
#include <memory>

#include "engine/core/Object.h"
#include "engine/input/Gesture.h"

namespace eng {

class TouchRotate : public Component {
public:
    float degreesPerScreen = 360.0f;  // a drag across the screen's height turns this much
    float angularVelocity = 0.0f;     // degrees per second
    float damping = 4.0f;             // per second

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    std::shared_ptr<input::PanRecognizer> pan_;
};

}  // namespace eng
