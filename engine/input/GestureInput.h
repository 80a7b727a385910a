#pragma once
// Carries each frame's touches from Input to the UI first and then to the gesture
// recognisers; a touch that begins on a UI part is marked so the recognisers leave it alone
// (a tap on a pop-up's button must not also turn the island).
// Owns the hand-over order only; it must not recognise gestures itself.
#include "engine/core/Object.h"

namespace eng::input {

class TouchRouter : public Component {
public:
    void update() override;
};

// Makes sure the current scene has its router (one per scene).
void ensureTouchRouter();

}  // namespace eng::input
