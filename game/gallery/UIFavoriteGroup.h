#pragma once
// One row of the gallery's list: two tiles, left then right.
#include <vector>

#include "engine/core/Object.h"

class UIFavoriteOne;

class UIFavoriteGroup : public eng::Component {
public:
    std::vector<eng::Ref<UIFavoriteOne>> mItemList;

    void bind();
    static void RegisterPrefab();
};
