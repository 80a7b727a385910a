/*
 * Turns an object with a one-finger pan and lets it coast afterwards. The pan handler rotates
 * directly and keeps a smoothed speed; lateUpdate spins on with that speed, fading it, once the
 * pan is no longer active.
 */
#include "engine/input/TouchRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace eng {

void TouchRotate::start() {
    pan_ = std::make_shared<input::PanRecognizer>();
    pan_->minTouches = pan_->maxTouches = 1;
    pan_->threshold = 0.15f;
    pan_->handler = [this](input::GestureRecognizer& g) {
        if (g.state() != input::GestureState::Executing && g.state() != input::GestureState::Began) return;
        const float dx = static_cast<input::PanRecognizer&>(g).deltaMove().x;
        const float h = static_cast<float>(std::max(1, Screen::height));
        // Dragging 100 pixels right on a screen 1000 high gives -36 degrees at the default
        // setting.
        const float deg = -dx / h * degreesPerScreen;
        transform().rotate(glm::vec3(0.0f, deg, 0.0f), true);
        // The floor keeps a tiny or zero frame time from blowing up the speed.
        const float dt = std::max(Time::deltaTime, 1.0f / 120.0f);
        angularVelocity = glm::mix(angularVelocity, deg / dt, 0.5f);
    };
    // onEnable may have run before pan_ existed, so the state is copied here.
    pan_->enabled = isActiveAndEnabled();
    input::GestureSystem::add(pan_, this);
}

void TouchRotate::onEnable() {
    if (pan_) pan_->enabled = true;
}

void TouchRotate::onDisable() {
    angularVelocity = 0.0f;
    if (pan_) {
        pan_->enabled = false;
        pan_->reset();
    }
}

void TouchRotate::onDestroy() {
    if (pan_) input::GestureSystem::remove(pan_.get());
}

void TouchRotate::lateUpdate() {
    if (!pan_ || pan_->isActive() || std::abs(angularVelocity) < 0.5f) return;
    transform().rotate(glm::vec3(0.0f, angularVelocity * Time::deltaTime, 0.0f), true);
    // Exponential fading gives the same slowdown at any frame rate.
    angularVelocity *= std::exp(-damping * Time::deltaTime);
}

}  // namespace eng
