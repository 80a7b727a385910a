#include "game/island/IslandScreens.h"

#include "engine/ui/Prefab.h"
#include "game/island/IslandUIController.h"
#include "game/island/UIIslandBuy.h"
#include "game/island/UIIslandGet.h"
#include "game/island/UIIslandHelp.h"
#include "game/island/UIIslandShow.h"
#include "game/island/UIIslandTopIcon.h"
#include "game/screens/UIMain.h"

namespace {
// The pop-ups set up their parts and fixed texts when first opened: the hub is built before
// the text table has loaded, so texts set here would all be empty. The model list sets up at
// once, since its button must answer the first tap.
template <class T>
void registerScreen(const char* type, bool createNow = false) {
    eng::ui::Prefab::registerComponent(type, [createNow](eng::GameObject* go, const eng::ui::Json&,
                                                         eng::ui::PrefabContext& ctx) {
        eng::Ref<T> s(go->addComponent<T>());
        if (createNow)
            ctx.deferred.push_back([s] {
                if (s) s->create();
            });
    });
}
// The screen of that kind in a prefab just built, for the hub's slot.
template <class T>
eng::Ref<T> builtIn(eng::GameObject* built) {
    return eng::Ref<T>(built ? built->getComponentInChildren<T>(true) : nullptr);
}
}  // namespace

void registerIslandScreenPrefabs() {
    static bool done = false;
    if (done) return;
    done = true;
    IslandUIController::RegisterPrefab();
    registerScreen<UIIslandGet>("UIIslandGet");
    registerScreen<UIIslandBuy>("UIIslandBuy");
    registerScreen<UIIslandShow>("UIIslandShow");
    registerScreen<UIIslandHelp>("UIIslandHelp");
    registerScreen<UIIslandTopIcon>("UIIslandTopIcon", true);
}

void buildIslandScreens(eng::GameObject* hub) {
    if (!hub) return;
    registerIslandScreenPrefabs();
    // The island screen sits under every other screen; its pop-ups over them.
    eng::GameObject* screen = eng::ui::Prefab::instantiate("uiIsland", &hub->transform);
    if (screen) screen->transform.setSiblingIndex(0);
    eng::GameObject* popups = eng::ui::Prefab::instantiate("uiIslandPopups", &hub->transform);
    // The hub may have bound its parts before these screens existed.
    if (UIMain* hud = hub->getComponent<UIMain>()) {
        using eng::ui::objOf;
        hud->uiIslandTopIcon = builtIn<UIIslandTopIcon>(screen);
        hud->uiIslandShow = builtIn<UIIslandShow>(popups);
        hud->uiIslandGet = builtIn<UIIslandGet>(popups);
        hud->uiIslandBuy = builtIn<UIIslandBuy>(popups);
        hud->uiIslandHelp = builtIn<UIIslandHelp>(popups);
        hud->uiIsland = objOf(hub, "uiIsland");
        hud->islandtopdiamond = objOf(hub, "islandtopdiamond");
        hud->islandDiamondText = eng::ui::partOf<eng::ui::Text>(hub, "islandDiamondText");
        hud->btnCommReturn = objOf(hub, "btnCommReturn");
        hud->newIslandInLand = objOf(hub, "newIslandInLand");
        hud->newIslandInDiamond = objOf(hub, "newIslandInDiamond");
    }
}
