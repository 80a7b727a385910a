/*
 * Eases the island camera towards a wanted depth and its pan root towards a wanted offset. Callers
 * set these targets at once or through a tween, and lateUpdate() then closes in on them, so a
 * tweened move is smoothed twice. The haze range and isFar follow the eased depth, not the target.
 */
#include "game/island/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/island/IslandController.h"

void CameraMovement::start() {
    // Target and current start equal, so the camera does not drift on its first frame.
    targetLocalZ = currentLocalZ = transform().localPosition.z;
    if (panRoot) rootOriginalLocalPosition = panRoot->transform.localPosition;
}

void CameraMovement::lateUpdate() {
    const float dt = eng::Time::deltaTime;
    currentLocalZ = eng::smoothDamp(transform().localPosition.z, targetLocalZ, currentLocalVelocity, 5.0f * dt, dt);
    transform().localPosition = glm::vec3(0.0f, 0.0f, currentLocalZ);
    if (eng::GameObject* root = panRoot.get()) {
        // The root slides in its own right-up plane (its axes in its parent's frame).
        const glm::quat q = root->transform.localRotation;
        // The offset counts from the starting position, not from the last one, and its z is
        // ignored.
        rootTargetLocalPosition =
            rootOriginalLocalPosition + q * glm::vec3(1, 0, 0) * rootMoveAmount.x + q * glm::vec3(0, 1, 0) * rootMoveAmount.y;
        root->transform.localPosition =
            eng::smoothDamp(root->transform.localPosition, rootTargetLocalPosition, currentRootVelocity, 5.0f * dt, dt);
    }
    // The far sea's haze keeps its place on screen whatever the zoom: it starts well past the
    // island and is thick by the top edge.
    if (eng::Camera* cam = gameObject()->getComponent<eng::Camera>(); cam && cam->fogColor.a > 0.0f) {
        // At depth -60 the haze runs from 90 to 180; the floor of 20 keeps it from shrinking below
        // 30 to 60.
        const float d = std::max(20.0f, std::abs(currentLocalZ));
        cam->fogRange = glm::vec2(1.5f * d, 3.0f * d);
    }
    // Exactly -60 counts as near.
    if (currentLocalZ < nearFarZ && !isFar) isFar = true;
    else if (currentLocalZ >= nearFarZ && isFar) isFar = false;
}

void CameraMovement::AnimSetRootMoveAmount(const glm::vec3& v, float seconds) {
    // Otherwise two tweens would write the same value.
    if (moveTween_) moveTween_->kill();
    moveTween_ = eng::tween::Tweens::vec3([this] { return rootMoveAmount; }, [this](const glm::vec3& x) { rootMoveAmount = x; },
                                          v, seconds, this);
    moveTween_->setEase(eng::tween::Ease::OutSine);
}

void CameraMovement::AnimSetTargetLocalZ(float z, float seconds) {
    if (zTween_) zTween_->kill();
    zTween_ = eng::tween::Tweens::to([this] { return targetLocalZ; }, [this](float x) { targetLocalZ = x; }, z, seconds, this);
    zTween_->setEase(eng::tween::Ease::OutSine);
}
