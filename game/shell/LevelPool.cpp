/*
 * Hands out level and effect objects and takes them back, through CEffectPools when its instance
 * exists and by plain instantiate and destroy otherwise, so callers need not know which applies.
 * An object from take goes back through give, or through the EffectAutoDestroy component that
 * autoReturn attaches. Both returns carry the gid that tells the pool where the object belongs.
 */
#include "game/shell/LevelPool.h"

#include "engine/render/ParticleSystem.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/EffectAutoDestroy.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

eng::GameObject* LevelPool::take(const std::shared_ptr<GameTemplate>& tpl, eng::Transform* parent) {
    if (!tpl) return nullptr;
    eng::GameObject* go = CEffectPools::Instance ? CEffectPools::Instance->CreateObject(*tpl)
                                                 : tpl->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!go) return nullptr;
    go->transform.setParent(parent, false);
    // In the AR view the level world is shrunk; its effects shrink with it (pooled ones back
    // to full size once it ends).
    NetLiving* hero = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
    const float scale = hero ? hero->globalScale() : 1.0f;
    for (auto* ps : go->getComponentsInChildren<eng::ParticleSystem>(true)) ps->sizeScale = scale;
    // Activated last, once the parent and the particle scale are set.
    go->setActive(true);
    return go;
}

void LevelPool::give(int gid, eng::GameObject* go) {
    if (!go) return;
    if (CEffectPools::Instance) {
        // Moved out from under the parent take gave it before it is pooled; without a container it
        // keeps that parent.
        if (eng::Transform* c = effectContainer()) go->transform.setParent(c, true);
        CEffectPools::Instance->PutInPools(gid, go);
    } else {
        eng::GameObject::destroy(go);
    }
}

void LevelPool::autoReturn(eng::GameObject* go, int gid, float maxDelay, bool checkParticles) {
    if (!go) return;
    auto* a = go->addComponent<EffectAutoDestroy>();
    a->ResGID = gid;
    a->PutInPools = true;
    a->maxDelayTime = maxDelay;
    a->checkPar = checkParticles;
}

eng::Transform* LevelPool::effectContainer() {
    if (gameRoot::inst && gameRoot::inst->effectContainer) return &gameRoot::inst->effectContainer->transform;
    return nullptr;
}
