/*
 * Shows and hides screens by tweening the scale of a body. The three functions share that scale,
 * so each first kills the body's running tween, and both ways of hiding leave it at 1.
 */
#include "game/screens/ScreenPop.h"

#include "engine/tween/Tween.h"
#include "game/fx/Accessibility.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace ScreenPop {

void open(eng::GameObject* screen, eng::GameObject* body, bool sound, std::function<void()> done) {
    if (!screen) return;
    if (!body) body = screen;
    if (sound) gameRoot::playUiSound("uiopen");
    screen->setActive(true);
    // A popOut still running would otherwise go on shrinking the body and hide the screen just
    // opened.
    eng::tween::Tweens::killTweensOf(body);
    // With less motion a screen grows only the last tenth of the way.
    body->transform.localScale = glm::vec3(Accessibility::reduceMotion() ? 0.9f : 0.0f);
    eng::tween::TweenPtr grow = eng::tween::Tweens::scale(body, glm::vec3(1.0f), duration);
    if (done) grow->onComplete(std::move(done));
}

void close(eng::GameObject* screen, eng::GameObject* body, bool sound) {
    if (!screen) return;
    if (!body) body = screen;
    if (sound) gameRoot::playUiSound("uiclose");
    eng::tween::Tweens::killTweensOf(body);
    // A killed tween can leave the body part-way, so full size is set by hand.
    body->transform.localScale = glm::vec3(1.0f);
    screen->setActive(false);
}

void popOut(eng::GameObject* screen, eng::GameObject* body, std::function<void()> hidden) {
    // On a screen already hidden nothing plays and `hidden` is not called.
    if (!screen || !screen->activeSelf()) return;
    if (!body) body = screen;
    gameRoot::playUiSound("uiclose");
    eng::tween::Tweens::killTweensOf(body);
    // The tween outlives this call, and either object may be destroyed before it ends.
    eng::Ref<eng::GameObject> s(screen), b(body);
    // On the real clock: a screen closed while the game is paused still goes.
    eng::tween::Tweens::scale(body, glm::vec3(Accessibility::reduceMotion() ? 0.9f : 0.0f), duration)
        ->setEase(eng::tween::Ease::InSine)
        .setUnscaled()
        .onComplete([s, b, hidden = std::move(hidden)] {
            if (b) b->transform.localScale = glm::vec3(1.0f);
            if (s) s->setActive(false);
            if (hidden) hidden();
        });
}

}  // namespace ScreenPop
