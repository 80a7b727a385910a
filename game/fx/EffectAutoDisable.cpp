/*
 * Restarts a watch on each showing and deactivates the object when it ends, keeping it for reuse.
 */
#include "game/fx/EffectAutoDisable.h"

#include "engine/core/Time.h"

void EffectAutoDisable::onEnable() {
    // Systems are collected on the first showing only; children added later are not watched.
    if (!collected_ && checkPar) {
        collected_ = true;
        for (auto* ps : gameObject()->getComponentsInChildren<eng::ParticleSystem>(true)) systems_.emplace_back(ps);
    }
    deadline_ = eng::Time::now + maxDelayTime;
    stopAllSequences();
    startSequence(check());
}

eng::Seq EffectAutoDisable::check() {
    while (true) {
        co_await eng::WaitSeconds(checkInterval);
        bool alive = false;
        if (checkPar)
            for (auto& r : systems_)
                if (r && r->IsAlive(true)) alive = true;
        // With checkPar off, only the deadline counts; with it on and no systems, the first check
        // hides the object.
        if (eng::Time::now >= deadline_ || (checkPar && !alive)) {
            gameObject()->setActive(false);
            co_return;
        }
    }
}
