#pragma once
// One launcher platform of a mission's chain: the "?" box of a model not built yet, the marker
// at launcher height, the node that rises with the launcher and the two enemy rings on it.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

class CEnemyObject;

class CPlatform : public eng::Component {
public:
    eng::Ref<eng::GameObject> questionBox;
    eng::Ref<eng::GameObject> targetWall;
    eng::Ref<eng::GameObject> platform;
    eng::Ref<CEnemyObject> e1, e2;

    // A platform fresh from the pool: rising nodes at rest, the "?" box as asked.
    void resetNodes(bool wenhao);
    void showQuestion(bool on);
};
