#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

glm::vec3 AnimTrack::sample(float t) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimKey& a = keys[i - 1];
            const AnimKey& b = keys[i];
            const float span = b.time - a.time;
            return span <= 0.0f ? b.value : glm::mix(a.value, b.value, (t - a.time) / span);
        }
    }
    return keys.back().value;
}

AnimState& AnimatorController::addState(const std::string& n, float length, bool loop) {
    states.push_back({n, length, loop, 1.0f, {}});
    if (defaultState.empty()) defaultState = n;
    return states.back();
}

AnimTransition& AnimatorController::addTransition(const std::string& from, const std::string& to) {
    transitions.push_back({from, to, {}, false, 1.0f});
    return transitions.back();
}

const AnimState* AnimatorController::state(const std::string& n) const {
    for (const AnimState& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

void Animator::SetInteger(const std::string& n, int v) { ints_[n] = v; }

int Animator::GetInteger(const std::string& n) const {
    if (auto it = ints_.find(n); it != ints_.end()) return it->second;
    if (controller)
        if (auto it = controller->parameters.find(n); it != controller->parameters.end()) return it->second;
    return 0;
}

void Animator::SetFloat(const std::string& n, float v) { floats_[n] = v; }

float Animator::GetFloat(const std::string& n) const {
    if (auto it = floats_.find(n); it != floats_.end()) return it->second;
    if (controller)
        if (auto it = controller->floatParameters.find(n); it != controller->floatParameters.end()) return it->second;
    return 0.0f;
}

float Animator::normalizedTime() const {
    const AnimState* s = controller ? controller->state(current_) : nullptr;
    if (!s || s->length <= 0.0f) return 1.0f;
    return stateTime_ / s->length;
}

void Animator::leave() {
    const AnimState* s = controller ? controller->state(current_) : nullptr;
    if (!s) return;
    const std::string was = current_;
    for (auto& [name, b] : behaviours_)
        if (name == was) b->OnStateExit(*this, *s);
}

void Animator::enter(const std::string& n, float normalizedTime) {
    const AnimState* s = controller ? controller->state(n) : nullptr;
    if (!s) return;
    current_ = n;
    stateTime_ = normalizedTime * s->length;
    applyPose();
    for (auto& [name, b] : behaviours_)
        if (name == n) b->OnStateEnter(*this, *s);
}

void Animator::Play(const std::string& n, float normalizedTime) {
    if (!controller || !controller->state(n)) return;
    initialised_ = true;
    leave();
    enter(n, normalizedTime);
}

bool Animator::conditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const int v = GetInteger(c.parameter);
        bool ok = false;
        switch (c.op) {
        case AnimCondition::Op::Equals: ok = v == c.value; break;
        case AnimCondition::Op::NotEqual: ok = v != c.value; break;
        case AnimCondition::Op::Greater: ok = v > c.value; break;
        case AnimCondition::Op::Less: ok = v < c.value; break;
        case AnimCondition::Op::If: ok = v != 0; break;
        case AnimCondition::Op::IfNot: ok = v == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::consumeTriggers(const AnimTransition& t) {
    if (!controller) return;
    for (const AnimCondition& c : t.conditions)
        if (std::find(controller->triggers.begin(), controller->triggers.end(), c.parameter) != controller->triggers.end())
            ints_[c.parameter] = 0;
}

void Animator::applyPose() {
    const AnimState* s = controller ? controller->state(current_) : nullptr;
    if (!s || s->tracks.empty()) return;
    const float t = s->loop && s->length > 0.0f ? std::fmod(stateTime_, s->length) : std::min(stateTime_, s->length);
    for (const AnimTrack& tr : s->tracks) {
        Transform* target = tr.path.empty() ? &transform() : transform().find(tr.path);
        if (!target) continue;
        const glm::vec3 v = tr.sample(t);
        switch (tr.property) {
        case AnimTrack::Property::LocalScale: target->localScale = v; break;
        case AnimTrack::Property::LocalPosition: target->localPosition = v; break;
        case AnimTrack::Property::LocalEuler: target->setLocalEulerAngles(v); break;
        case AnimTrack::Property::Active:
            if (target != &transform()) target->gameObject()->setActive(v.x > 0.5f);
            break;
        }
    }
}

void Animator::step(float dt) {
    if (!controller) return;
    if (!initialised_) {
        initialised_ = true;
        enter(controller->defaultState, 0.0f);
    }
    const AnimState* s = controller->state(current_);
    if (!s) return;
    stateTime_ += dt * speed * s->speed;
    applyPose();
    // One transition per step, like a frame of the engine's state machine.
    const float nt = normalizedTime();
    for (const AnimTransition& t : controller->transitions) {
        const bool any = t.from.empty() || t.from == "Any";
        if (!any && t.from != current_) continue;
        if (any && t.to == current_) continue;
        if (t.hasExitTime && nt < t.exitTime) continue;
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (!conditionsHold(t)) continue;
        consumeTriggers(t);
        leave();
        enter(t.to, 0.0f);
        return;
    }
}

void Animator::onDisable() {
    // Hidden (pooled) objects start again from the default state with default parameters.
    initialised_ = false;
    current_.clear();
    ints_.clear();
    floats_.clear();
}

void Animator::update() { step(Time::deltaTime); }

}  // namespace eng
