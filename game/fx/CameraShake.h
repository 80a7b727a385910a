#pragma once
// The camera shake of rapid fire: jitters the camera with a fading amplitude and dims the two
// scene lights, then puts both back exactly as they were.
#include <random>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Light.h"

class CameraShake : public eng::Component {
public:
    float shakeConst = 0.2f;
    float shakeConstTime = 2.0f;
    eng::Ref<eng::Light> light1, light2;

    void start() override;
    void update() override;

    void BeginShake();
    void BreakShake();
    bool shaking() const { return shaking_; }

private:
    void restore();

    float light1Intensity_ = 1.0f, light2Intensity_ = 1.0f;
    bool shaking_ = false;
    float amplitude_ = 0.0f;
    double beginTime_ = 0.0, endTime_ = 0.0;
    glm::vec3 origin_{0.0f};
    std::mt19937 rng_{12345u};
};
