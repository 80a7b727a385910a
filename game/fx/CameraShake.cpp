#include "game/fx/CameraShake.h"

#include "engine/core/Time.h"
#include "game/fx/Accessibility.h"

void CameraShake::start() {
    if (light1) light1Intensity_ = light1->intensity;
    if (light2) light2Intensity_ = light2->intensity;
}

void CameraShake::BeginShake() {
    // Shaking the view and dimming the lights is what a player who asked for less motion is spared.
    if (Accessibility::reduceMotion()) return;
    // A shake begun during a shake keeps the resting position, not a jittered one.
    if (!shaking_) origin_ = transform().localPosition;
    amplitude_ = shakeConst;
    beginTime_ = eng::Time::now;
    endTime_ = eng::Time::now + shakeConstTime;
    shaking_ = true;
}

void CameraShake::BreakShake() { shaking_ = false; }

void CameraShake::restore() {
    transform().localPosition = origin_;
    if (light1) light1->intensity = light1Intensity_;
    if (light2) light2->intensity = light2Intensity_;
}

void CameraShake::update() {
    if (!shaking_) return;
    if (eng::Time::now >= endTime_) {
        restore();
        shaking_ = false;
        return;
    }
    const float f = shakeConstTime > 0.0f ? static_cast<float>((eng::Time::now - beginTime_) / shakeConstTime) : 1.0f;
    // With the defaults, 0.5 s in gives f = 0.25: amplitude 0.15 and lights at 75 percent.
    amplitude_ = glm::mix(shakeConst, 0.0f, f);
    std::uniform_real_distribution<float> d(-amplitude_, amplitude_);
    const float dx = d(rng_), dy = d(rng_);
    // The offset is added to the resting position, not the current one, so jitter never
    // accumulates into drift.
    transform().localPosition = origin_ + glm::vec3(dx, dy, 0.0f);
    if (light1) light1->intensity = glm::mix(light1Intensity_, 0.0f, f);
    if (light2) light2->intensity = glm::mix(light2Intensity_, 0.0f, f);
}
