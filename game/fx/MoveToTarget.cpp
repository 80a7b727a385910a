/*
 * Moves the object towards its target by a share of the remaining distance.
 */
#include "game/fx/MoveToTarget.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void MoveToTarget::start() { startTime_ = eng::Time::now; }

void MoveToTarget::update() {
    eng::GameObject* target = targetTransform.get();
    if (!target) {
        eng::Log::info("NO target!!!!");
        return;
    }
    const double t = eng::Time::now - startTime_ - delaytime;
    if (t <= 0.0) return;
    // By default, one second past the delay covers half the remaining gap in that frame; from two
    // seconds on, the object sits on the target.
    const float f = std::clamp(static_cast<float>(t * speed), 0.0f, 1.0f);
    transform().setPosition(glm::mix(transform().position(), target->transform.position(), f));
}
