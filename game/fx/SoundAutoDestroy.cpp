/*
 * Polls a playing source and, once it falls silent, vanishes or runs out of time, pools or
 * destroys its object.
 */
#include "game/fx/SoundAutoDestroy.h"

#include "engine/core/Time.h"
#include "game/fx/CEffectPools.h"

void SoundAutoDestroy::start() {
    source = getComponent<eng::AudioSource>();
    deleteTime = eng::Time::now + maxDelayTime;
    pooled_ = CEffectPools::Instance && CEffectPools::Instance->isOpen && PutInPools;
    startSequence(check());
}

eng::Seq SoundAutoDestroy::check() {
    while (true) {
        co_await eng::WaitSeconds(checkInterval);
        eng::AudioSource* s = source.get();
        if (!s || !s->isPlaying() || eng::Time::now >= deleteTime) {
            finish();
            co_return;
        }
    }
}

void SoundAutoDestroy::finish() {
    eng::GameObject* go = gameObject();
    // Stopped first, so a sound cut off by the deadline does not go into the pool still playing.
    if (eng::AudioSource* s = source.get()) s->Stop();
    if (pooled_ && CEffectPools::Instance) {
        CEffectPools::Instance->PutInPools(ResGID, go);
        // Removes just this component, since playSound adds a new one for each play.
        eng::GameObject::destroy(this);
    } else {
        eng::GameObject::destroy(go);
    }
}
