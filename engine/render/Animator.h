#pragma once
// Animation states as a small state machine per controller (template): states with key-framed
// local scale, position and angles; transitions guarded by named integer parameters (bools
// and triggers are integers 0/1), optionally after the state has played through.
// Behaviours attached to a state hear it being entered and left.
// Owns the state machines and their key frames; it must not know the game's parameter names.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng {

struct AnimKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct AnimTrack {
    enum class Property { LocalScale, LocalPosition, LocalEuler, Active };
    Property property = Property::LocalScale;
    std::string path;  // child path under the animated object; "" for the object itself
    std::vector<AnimKey> keys;  // by time; Active uses value.x > 0.5
    glm::vec3 sample(float t) const;
};

struct AnimCondition {
    enum class Op { Equals, NotEqual, Greater, Less, If, IfNot };
    std::string parameter;
    Op op = Op::Equals;
    int value = 0;
};

struct AnimTransition {
    std::string from;  // "" or "Any": any state
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;  // only once the state has played through
    float exitTime = 1.0f;     // normalised
};

struct AnimState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimTrack> tracks;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::map<std::string, int> parameters;  // defaults
    std::map<std::string, float> floatParameters;
    std::vector<std::string> triggers;  // parameters that reset when a transition uses them
    std::string defaultState;

    AnimState& addState(const std::string& name, float length = 1.0f, bool loop = false);
    AnimTransition& addTransition(const std::string& from, const std::string& to);
    const AnimState* state(const std::string& name) const;

    // A controller from its JSON text (null, with `error`, when malformed):
    // {"default": "idle", "parameters": {"fire": 0}, "triggers": ["click"],
    //  "states": [{"name": "idle", "length": 1, "loop": true,
    //              "tracks": [{"property": "scale", "path": "", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]]}]}],
    //  "transitions": [{"from": "Any", "to": "fire", "when": [["fire", "==", 1]]},
    //                  {"from": "fire", "to": "idle", "exitTime": 1}]}
    // Properties: scale, position, euler, active. Operators: == != > < if ifnot.
    static std::shared_ptr<AnimatorController> fromJson(const std::string& text, std::string* error = nullptr);
};

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimState& state) {}
    virtual void OnStateExit(Animator& animator, const AnimState& state) {}
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;

    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool v) { SetInteger(name, v ? 1 : 0); }
    bool GetBool(const std::string& name) const { return GetInteger(name) != 0; }
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name) { SetInteger(name, 1); }
    void ResetTrigger(const std::string& name) { SetInteger(name, 0); }

    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& currentStateName() const { return current_; }
    bool isInState(const std::string& name) const { return current_ == name; }
    float normalizedTime() const;

    // Behaviours live as long as the animator; one state may have several.
    template <class T, class... Args>
    T* addBehaviour(const std::string& state, Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        behaviours_.push_back({state, std::move(b)});
        return raw;
    }

    // Advances by `dt` (update() calls it with the frame time).
    void step(float dt);

    void onDisable() override;
    void update() override;

private:
    void enter(const std::string& state, float normalizedTime);
    void leave();
    void applyPose();
    bool conditionsHold(const AnimTransition& t) const;
    void consumeTriggers(const AnimTransition& t);

    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::string current_;
    float stateTime_ = 0.0f;
    bool initialised_ = false;
    std::vector<std::pair<std::string, std::unique_ptr<StateMachineBehaviour>>> behaviours_;
};

}  // namespace eng
