/*
 * Deactivates the animator's object as the state ends, or does nothing without one.
 */
#include "game/fx/AnimatorFinish.h"

void AnimatorFinish::OnStateExit(eng::Animator& animator, const eng::AnimState&) {
    if (animator.gameObject()) animator.gameObject()->setActive(false);
}
