#pragma once
// The object pool for everything spawned repeatedly (bullets, effects, sounds, platforms), by
// template id. Closed, it pools nothing and returned objects are destroyed.
#include <map>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/fx/CObjectPool.h"
#include "game/fx/GameTemplate.h"

class CEffectPools : public eng::Component {
public:
    static inline CEffectPools* Instance = nullptr;

    bool isOpen = true;
    std::map<int, std::unique_ptr<CObjectPool>> dictPools;
    int allNumber = 0;
    bool showNumber = false;
    double idleTime = 0.0;

    void awake() override;
    void onDestroy() override;

    eng::GameObject* CreateObject(const GameTemplate& tpl);
    eng::GameObject* CreateObject(const GameTemplate& tpl, const glm::vec3& position, const glm::quat& rotation);
    void PutInPools(int gid, eng::GameObject* tf);
    eng::GameObject* GetTransFormFromPools(int gid);

private:
    eng::Seq countFree();
};
