#pragma once
// Makes its image ignore taps on pixels with alpha below 0.1 (irregular buttons).
#include "engine/core/Object.h"

class CalphaClick : public eng::Component {
public:
    float threshold = 0.1f;
    void awake() override;
    void start() override;  // an image added after us

private:
    void apply();
};
