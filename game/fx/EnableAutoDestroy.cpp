#include "game/fx/EnableAutoDestroy.h"

#include "game/fx/CEffectPools.h"

void EnableAutoDestroy::onEnable() {
    stopAllSequences();
    startSequence(later());
}

eng::Seq EnableAutoDestroy::later() {
    co_await eng::WaitSeconds(dealyTime);
    // Off first, so the next showing arms it again.
    setEnabled(false);
    eng::GameObject* go = gameObject();
    if (PutInPools && CEffectPools::Instance && CEffectPools::Instance->isOpen) {
        CEffectPools::Instance->PutInPools(ResGID, go);
        setEnabled(true);  // hidden now; re-armed for the next showing
    } else {
        eng::GameObject::destroy(go);
    }
}
