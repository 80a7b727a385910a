/*
 * Keeps a list of objects reached by index, with the indexes fixed by the prefab's "gameobjs"
 * array. Loading sizes the list at once and fills it later from the context's deferred actions.
 */
#include "game/screens/UIGameObjList.h"

#include "engine/ui/Prefab.h"

// Null means either an index out of range or a slot that holds no object.
eng::GameObject* UIGameObjList::Get_GameObj(int i) const {
    if (i < 0 || i >= int(gameobjs.size())) return nullptr;
    return gameobjs[size_t(i)].get();
}

void UIGameObjList::Set_GameObj(int i, eng::GameObject* part) {
    if (i < 0 || i >= int(gameobjs.size())) return;
    gameobjs[size_t(i)] = eng::Ref<eng::GameObject>(part);
}

void UIGameObjList::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIGameObjList", [](eng::GameObject* go, const eng::ui::Json& s,
                                                          eng::ui::PrefabContext& ctx) {
        auto* l = go->addComponent<UIGameObjList>();
        std::vector<std::string> paths;
        // An entry that is not a string becomes an empty path, so later ones keep their index: in
        // ["a", 5, "b"], "b" stays at 2.
        if (auto it = s.find("gameobjs"); it != s.end() && it->is_array())
            for (auto& p : *it) paths.push_back(p.is_string() ? p.get<std::string>() : "");
        l->gameobjs.resize(paths.size());
        l->gameobjname = paths;
        eng::Ref<UIGameObjList> ref(l);
        // The action captures ctx by reference, so it has to run while the context is alive.
        ctx.deferred.push_back([ref, paths, &ctx] {
            if (!ref) return;
            for (size_t i = 0; i < paths.size(); ++i)
                if (!paths[i].empty()) ref->gameobjs[i] = eng::Ref<eng::GameObject>(ctx.find(paths[i]));
        });
    });
}
