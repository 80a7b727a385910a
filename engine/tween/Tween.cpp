/*
 * Runs every tween from one shared list. A builder wraps its getter and setter in a begin and an
 * apply callback, and add() queues the tween and makes sure the current scene has a runner. The
 * runner's update then steps the queued tweens each frame: wait out the delay, capture the start
 * value, apply the eased fraction, call the completion callback. Finished and killed tweens stay
 * in the list until the sweep at the end of an update.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng::tween {

namespace {

constexpr float kPi = 3.14159265358979f;

// The target pointer serves only as an identity for killTweensOf and is not dereferenced, so it
// may outlive its object; the tween's weak token tracks lifetime.
struct Entry {
    TweenPtr tween;
    const Object* target;
};
std::vector<Entry>& tweens() {
    static std::vector<Entry> t;
    return t;
}

class TweenRunner : public Component {
public:
    void update() override { Tweens::update(Time::deltaTime, Time::unscaledDeltaTime); }
};

Ref<GameObject> gRunner;
Scene* gRunnerScene = nullptr;

// A new runner is made when the current scene is not the one the last runner was made in, or when
// that runner's reference no longer holds. With no current scene the tween is still queued, but
// nothing is created here to step it.
void ensureRunner() {
    Scene* s = Scene::current();
    if (!s) return;
    if (gRunner && gRunnerScene == s) return;
    GameObject* go = GameObject::create("[Tweens]");
    go->addComponent<TweenRunner>();
    gRunner = Ref<GameObject>(go);
    gRunnerScene = s;
}

TweenPtr add(TweenPtr t, const Object* target) {
    ensureRunner();
    tweens().push_back(Entry{t, target});
    return t;
}

}  // namespace

float evaluate(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        // Overshoots and settles back: at t = 0.5 it gives 1 - 0.338 + 0.425, about 1.09. Setters
        // must therefore cope with values past the target.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
    }
    return t;
}

void Tween::kill(bool complete) {
    if (!alive_) return;
    // Cleared before the callbacks, so a kill() made from inside one returns at once.
    alive_ = false;
    if (complete && !(hasTarget_ && target_.expired())) {
        // The apply callback reads the start value that begin captures, so a tween completed
        // during its delay has to capture it first.
        if (!started_ && begin_) begin_();
        if (apply_) apply_(1.0f);
        if (complete_) complete_();
    }
}

bool Tween::step(float dt) {
    if (!alive_) return false;
    if (hasTarget_ && target_.expired()) {
        alive_ = false;
        return false;
    }
    // Time left over after the delay goes into the tween: a delay of 0.1 with dt = 0.25 starts it
    // 0.15 seconds in.
    if (delay_ > 0.0f) {
        delay_ -= dt;
        if (delay_ > 0.0f) return true;
        dt = -delay_;
        delay_ = 0.0f;
    }
    if (!started_) {
        started_ = true;
        if (begin_) begin_();
    }
    elapsed_ += dt;
    // A duration of zero or less finishes on its first step after the delay.
    float t = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    // The last step passes exactly 1, so rounding in an ease cannot leave the value short of its
    // target.
    if (apply_) apply_(t >= 1.0f ? 1.0f : evaluate(ease_, t));
    // The apply callback may have killed the tween; testing alive_ again keeps the completion
    // callback from running twice.
    if (t >= 1.0f && alive_) {
        alive_ = false;
        if (complete_) complete_();
        return false;
    }
    return alive_;
}

namespace Tweens {

void update(float dt, float unscaledDt) {
    // Callbacks may start new tweens; those begin next frame.
    size_t n = tweens().size();
    // A callback that starts a tween can reallocate the list, hence the index and the copied
    // pointer instead of an iterator or reference.
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens()[i].tween;
        t->step(t->unscaled() ? unscaledDt : dt);
    }
    auto& v = tweens();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.tween->isActive(); }), v.end());
}

void killAll() {
    for (auto& e : tweens()) e.tween->kill(false);
    tweens().clear();
}

void killTweensOf(const Object* target, bool complete) {
    // Iterates over a copy, because completion callbacks may add tweens to the real list. Killed
    // entries are left for the next update to remove.
    auto list = tweens();
    for (auto& e : list)
        if (e.target == target) e.tween->kill(complete);
}

int activeCount() {
    int n = 0;
    for (auto& e : tweens()) n += e.tween->isActive() ? 1 : 0;
    return n;
}

namespace {
// Begin and apply share one heap-allocated start value, filled when the tween starts. From 2 to
// 10, k = 0.25 sets 4. The callbacks passed in hold a raw Transform pointer, which relies on
// step() and kill() checking the object's token before calling them.
template <class V>
TweenPtr transformTween(GameObject* go, float seconds, std::function<V()> get, std::function<void(const V&)> set, V target) {
    auto from = std::make_shared<V>();
    Ref<GameObject> ref(go);
    auto t = std::make_shared<Tween>(
        seconds, go->token(), [from, get] { *from = get(); },
        [from, set, target](float k) { set(*from + (target - *from) * k); });
    return add(t, go);
}
}  // namespace

TweenPtr move(GameObject* go, glm::vec3 target, float seconds) {
    Transform* tr = &go->transform;
    return transformTween<glm::vec3>(go, seconds, [tr] { return tr->position(); }, [tr](const glm::vec3& v) { tr->setPosition(v); }, target);
}

TweenPtr localMove(GameObject* go, glm::vec3 target, float seconds) {
    Transform* tr = &go->transform;
    return transformTween<glm::vec3>(go, seconds, [tr] { return tr->localPosition; }, [tr](const glm::vec3& v) { tr->localPosition = v; }, target);
}

TweenPtr anchorPos(ui::RectTransform* rt, glm::vec2 target, float seconds) {
    auto from = std::make_shared<glm::vec2>();
    Ref<ui::RectTransform> ref(rt);
    auto t = std::make_shared<Tween>(
        seconds, rt->token(), [from, ref] { if (ref) *from = ref->anchoredPosition(); },
        [from, ref, target](float k) { if (ref) ref->setAnchoredPosition(*from + (target - *from) * k); });
    // Lifetime follows the RectTransform's token, but the entry is filed under its GameObject, so
    // killTweensOf needs the GameObject to match it.
    return add(t, rt->gameObject());
}

TweenPtr scale(GameObject* go, glm::vec3 target, float seconds) {
    Transform* tr = &go->transform;
    return transformTween<glm::vec3>(go, seconds, [tr] { return tr->localScale; }, [tr](const glm::vec3& v) { tr->localScale = v; }, target);
}

TweenPtr rotate(GameObject* go, glm::vec3 euler, float seconds) {
    Transform* tr = &go->transform;
    auto from = std::make_shared<glm::quat>();
    // A quaternion and its negative are the same rotation. Negating the goal when the dot product
    // is below zero picks the nearer one: a 270 degree turn with a dot of -0.707 becomes 90
    // degrees the other way.
    glm::quat to = eulerToQuat(euler);
    auto t = std::make_shared<Tween>(
        seconds, go->token(), [from, tr] { *from = tr->rotation(); },
        [from, tr, to](float k) { tr->setRotation(glm::slerp(*from, glm::dot(*from, to) < 0 ? -to : to, k)); });
    return add(t, go);
}

TweenPtr localRotate(GameObject* go, glm::vec3 euler, float seconds) {
    Transform* tr = &go->transform;
    auto from = std::make_shared<glm::quat>();
    glm::quat to = eulerToQuat(euler);
    auto t = std::make_shared<Tween>(
        seconds, go->token(), [from, tr] { *from = tr->localRotation; },
        [from, tr, to](float k) { tr->localRotation = glm::slerp(*from, glm::dot(*from, to) < 0 ? -to : to, k); });
    return add(t, go);
}

// The start is already known, so there is no begin callback. Without an owner the token is empty,
// and the tween runs until it finishes or is killed.
TweenPtr value(float from, float to, float seconds, std::function<void(float)> setter, const Object* owner) {
    auto t = std::make_shared<Tween>(seconds, owner ? owner->token() : std::weak_ptr<char>(), nullptr,
                                     [from, to, setter](float k) { setter(from + (to - from) * k); });
    return add(t, owner);
}

TweenPtr to(std::function<float()> getter, std::function<void(float)> setter, float target, float seconds,
            const Object* owner) {
    // The zero is a placeholder; begin overwrites it with the getter's value before the first
    // apply.
    auto from = std::make_shared<float>(0.0f);
    auto t = std::make_shared<Tween>(seconds, owner ? owner->token() : std::weak_ptr<char>(),
                                     [from, getter] { *from = getter(); },
                                     [from, setter, target](float k) { setter(*from + (target - *from) * k); });
    return add(t, owner);
}

TweenPtr vec3(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 target,
              float seconds, const Object* owner) {
    auto from = std::make_shared<glm::vec3>(0.0f);
    auto t = std::make_shared<Tween>(seconds, owner ? owner->token() : std::weak_ptr<char>(),
                                     [from, getter] { *from = getter(); },
                                     [from, setter, target](float k) { setter(*from + (target - *from) * k); });
    return add(t, owner);
}

}  // namespace Tweens

}  // namespace eng::tween
