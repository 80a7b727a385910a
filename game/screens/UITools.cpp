/*
 * Binds the lobby's tool buttons and sends each press to its screen, looked up through
 * UIMain::inst at that moment, so a screen that is missing is simply not opened. create finds and
 * wires the buttons once, from the prefab's deferred step or from InitTools, whichever comes
 * first. InitTools then keeps the player, sets labels and visibility and spaces the bar. The
 * handlers pass on that stored hero, so InitTools has to run before a press can hand a player to a
 * screen.
 */
#include "game/screens/UITools.h"

#include <vector>

#include "engine/ui/Prefab.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/screens/IslandDoor.h"
#include "game/gallery/UIFavorite.h"
#include "game/screens/UIFree.h"
#include "game/screens/UIMain.h"
#include "game/screens/UISetup.h"
#include "game/screens/UISign.h"
#include "game/screens/UISkinCon.h"
#include "game/screens/UIStore.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"

namespace {
using eng::ui::partOf;
void wire(const eng::Ref<eng::ui::Button>& b, std::function<void()> f) {
    // A layout may leave a button out: its reference is then empty and no listener is added.
    if (b) b->addListener(std::move(f));
}
}  // namespace

void UITools::create() {
    // A second pass would add every listener twice, and a toggle such as onSkin would then open
    // and close its screen in one press.
    if (bound_) return;
    bound_ = true;
    // The settings and ranking buttons sit in the lobby's top-left group, outside the bar.
    eng::GameObject* root = gameObject();
    // Climbs to the nearest ancestor that carries UIMain. With none, the search stays inside this
    // object and buttons outside the bar remain empty.
    for (eng::Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject()->getComponent<UIMain>()) {
            root = t->gameObject();
            break;
        }
    btnSkin = partOf<eng::ui::Button>(root, "btnSkin");
    btnTop = partOf<eng::ui::Button>(root, "btnTop");
    btnFavorite = partOf<eng::ui::Button>(root, "btnFavorite");
    btnSetup = partOf<eng::ui::Button>(root, "btnSetup");
    btnStore = partOf<eng::ui::Button>(root, "btnStore");
    btnFree = partOf<eng::ui::Button>(root, "btnFree");
    btnSign = partOf<eng::ui::Button>(root, "btnSign");
    btnIsland = partOf<eng::ui::Button>(root, "btnIsland");
    txtSkin = partOf<eng::ui::Text>(root, "txtSkin");
    txtFavorite = partOf<eng::ui::Text>(root, "txtFavorite");
    txtStore = partOf<eng::ui::Text>(root, "txtStore");
    txtSign = partOf<eng::ui::Text>(root, "txtSign");
    txtIsland = partOf<eng::ui::Text>(root, "txtIsland");
    // The listeners hold a plain this, so the component has to live as long as the buttons,
    // including those outside its own object.
    wire(btnSkin, [this] { onSkin(); });
    wire(btnTop, [this] { onTop(); });
    wire(btnFavorite, [this] { onFavorite(); });
    wire(btnSetup, [this] { onSetup(); });
    wire(btnStore, [this] { onStore(); });
    wire(btnFree, [this] { onFree(); });
    wire(btnSign, [this] { onSign(); });
    wire(btnIsland, [this] { onIsland(); });
}

void UITools::InitTools(NetLiving* player) {
    create();
    hero = player;
    if (txtSkin) txtSkin->setText(Language::GetLang(2801));
    if (txtFavorite) txtFavorite->setText(Language::GetLang(1116));
    if (txtStore) txtStore->setText(Language::GetLang(2601));
    if (txtSign) txtSign->setText(Language::GetLang(1300));
    if (txtIsland) txtIsland->setText(Language::GetLang(1500));
    // Level 3 hides the island button, level 4 shows it, and so does no player hide it. Visibility
    // is settled before the spacing below, which counts only active buttons.
    if (btnIsland) btnIsland->gameObject()->setActive(player && player->userData.nowLv >= 4);
    if (btnStore) btnStore->gameObject()->setActive(globalData::shopShow);
    // There is no ranking service behind the leaderboard: no button rather than a promise.
    if (btnTop) btnTop->gameObject()->setActive(false);
    // The bar's shown buttons share its width evenly.
    std::vector<eng::ui::RectTransform*> shown;
    // The order of this list is the order from left to right. A button whose parent is not the bar
    // itself keeps its own place.
    for (auto* b : {btnSkin.get(), btnFavorite.get(), btnStore.get(), btnSign.get(), btnIsland.get()})
        if (b && b->gameObject()->activeSelf() && b->transform().parent() == &transform())
            if (auto* rt = eng::ui::RectTransform::of(b->gameObject())) shown.push_back(rt);
    const float step = 170.0f;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Centres the row on x = 0: three buttons land at -170, 0 and 170, four at -255, -85, 85
        // and 255. With none shown the loop never runs, so the unsigned size minus one is not
        // reached.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(shown.size() - 1)) * step;
        shown[i]->setAnchoredPosition({x, shown[i]->anchoredPosition().y});
    }
}

// Without a hero the answer is false, so it does not replace a null check.
bool UITools::levelRunning() const { return hero && hero->InGameing; }

void UITools::onSkin() {
    UISkinCon* skins = UIMain::inst ? UIMain::inst->uiskincon.get() : nullptr;
    if (!skins) return;
    // The button is a toggle, and the click is counted for closing as well as for opening.
    if (skins->isShown()) skins->onClose();
    else skins->OnShowSkin(hero.get());
    if (hero) CAnalytics::analyticClickEvent("click_skin", hero->userData.nowLv);
}

void UITools::onTop() {
    if (hero) hero->playSound("uiopen");
    Fun::Msg(Language::GetLang(3103));
}

void UITools::onFavorite() {
    UIMain* ui = UIMain::inst;
    UIFavorite* fav = ui ? ui->uiFavorite.get() : nullptr;
    if (!hero || !fav) return;
    // An open gallery can be closed even during a level; only opening is refused, and that path
    // returns before the action and the analytics are recorded.
    if (fav->shown()) fav->onClose();
    else if (!levelRunning()) fav->InitUIFavorite(hero.get());
    else return;
    hero->OnAddUserActionSorce(5, "open_favorite", 2);
    CAnalytics::analyticFristAction(hero.get(), "FirstFavorite");
    CAnalytics::analyticClickEvent("click_favorite", hero->userData.nowLv);
}

void UITools::onSetup() {
    if (!hero || levelRunning()) return;
    if (UISetup* s = UIMain::inst ? UIMain::inst->uiSetup.get() : nullptr) s->InitUIMenu(hero.get());
    CAnalytics::analyticFristAction(hero.get(), "FirstSetting");
}

void UITools::onStore() {
    if (levelRunning()) return;
    OpenStore(-1);
    CAnalytics::analyticFristAction(hero.get(), "FirstStore");
    if (hero) CAnalytics::analyticClickEvent("click_store", hero->userData.nowLv);
}

// Toggles the store without asking whether a level runs: that test sits in onStore, so a direct
// caller has to make it when it matters.
void UITools::OpenStore(int page) {
    UIStore* store = UIMain::inst ? UIMain::inst->uiStore.get() : nullptr;
    if (!store) return;
    if (store->isShown()) store->onClose();
    else store->OnShowStore(hero.get(), page);
}

void UITools::onSign() {
    if (UISign* s = UIMain::inst ? UIMain::inst->uiSign.get() : nullptr) s->InitSign(hero.get());
}

void UITools::onFree() {
    if (UIFree* f = UIMain::inst ? UIMain::inst->uiFree.get() : nullptr) f->InitFree(hero.get());
}

void UITools::onIsland() { onbtnIsland(); }

void UITools::onbtnIsland() {
    gameRoot* root = gameRoot::inst;
    UIMain* hud = UIMain::inst;
    // Every condition is tested before anything changes, so a refused press leaves the lobby as it
    // was. ready is a callable that may be unset, hence the test before the call.
    if (!root || !hud || !IslandDoor::ready || !IslandDoor::ready() || !hero) return;
    root->gameZone = 1;
    hud->onMainClose();
    if (hud->rawBegin) hud->rawBegin->gameObject()->setActive(false);
    if (hud->rawFire) hud->rawFire->gameObject()->setActive(false);
    // The lobby's "tap to start" hint has no place on the island.
    if (hud->uiMainOriginTip) hud->uiMainOriginTip->setActive(false);
    if (hud->uiIsland) hud->uiIsland->setActive(true);
    if (hud->islandtopdiamond) hud->islandtopdiamond->setActive(true);
    if (hud->btnCommReturn) hud->btnCommReturn->setActive(true);
    // Entered last, once the lobby's parts are hidden and the island's own are active.
    IslandDoor::enter(hero.get());
}

void UITools::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UITools", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<UITools> t(go->addComponent<UITools>());
        // create looks through ancestors and their children, which may not be in place while this
        // component is being added, so it waits for the deferred step. The reference is tested
        // again in case the component has gone by then.
        ctx.deferred.push_back([t] {
            if (t) t->create();
        });
    });
}
