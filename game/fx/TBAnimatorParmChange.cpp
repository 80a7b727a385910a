/*
 * Copies configured name and value pairs into the animator, one set on entry to a state and
 * another on exit: bools, then floats, then integers.
 */
#include "game/fx/TBAnimatorParmChange.h"

void TBAnimatorParmChange::OnStateEnter(eng::Animator& a, const eng::AnimState&) {
    for (auto& [k, v] : BoolEnter) a.SetBool(k, v);
    for (auto& [k, v] : FloatEnter) a.SetFloat(k, v);
    for (auto& [k, v] : IntEnter) a.SetInteger(k, v);
}

void TBAnimatorParmChange::OnStateExit(eng::Animator& a, const eng::AnimState&) {
    for (auto& [k, v] : BoolExit) a.SetBool(k, v);
    for (auto& [k, v] : FloatExit) a.SetFloat(k, v);
    for (auto& [k, v] : IntExit) a.SetInteger(k, v);
}
