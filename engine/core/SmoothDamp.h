#pragma once
// Critically damped spring smoothing toward a target (the game-programming-gems form): moves
// `current` toward `target` so that it arrives in about `smoothTime` seconds, keeping its speed
// in `velocity` between calls.
// Pure arithmetic; it must not read the game clock (the caller passes the step).
#include <algorithm>

#include <glm/glm.hpp>

namespace eng {

inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

inline glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                            float dt) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, dt);
    return out;
}

}  // namespace eng
