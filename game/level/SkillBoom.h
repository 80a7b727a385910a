#pragma once
// One thrown bomb: flies from the HUD button to its target wall, sticks, explodes, is removed.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

class SkillBoom {
public:
    eng::Ref<eng::GameObject> obj;
    int GID = 0;
    glm::vec3 fromPos{0.0f};
    int stat = 0;  // 1 flying, 2 stuck on the wall, 3 exploded, 4 removed
    double createTime = 0.0;
    int way = 0;
    int npcIndex = -1;
    eng::Ref<eng::GameObject> toTarget;
};
