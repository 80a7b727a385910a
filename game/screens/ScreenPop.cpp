/*
 * Shows and hides screens with a scale tween and a sound.
 */
#include "game/screens/ScreenPop.h"

#include "engine/tween/Tween.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace ScreenPop {

void playUiSound(const char* name) {
    if (gameRoot::inst && gameRoot::inst->HeroPlayer) gameRoot::inst->HeroPlayer->playSound(name);
}

void open(eng::GameObject* screen, eng::GameObject* body, bool sound) {
    if (!screen) return;
    if (!body) body = screen;
    if (sound) playUiSound("uiopen");
    screen->setActive(true);
    // An earlier tween still running on the body would fight the new one over its scale.
    eng::tween::Tweens::killTweensOf(body);
    body->transform.localScale = glm::vec3(0.0f);
    eng::tween::Tweens::scale(body, glm::vec3(1.0f), duration);
}

void close(eng::GameObject* screen, eng::GameObject* body, bool sound) {
    if (!screen) return;
    if (!body) body = screen;
    if (sound) playUiSound("uiclose");
    eng::tween::Tweens::killTweensOf(body);
    // A tween killed halfway leaves a partial scale, so full size is set by hand.
    body->transform.localScale = glm::vec3(1.0f);
    screen->setActive(false);
}

}  // namespace ScreenPop
