#pragma once
// The island camera's zoom (its local z along the view axis) and the sideways slide of its pan
// root, both smoothed; switches the lock markers on when the camera comes near.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class CameraMovement : public eng::Component {
public:
    eng::Ref<eng::GameObject> panRoot;
    glm::vec3 rootOriginalLocalPosition{0.0f};
    glm::vec3 rootMoveAmount{0.0f};
    glm::vec3 rootTargetLocalPosition{0.0f};
    glm::vec3 currentRootVelocity{0.0f};
    float targetLocalZ = 0.0f;
    float currentLocalZ = 0.0f;
    float currentLocalVelocity = 0.0f;
    bool isFar = true;
    static constexpr float nearFarZ = -60.0f;

    void start() override;
    void lateUpdate() override;

    void SetRootMoveAmount(const glm::vec3& v) { rootMoveAmount = v; }
    void SetTargetLocalZ(float z) { targetLocalZ = z; }
    void AnimSetRootMoveAmount(const glm::vec3& v, float seconds);
    void AnimSetTargetLocalZ(float z, float seconds);

private:
    eng::tween::TweenPtr zTween_, moveTween_;
};
