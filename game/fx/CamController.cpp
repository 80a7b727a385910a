/*
 * Gathers pointer and key input into a yaw and a pitch and writes both to the transform once per
 * frame. The angles are taken over on enabling, so the view does not jump.
 */
#include "game/fx/CamController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void CamController::onEnable() {
    eng::Input::cursorLocked = true;
    const glm::vec3 e = transform().localEulerAngles();
    yaw_ = e.y;
    // Brings the angle into -180..180: 350 becomes -10. Left at 350, it would be clamped to +60.
    pitch_ = e.x > 180.0f ? e.x - 360.0f : e.x;
}

void CamController::onDisable() { eng::Input::cursorLocked = false; }

void CamController::update() {
    // Pointer motion turns at once; keys turn at a steady rate on the fixed step.
    const glm::vec2 d = eng::Input::mouseDelta();
    yaw_ += d.x * pointerDegreesPerPixel;
    pitch_ += d.y * pointerDegreesPerPixel;
    acc_ += eng::Time::unscaledDeltaTime;
    int guard = 0;
    while (acc_ >= fixedStep && guard++ < 10) {
        acc_ -= fixedStep;
        step();
    }
    // Ten steps at most run per frame and the rest is dropped: a 0.5 s hitch holds 30 steps, of
    // which 10 count. This keeps a stall from causing a long catch-up.
    if (guard >= 10) acc_ = 0.0f;
    pitch_ = std::clamp(pitch_, -viewRange, viewRange);
    yaw_ = std::fmod(yaw_, 360.0f);
    transform().setLocalEulerAngles({pitch_, yaw_, 0.0f});
}

void CamController::step() {
    if (eng::Input::GetKey(eng::KeyCode::LeftArrow)) yaw_ -= rotSpeed * fixedStep;
    if (eng::Input::GetKey(eng::KeyCode::RightArrow)) yaw_ += rotSpeed * fixedStep;
}
