#pragma once
// The lobby's tool bar: buttons to the other screens. Screens that are not built yet keep
// their buttons, which do nothing until then.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;

class UITools : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    eng::Ref<eng::ui::Button> btnSkin, btnTop, btnFavorite, btnSetup, btnStore, btnFree, btnSign, btnIsland;
    eng::Ref<eng::ui::Text> txtSkin, txtFavorite, txtStore, txtSign, txtIsland;

    void create();
    void InitTools(NetLiving* player);
    void OpenStore(int page);

    void onSkin();
    void onTop();
    void onFavorite();
    void onSetup();
    void onStore();
    void onSign();
    void onFree();
    void onIsland();
    // Enters the island mode (the island button, and the new-model pop-up's OK).
    void onbtnIsland();

    static void RegisterPrefab();

private:
    bool bound_ = false;
};
