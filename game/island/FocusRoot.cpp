/*
 * Eases the object to a new position, first ending its running tweens so two moves do not compete.
 */
#include "game/island/FocusRoot.h"

#include "engine/tween/Tween.h"

void FocusRoot::AnimMoveFocusRoot(const glm::vec3& destinationPosition, float seconds) {
    eng::tween::Tweens::killTweensOf(gameObject());
    eng::tween::Tweens::move(gameObject(), destinationPosition, seconds)->setEase(eng::tween::Ease::OutSine);
}
