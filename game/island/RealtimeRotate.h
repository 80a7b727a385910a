#pragma once
// A rotator driven by an angular velocity (degrees per frame about x, y, z) that dies away:
// the island's turn, and the camera rig's tilt (world rotation with its x angle clamped).
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class RealtimeRotate : public eng::Component {
public:
    bool worldAndClampX = false;
    float minRotateAngleX = 0.0f;
    float maxRotateAngleX = 45.0f;
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 angularChangeVelocity{0.0f};

    void lateUpdate() override;
    void AnimSetRotation(const glm::vec3& euler, float seconds);
    void AnimSetMaxClampRotation(float seconds);
    // The world x angle mapped into (-180, 180].
    static float signedAngle(float a) { return a >= 180.0f ? a - 360.0f : a; }

private:
    eng::tween::TweenPtr tween_;
};
