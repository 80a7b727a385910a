// Hold to fire: the fire button's state, the ramp of the fire rate, rapid fire and the shots.
#include "game/level/MVVoxModel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/fx/GameTemplate.h"
#include "game/fx/TemplateList.h"
#include "game/level/CEnemy.h"
#include "game/level/Cbullet.h"
#include "game/shell/LevelPool.h"
#include "game/shell/NetLiving.h"

// Starts a new press. Its time is the origin of the fire-rate ramp in checkInput(), and its number
// goes into the bullets shot during it.
void MVVoxModel::fireDown() {
    backMouseDown = true;
    backMouseDownNo += 1;
    backMouseDownTime = eng::Time::now;
}

void MVVoxModel::fireUp() {
    backMouseDown = false;
    // The hit-pitch counter survives a release inside the rapid-fire window.
    if (hero && !hero->skillShooted) hero->ClearBulletCount();
}

// Closes the rapid-fire window and hides its line. update() calls it unforced and it waits for the
// end time to pass; Finished() forces it, whatever time is left.
void MVVoxModel::endRapidFire(bool force) {
    if (!hero || !hero->skillShooted) return;
    if (!force && eng::Time::now <= hero->skillShootEndTime) return;
    hero->skillShooted = false;
    if (CEnemy* e = enemy.get())
        if (e->lineShoot) e->lineShoot->gameObject()->setActive(false);
}

// Fires at most one shot per frame. Rapid fire comes first and needs no finger on the button;
// before its begin time it also holds back normal shots.
void MVVoxModel::checkInput() {
    // The player's flag is up from the wall hit itself, the level's only once the bullet is back.
    if (finished != LevelState::Running || boomed_ || arPuting || !hero || hero->boomed || !hero->inGameingRealy) return;
    const double now = eng::Time::now;
    if (hero->skillShooted) {
        if (now < hero->skillShootBeginTime) return;
        if (now >= inputtimeout) {
            if (CEnemy* e = enemy.get())
                if (e->lineShoot) e->lineShoot->gameObject()->setActive(true);
            inputtimeout = now + inputspdMax;
            shoot();
        }
        return;
    }
    if (!backMouseDown) return;
    inputSpeed = static_cast<float>(now - backMouseDownTime) * inputspdRate;
    // The interval shrinks while the button is held. After 1.25 s the ramp is 1.25 * 0.4 = 0.5,
    // giving 0.075 s between shots; from 2.5 s on, the clamp keeps it at 0.05 s.
    inputspdNow = glm::mix(inputspdMin, inputspdMax, std::clamp(inputSpeed, 0.0f, 1.0f));
    if (now >= inputtimeout) {
        inputtimeout = now + inputspdNow;
        shoot();
    }
}

// Takes a bullet from the pool and launches it from the launcher's position along its forward
// direction. The fire animation is set even when no template or pooled object is available and no
// bullet leaves.
void MVVoxModel::shoot() {
    if (boomed_ || !launcher) return;
    const glm::vec3 muzzle = launcher->transform.position();
    const bool rapid = hero && hero->skillShooted;
    TemplateList* tl = TemplateList::inst;
    const std::shared_ptr<GameTemplate> t = tl ? (rapid ? tl->bullet2 : tl->bullet) : nullptr;
    SetAnimator("fire", AnimatorParam::Integer, 1);
    if (!t) return;
    eng::GameObject* go = LevelPool::take(t, shooter ? &shooter->transform : nullptr);
    if (!go) return;
    go->transform.setPosition(muzzle);
    go->transform.setRotation(launcher->transform.rotation());
    // Size and speed both carry the player's AR scale, so a shot keeps its proportions to the
    // shrunken or enlarged world.
    go->transform.localScale = glm::vec3(sizePerVox * heroScale() * 1.01f);
    auto* b = go->addComponent<Cbullet>();
    b->InitBullet(this, t->GID, hero.get(), muzzle, launcher->transform.forward(), 100.0f, bulletspd * heroScale(), sizePerVox,
                  rapid, 0, 0, backMouseDownNo, getNext());
}
