/*
 * Looks up a row's two tiles, item0 then item1, and keeps them in that order; a filled list makes
 * later bind() calls do nothing.
 */
#include "game/gallery/UIFavoriteGroup.h"

#include "engine/ui/Prefab.h"
#include "game/gallery/UIFavoriteOne.h"

void UIFavoriteGroup::bind() {
    if (!mItemList.empty()) return;
    for (const char* name : {"item0", "item1"}) mItemList.push_back(eng::ui::partOf<UIFavoriteOne>(gameObject(), name));
}

void UIFavoriteGroup::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIFavoriteGroup", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIFavoriteGroup>();
    });
}
