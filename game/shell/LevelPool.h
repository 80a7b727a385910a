#pragma once
// Taking level objects from the effect pool and handing them back. Without an open pool
// (tool runs, unit tests) instances are created and destroyed instead.
#include <memory>

#include "engine/core/Object.h"
#include "game/fx/GameTemplate.h"

class LevelPool {
public:
    // An active instance under `parent` (world root when null); null when there is no template.
    static eng::GameObject* take(const std::shared_ptr<GameTemplate>& tpl, eng::Transform* parent);
    static void give(int gid, eng::GameObject* go);
    // Returns the object to its pool once its particles are over or `maxDelay` has passed.
    static void autoReturn(eng::GameObject* go, int gid, float maxDelay, bool checkParticles);
    // The main scene's effect container, or null.
    static eng::Transform* effectContainer();
};
