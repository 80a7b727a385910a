/*
 * Hands out objects by template id, reusing a returned one when it can and building a new one
 * otherwise. CreateObject asks the queue of the template's GID first and falls back to
 * Instantiate; PutInPools files an object under its gid and hides it until the next request. Both
 * sides must use the same id, or a caller would receive an instance of another template.
 */
#include "game/fx/CEffectPools.h"

#include "engine/core/Time.h"

void CEffectPools::awake() { Instance = this; }

void CEffectPools::onDestroy() {
    // A newer pool may already have replaced this one as Instance, and must then stay registered.
    if (Instance == this) Instance = nullptr;
}

eng::GameObject* CEffectPools::CreateObject(const GameTemplate& tpl) {
    return CreateObject(tpl, glm::vec3(1.0f), glm::quat(1, 0, 0, 0));
}

eng::GameObject* CEffectPools::CreateObject(const GameTemplate& tpl, const glm::vec3& position,
                                            const glm::quat& rotation) {
    if (isOpen) {
        if (eng::GameObject* go = GetTransFormFromPools(tpl.GID)) {
            // Only the placement is reset; parent, components and other settings stay as the last
            // user left them. It is set before activation, so code that runs on showing sees the
            // new place.
            go->transform.setPosition(position);
            go->transform.setRotation(rotation);
            go->setActive(true);
            return go;
        }
    }
    return tpl.Instantiate(position, rotation);
}

void CEffectPools::PutInPools(int gid, eng::GameObject* tf) {
    if (!tf) return;
    if (!isOpen) {
        eng::GameObject::destroy(tf);
        return;
    }
    auto& pool = dictPools[gid];
    if (!pool) {
        pool = std::make_unique<CObjectPool>();
        pool->GID = gid;
    }
    // Returned twice, an object would later be handed out to two owners at once.
    if (!pool->contains(tf)) pool->transFormFree.emplace_back(tf);
    tf->setActive(false);
    idleTime = eng::Time::now;
    if (showNumber) {
        // Restarting keeps a single count pending, however many objects come back in a burst.
        stopAllSequences();
        startSequence(countFree());
    }
}

eng::GameObject* CEffectPools::GetTransFormFromPools(int gid) {
    auto it = dictPools.find(gid);
    if (it == dictPools.end() || !it->second) return nullptr;
    return it->second->takeFirst();
}

eng::Seq CEffectPools::countFree() {
    while (true) {
        co_await eng::WaitSeconds(0.5);
        // Counts only after a second without returns: with the last return at 10.0, the check near
        // 10.5 waits and the one near 11.0 counts.
        if (eng::Time::now - idleTime >= 1.0) {
            int n = 0;
            for (auto& [gid, pool] : dictPools)
                if (pool) n += pool->freeCount();
            allNumber = n;
            co_return;
        }
    }
}
