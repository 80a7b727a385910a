#pragma once
// The lobby's tool bar: buttons to the other screens, each reached through the hub's slot.
// The gallery, the store and the settings wait for the lobby (nothing while a level runs);
// the skins, the sign-in and the free diamonds open at any time.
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
    // A level is being played (the lobby-only openers do nothing then).
    bool levelRunning() const;
    bool bound_ = false;
};
