#pragma once
// Turns one degree about its forward axis every frame.
#include "engine/core/Object.h"

class CTurnAround : public eng::Component {
public:
    void update() override;
};
