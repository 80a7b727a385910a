/*
 * Parses a controller from JSON into named states, key-framed tracks and guarded transitions, and
 * plays it on an object's transforms. Each step enters the default state if none has been entered
 * yet, moves the state clock on, samples the current state's tracks into the target transforms,
 * then takes the first transition whose guards pass. Parameter values set on an Animator shadow
 * the controller's defaults, so one shared controller can drive several objects without being
 * written to. A state is left before the next is entered, and attached behaviours hear both.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace eng {

// Holds the first value before the first key and the last value after the last, and blends
// linearly between. Keys must be sorted by time, which fromJson sees to; an empty track gives
// zero.
glm::vec3 AnimTrack::sample(float t) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimKey& a = keys[i - 1];
            const AnimKey& b = keys[i];
            const float span = b.time - a.time;
            // Here t lies between the two keys. With values 1 at time 0 and 2 at 0.5, t = 0.25 is
            // halfway and gives 1.5.
            return span <= 0.0f ? b.value : glm::mix(a.value, b.value, (t - a.time) / span);
        }
    }
    // A NaN time fails every comparison above and ends here.
    return keys.back().value;
}

// The first state added becomes the default until something overrides it. The returned reference
// points into a vector, so finish with it before adding another state.
AnimState& AnimatorController::addState(const std::string& n, float length, bool loop) {
    states.push_back({n, length, loop, 1.0f, {}});
    if (defaultState.empty()) defaultState = n;
    return states.back();
}

// The order of adding is the priority, since step() takes the first transition that passes. As
// with addState, the reference lasts only until the next addition.
AnimTransition& AnimatorController::addTransition(const std::string& from, const std::string& to) {
    transitions.push_back({from, to, {}, false, 1.0f});
    return transitions.back();
}

// With duplicate names the first one added wins. The pointer goes stale once the states vector
// grows.
const AnimState* AnimatorController::state(const std::string& n) const {
    for (const AnimState& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// States are read before the default and the transitions, so both can be checked against the full
// list of names. Any failure drops the half-built controller and returns null.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
        if (error) *error = why;
        return nullptr;
    };
    // The false argument turns off parse exceptions; bad text yields a discarded value, which the
    // object check then rejects.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return fail("not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    // Entries that are not numbers are skipped, and fractions are cut: 1.7 is stored as 1.
    if (auto p = j.find("parameters"); p != j.end() && p->is_object())
        for (auto& [k, v] : p->items())
            if (v.is_number()) c->parameters[k] = v.get<int>();
    if (auto t = j.find("triggers"); t != j.end() && t->is_array())
        for (auto& v : *t)
            if (v.is_string()) c->triggers.push_back(v.get<std::string>());
    const auto states = j.find("states");
    if (states == j.end() || !states->is_array() || states->empty()) return fail("no states");
    for (auto& st : *states) {
        if (!st.is_object() || !st.contains("name") || !st["name"].is_string()) return fail("a state without a name");
        // This reference stays valid through the loop body because no other state is added until
        // the next round.
        AnimState& s = c->addState(st["name"].get<std::string>(), st.value("length", 1.0f), st.value("loop", false));
        s.speed = st.value("speed", 1.0f);
        if (auto tr = st.find("tracks"); tr != st.end() && tr->is_array())
            for (auto& t : *tr) {
                static const std::map<std::string, AnimTrack::Property> props = {
                    {"scale", AnimTrack::Property::LocalScale},
                    {"position", AnimTrack::Property::LocalPosition},
                    {"euler", AnimTrack::Property::LocalEuler},
                    {"active", AnimTrack::Property::Active}};
                const auto pr = props.find(t.value("property", std::string()));
                if (pr == props.end()) return fail("unknown track property in state " + s.name);
                AnimTrack track{pr->second, t.value("path", std::string()), {}};
                if (auto keys = t.find("keys"); keys != t.end() && keys->is_array())
                    for (auto& k : *keys) {
                        if (!k.is_array() || k.size() < 2) return fail("a key needs a time and a value");
                        for (auto& n : k)
                            if (!n.is_number()) return fail("key values are numbers");
                        const float v1 = k[1].get<float>();
                        // Missing components repeat the first one, so [0.5, 2] scales evenly to
                        // (2, 2, 2), while [0.5, 2, 3] becomes (2, 3, 2).
                        track.keys.push_back({k[0].get<float>(),
                                              glm::vec3(v1, k.size() > 2 ? k[2].get<float>() : v1,
                                                        k.size() > 3 ? k[3].get<float>() : v1)});
                    }
                // sample() searches forwards and relies on rising times, so keys may be listed in
                // any order in the text.
                std::sort(track.keys.begin(), track.keys.end(),
                          [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
                s.tracks.push_back(std::move(track));
            }
    }
    // Without a "default" entry the first state is used; the list is known to be non-empty by now.
    c->defaultState = j.value("default", c->states.front().name);
    if (!c->state(c->defaultState)) return fail("default state " + c->defaultState + " does not exist");
    if (auto ts = j.find("transitions"); ts != j.end() && ts->is_array())
        for (auto& t : *ts) {
            const std::string to = t.value("to", std::string());
            if (!c->state(to)) return fail("transition to a missing state: " + to);
            AnimTransition& tr = c->addTransition(t.value("from", std::string("Any")), to);
            // The mere presence of a numeric exitTime switches the time guard on, even when it is
            // 0.
            if (auto e = t.find("exitTime"); e != t.end() && e->is_number()) {
                tr.hasExitTime = true;
                tr.exitTime = e->get<float>();
            }
            if (auto w = t.find("when"); w != t.end() && w->is_array())
                for (auto& cond : *w) {
                    static const std::map<std::string, AnimCondition::Op> ops = {
                        {"==", AnimCondition::Op::Equals}, {"!=", AnimCondition::Op::NotEqual},
                        {">", AnimCondition::Op::Greater}, {"<", AnimCondition::Op::Less},
                        {"if", AnimCondition::Op::If},     {"ifnot", AnimCondition::Op::IfNot}};
                    if (!cond.is_array() || cond.size() < 2 || !cond[0].is_string() || !cond[1].is_string())
                        return fail("a condition is [parameter, operator, value]");
                    const auto op = ops.find(cond[1].get<std::string>());
                    if (op == ops.end()) return fail("unknown operator " + cond[1].get<std::string>());
                    // "if" and "ifnot" need no third entry, so a missing or non-numeric value
                    // becomes 0. Fractions are cut: 2.9 compares as 2.
                    tr.conditions.push_back({cond[0].get<std::string>(), op->second,
                                             cond.size() > 2 && cond[2].is_number() ? cond[2].get<int>() : 0});
                }
        }
    return c;
}

void Animator::SetInteger(const std::string& n, int v) { ints_[n] = v; }

// Looks at this animator's own value first, then the controller's default, then falls back to 0.
// Bools and triggers come through here too.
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

// Keeps counting past 1 in a looping state: 3 seconds into a 2 second loop gives 1.5. A missing
// state or one without length counts as finished, so an exit time of 1 is met at once.
float Animator::normalizedTime() const {
    const AnimState* s = controller ? controller->state(current_) : nullptr;
    if (!s || s->length <= 0.0f) return 1.0f;
    return stateTime_ / s->length;
}

// Runs while current_ still names the old state, so behaviours see it during OnStateExit.
void Animator::leave() {
    const AnimState* s = controller ? controller->state(current_) : nullptr;
    if (!s) return;
    // A copy, because a behaviour may call Play() and change current_ while this loop is still
    // comparing names.
    const std::string was = current_;
    for (auto& [name, b] : behaviours_)
        if (name == was) b->OnStateExit(*this, *s);
}

// The pose is applied before the behaviours are told, so OnStateEnter already sees the new state's
// transforms. An unknown name changes nothing.
void Animator::enter(const std::string& n, float normalizedTime) {
    const AnimState* s = controller ? controller->state(n) : nullptr;
    if (!s) return;
    current_ = n;
    // Converts a fraction to seconds: 0.5 of a 2 second state starts at 1.
    stateTime_ = normalizedTime * s->length;
    applyPose();
    for (auto& [name, b] : behaviours_)
        if (name == n) b->OnStateEnter(*this, *s);
}

// Playing the current state again restarts it, with both exit and enter reported. Unknown names
// are ignored before anything is left.
void Animator::Play(const std::string& n, float normalizedTime) {
    if (!controller || !controller->state(n)) return;
    // Keeps the next step() from replacing the requested state with the default one.
    initialised_ = true;
    leave();
    enter(n, normalizedTime);
}

// All conditions must hold; an empty list passes, which lets a transition depend on exit time
// alone.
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

// Stores 0 in this animator rather than erasing the entry, as erasing would bring the controller's
// default back.
void Animator::consumeTriggers(const AnimTransition& t) {
    if (!controller) return;
    for (const AnimCondition& c : t.conditions)
        if (std::find(controller->triggers.begin(), controller->triggers.end(), c.parameter) != controller->triggers.end())
            ints_[c.parameter] = 0;
}

void Animator::applyPose() {
    const AnimState* s = controller ? controller->state(current_) : nullptr;
    if (!s || s->tracks.empty()) return;
    // Loops wrap and other states stop at their end: at 2.3 seconds with length 1, a loop samples
    // 0.3 and a one-shot samples 1.
    const float t = s->loop && s->length > 0.0f ? std::fmod(stateTime_, s->length) : std::min(stateTime_, s->length);
    for (const AnimTrack& tr : s->tracks) {
        // Tracks whose child path finds nothing are skipped, so the rest of the pose still
        // applies.
        Transform* target = tr.path.empty() ? &transform() : transform().find(tr.path);
        if (!target) continue;
        const glm::vec3 v = tr.sample(t);
        switch (tr.property) {
        case AnimTrack::Property::LocalScale: target->localScale = v; break;
        case AnimTrack::Property::LocalPosition: target->localPosition = v; break;
        case AnimTrack::Property::LocalEuler: target->setLocalEulerAngles(v); break;
        case AnimTrack::Property::Active:
            // Blended values switch past the halfway point: keys 0 at time 0 and 1 at time 1 turn
            // the child on just after 0.5. The animated object itself is exempt, since turning it
            // off would take its animator along.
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
    // The two speeds multiply: dt 0.1 with animator speed 2 and state speed 0.5 advances 0.1
    // seconds.
    stateTime_ += dt * speed * s->speed;
    applyPose();
    // One transition per step, like a frame of the engine's state machine.
    const float nt = normalizedTime();
    for (const AnimTransition& t : controller->transitions) {
        const bool any = t.from.empty() || t.from == "Any";
        if (!any && t.from != current_) continue;
        // Without this, an any-state transition whose condition stays true would restart its own
        // target on every step.
        if (any && t.to == current_) continue;
        if (t.hasExitTime && nt < t.exitTime) continue;
        // With neither guard there is nothing to wait for, so the transition is ignored instead of
        // firing at once.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are cleared before the callbacks run, so a trigger set by a behaviour survives
        // for the next step.
        consumeTriggers(t);
        leave();
        // The new state starts at 0; time run past the old state's end is not carried over.
        enter(t.to, 0.0f);
        return;
    }
}

void Animator::onDisable() {
    // Hidden (pooled) objects start again from the default state with default parameters.
    initialised_ = false;
    // Cleared directly, not through leave(), so behaviours get no OnStateExit. They stay attached
    // for the next run.
    current_.clear();
    ints_.clear();
    floats_.clear();
}

void Animator::update() { step(Time::deltaTime); }

}  // namespace eng
