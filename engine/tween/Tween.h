#pragma once
// Tweens: a value carried from where it is to a target over some seconds with an ease, then an
// optional completion callback. A tween ends quietly when its target object is destroyed.
// Tweens run on the game clock (paused with time scale 0) unless set unscaled.
// Owns running tweens; it must not keep an object alive (targets are weak).
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng::ui {
class RectTransform;
}

namespace eng::tween {

enum class Ease { Linear, InSine, OutSine, InOutSine, OutQuad, OutCubic, OutBack };
float evaluate(Ease e, float t);  // t in 0..1

class Tween {
public:
    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& setDelay(float s) {
        delay_ = s;
        return *this;
    }
    Tween& setUnscaled(bool on = true) {
        unscaled_ = on;
        return *this;
    }
    Tween& onComplete(std::function<void()> f) {
        complete_ = std::move(f);
        return *this;
    }
    // Stops the tween; with `complete` it jumps to the end and calls the callback.
    void kill(bool complete = false);
    bool isActive() const { return alive_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }

    // Used by the builders below.
    Tween(float seconds, std::weak_ptr<char> target, std::function<void()> begin, std::function<void(float)> apply)
        : duration_(seconds), target_(std::move(target)), hasTarget_(!target_.expired()), begin_(std::move(begin)),
          apply_(std::move(apply)) {}
    // Advances by dt; returns false once finished or dead.
    bool step(float dt);
    bool unscaled() const { return unscaled_; }

private:
    float duration_;
    float elapsed_ = 0.0f;
    float delay_ = 0.0f;
    Ease ease_ = Ease::OutSine;
    bool unscaled_ = false;
    bool started_ = false;
    bool alive_ = true;
    std::weak_ptr<char> target_;
    bool hasTarget_;
    std::function<void()> begin_;
    std::function<void(float)> apply_;
    std::function<void()> complete_;
};

using TweenPtr = std::shared_ptr<Tween>;

namespace Tweens {
// Start values are taken when the tween starts (after its delay).
TweenPtr move(GameObject* go, glm::vec3 worldTarget, float seconds);
TweenPtr localMove(GameObject* go, glm::vec3 localTarget, float seconds);
TweenPtr anchorPos(ui::RectTransform* rt, glm::vec2 target, float seconds);
TweenPtr scale(GameObject* go, glm::vec3 target, float seconds);
// World rotation to Euler angles (degrees), along the shortest turn.
TweenPtr rotate(GameObject* go, glm::vec3 euler, float seconds);
TweenPtr localRotate(GameObject* go, glm::vec3 euler, float seconds);
// A float from `from` to `to`; `owner` (optional) ends it when destroyed.
TweenPtr value(float from, float to, float seconds, std::function<void(float)> setter, const Object* owner = nullptr);
// A float read by `getter` when the tween starts.
TweenPtr to(std::function<float()> getter, std::function<void(float)> setter, float target, float seconds,
            const Object* owner = nullptr);

// Any vector value read by `getter` when the tween starts (a camera's offset, a colour).
TweenPtr vec3(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 target,
              float seconds, const Object* owner = nullptr);

// Called once per frame by the runner (created on demand in the current scene).
void update(float dt, float unscaledDt);
void killAll();
void killTweensOf(const Object* target, bool complete = false);
int activeCount();
}  // namespace Tweens

}  // namespace eng::tween
