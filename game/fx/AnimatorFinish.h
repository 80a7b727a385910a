#pragma once
// Attached to an animation state: when the state is left, the animated object is hidden.
// AnimatorFinishDestroy and AnimatorFinishDisable do exactly the same.
#include "engine/render/Animator.h"

class AnimatorFinish : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimState& state) override;
};

class AnimatorFinishDestroy : public AnimatorFinish {};
class AnimatorFinishDisable : public AnimatorFinish {};
