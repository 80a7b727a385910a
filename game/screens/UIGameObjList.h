#pragma once
// A screen's indexed list of scene parts; the screens find their controls through it.
#include <string>
#include <vector>

#include "engine/core/Object.h"

class UIGameObjList : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> gameobjs;
    std::vector<std::string> gameobjname;  // scene-side labels only

    // None for an index outside the list.
    eng::GameObject* Get_GameObj(int i) const;
    // Ignored for an index outside the list.
    void Set_GameObj(int i, eng::GameObject* part);

    // Prefab form: { "gameobjs": ["path", ...] } (paths below the prefab root).
    static void RegisterPrefab();
};
