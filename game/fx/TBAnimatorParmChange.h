#pragma once
// Attached to an animation state: sets parameters of the animation on entering and on
// leaving the state.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Animator.h"

class TBAnimatorParmChange : public eng::StateMachineBehaviour {
public:
    std::vector<std::pair<std::string, bool>> BoolEnter, BoolExit;
    std::vector<std::pair<std::string, float>> FloatEnter, FloatExit;
    std::vector<std::pair<std::string, int>> IntEnter, IntExit;

    void OnStateEnter(eng::Animator& animator, const eng::AnimState& state) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimState& state) override;
};
