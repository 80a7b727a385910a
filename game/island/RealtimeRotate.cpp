/*
 * Applies a per-frame turn to the object and damps it toward zero, while the Anim methods replace
 * that free motion with a tween to a fixed pose.
 */
#include "game/island/RealtimeRotate.h"

#include <algorithm>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"

void RealtimeRotate::lateUpdate() {
    const float dt = eng::Time::deltaTime;
    if (worldAndClampX) {
        glm::vec3 e = transform().eulerAngles();
        // Clamping needs signed angles: 350 becomes -10 and stops at a minimum of 0, where
        // unsigned it would jump to the maximum of 45.
        e.x = signedAngle(e.x);
        e += angularVelocity;
        e.x = std::clamp(e.x, minRotateAngleX, maxRotateAngleX);
        transform().setEulerAngles(e);
    } else if (angularVelocity != glm::vec3(0.0f)) {
        transform().rotate(angularVelocity);
    }
    angularVelocity = eng::smoothDamp(angularVelocity, glm::vec3(0.0f), angularChangeVelocity, 5.0f * dt, dt);
}

void RealtimeRotate::AnimSetRotation(const glm::vec3& euler, float seconds) {
    // Leftover velocity would keep turning the object during the tween.
    angularVelocity = glm::vec3(0.0f);
    angularChangeVelocity = glm::vec3(0.0f);
    if (tween_) tween_->kill();
    tween_ = eng::tween::Tweens::rotate(gameObject(), euler, seconds);
    tween_->setEase(eng::tween::Ease::OutSine);
}

void RealtimeRotate::AnimSetMaxClampRotation(float seconds) {
    if (!worldAndClampX) return;
    const glm::vec3 e = transform().eulerAngles();
    AnimSetRotation(glm::vec3(maxRotateAngleX, e.y, e.z), seconds);
}
