/*
 * Watches an effect from start() on and ends it once, by pooling or destroying it. check() polls
 * the particles and the deadline, DoItNow() skips the wait, and both go through finish(). Whether
 * to pool is settled in start(), so DoItNow() before that destroys the object.
 */
#include "game/fx/EffectAutoDestroy.h"

#include "engine/core/Time.h"
#include "game/fx/CEffectPools.h"

// Set-up waits for start(): callers set ResGID and PutInPools right after attaching.
void EffectAutoDestroy::start() {
    if (checkPar)
        for (auto* ps : gameObject()->getComponentsInChildren<eng::ParticleSystem>(true)) systems_.emplace_back(ps);
    deadline_ = eng::Time::now + maxDelayTime;
    pooled_ = CEffectPools::Instance && CEffectPools::Instance->isOpen && PutInPools;
    startSequence(check());
}

bool EffectAutoDestroy::anyAlive() {
    bool alive = false;
    for (auto it = systems_.begin(); it != systems_.end();) {
        eng::ParticleSystem* ps = it->get();
        if (ps && ps->IsAlive(true)) {
            alive = true;
            ++it;
            continue;
        }
        // A pooled effect keeps its spent systems, since the next user needs them.
        if (ps && !pooled_) {
            // Unpooled effects shed their spent systems as they go.
            eng::GameObject::destroy(ps);
            it = systems_.erase(it);
            continue;
        }
        ++it;
    }
    return alive;
}

eng::Seq EffectAutoDestroy::check() {
    while (!finished_) {
        co_await eng::WaitSeconds(checkInterval);
        // With no systems at all the first check ends the effect; looping ones run until the
        // deadline.
        if (eng::Time::now >= deadline_ || (checkPar && !anyAlive())) {
            finish();
            co_return;
        }
    }
}

void EffectAutoDestroy::DoItNow() { finish(); }

void EffectAutoDestroy::finish() {
    if (finished_) return;
    finished_ = true;
    eng::GameObject* go = gameObject();
    if (pooled_ && CEffectPools::Instance) {
        CEffectPools::Instance->PutInPools(ResGID, go);
        // Only this component goes; the pooled object's next user attaches one with a fresh
        // deadline.
        eng::GameObject::destroy(this);
    } else {
        eng::GameObject::destroy(go);
    }
}
