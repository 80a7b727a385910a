/*
 * Runs the store screen: a list of item rows built from the config table and a free-diamond video.
 * OnShowStore binds the parts on first use, fills the tab and starts the opening animation;
 * closing runs the animation back and then hides the object. Both animations end in OnPopEnd, and
 * nOpenStat tells it which one it was: 1 while opening, 2 while closing, 0 at rest. Rows are kept
 * between openings and refilled from the player's current data.
 */
#include "game/screens/UIStore.h"

#include <algorithm>

#include "engine/ui/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/data/ConfigTables.h"
#include "game/data/DateTime.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/screens/OneStoreItem.h"
#include "game/screens/ScreenFit.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIMain.h"
#include "game/shell/CAnalytics.h"
#include "game/services/RewardVideo.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;

constexpr float kDesignWidth = 980.0f;  // the body and its close button's overhang
constexpr float kDesignHeight = 1700.0f;
// The distance from one row's top to the next; the list height and the row positions must use the
// same step.
constexpr float kRowStep = 270.0f;

void setTabImage(eng::ui::Button* b, const char* path) {
    if (!b) return;
    if (auto* img = b->gameObject()->getComponent<eng::ui::Image>()) img->setSprite(path);
}

}  // namespace

bool UIStore::RefillLookVideo(UserData& ud, const DateTime& now) { return NetLiving::RefillLookVideo(ud, now); }

// Falls back to the game's own player when the screen was given none. The result can still be
// null, so callers test it.
NetLiving* UIStore::player() const {
    if (hero) return hero.get();
    return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
}

// Safe to repeat: bound_ stops a second pass, which would add each listener twice and make one tap
// act twice.
void UIStore::OnStart() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    oBody = objOf(root, "oBody");
    oList = objOf(root, "oList");
    CloneOneItem = objOf(root, "CloneOneItem");
    oDaoJuPanel = objOf(root, "oDaoJuPanel");
    tTitle = partOf<eng::ui::Text>(root, "tTitle");
    tDaoJuTab = partOf<eng::ui::Text>(root, "tDaoJuTab");
    tTopText = partOf<eng::ui::Text>(root, "tTopText");
    tGkspText = partOf<eng::ui::Text>(root, "tGkspText");
    tZsNum = partOf<eng::ui::Text>(root, "tZsNum");
    tCsNum = partOf<eng::ui::Text>(root, "tCsNum");
    bClose = partOf<eng::ui::Button>(root, "bClose");
    bDaoJuTab = partOf<eng::ui::Button>(root, "bDaoJuTab");
    bGkspbtn = partOf<eng::ui::Button>(root, "bGkspbtn");
    tabButtons = {bDaoJuTab};
    tabPanels = {oDaoJuPanel};
    // The row template stays hidden; each clone is switched on by itself in OnShowDaoJuTab.
    if (CloneOneItem) CloneOneItem->setActive(false);
    if (bClose) bClose->addListener([this] { onClose(); });
    if (bDaoJuTab) bDaoJuTab->addListener([this] { OnSelectTab(bDaoJuTab.get()); });
    if (bGkspbtn) bGkspbtn->addListener([this] { onLookVideo(); });
    if (tTitle) tTitle->setText(Language::GetLang(2601));
    if (tDaoJuTab) tDaoJuTab->setText(Language::GetLang(2618));
    if (eng::GameObject* fit = eng::ui::findPart(root, "fit")) ScreenFit::fitBody(fit->transform, kDesignWidth, kDesignHeight);
}

void UIStore::OnShowStore(NetLiving* player, int page) {
    // Has to come first, because the tab button, panel and list used below are bound there.
    OnStart();
    hero = player;
    m_nOpenType = page;
    for (auto& b : tabButtons)
        if (b) b->gameObject()->setActive(b.get() == bDaoJuTab.get());
    OnSelectTab(bDaoJuTab.get());
    // Set before the animation starts, so that OnPopEnd sees an opening even if it is called
    // straight away.
    nOpenStat = 1;
    eng::Ref<UIStore> self(this);
    ScreenPop::open(gameObject(), oBody.get(), true, [self] {
        if (UIStore* s = self.get()) s->OnPopEnd();
    });
}

void UIStore::OnSelectTab(eng::ui::Button* tab) {
    for (auto& p : tabPanels)
        if (p) p->setActive(false);
    if (tab == bDaoJuTab.get()) {
        // The panel is filled while still hidden, then shown.
        OnShowDaoJuTab();
        if (oDaoJuPanel) oDaoJuPanel->setActive(true);
    }
    // The old tab is dimmed before the new one is lit. When both are the same button, as on a
    // reopening, this order leaves it lit.
    setTabImage(oNowSelectTab.get(), "images/comm/store/tab1");
    setTabImage(tab, "images/comm/store/tab2");
    oNowSelectTab = eng::Ref<eng::ui::Button>(tab);
}

void UIStore::OnShowDaoJuTab() {
    NetLiving* p = player();
    if (tTopText) tTopText->setText(Language::GetLang(2602));
    if (tGkspText) tGkspText->setText(Language::GetLang(2603, {NetLiving::freeVideoDiamonds(NetLiving::FreeVideoOffer::Store)}));
    if (tZsNum) tZsNum->setText("x" + std::to_string(NetLiving::freeVideoDiamonds(NetLiving::FreeVideoOffer::Store)));
    // Cleared on each fill; if it is 1 by the time the store closes, OnCloseEnd reports 5 instead
    // of 2.
    nIsBuyItem = 0;
    OnCheckLookVideoNum();
    if (UIMain::inst) UIMain::inst->OnCheckStoreHongDian();
    if (tCsNum && p) tCsNum->setText(std::to_string(p->userData.nLookVideo));
    const ConfigTables* tables = p ? p->tbl() : nullptr;
    // One row per id. Five ids need 270 x 5 + 10 = 1360 units; the list takes the larger of that
    // and its present height, so it can grow but does not shrink.
    const std::vector<int> ids = NetLiving::storeSlotIds(tables);
    // The list scrolls over as many rows as the table has.
    if (auto* rt = oList ? eng::ui::RectTransform::of(oList.get()) : nullptr)
        rt->setSize({rt->size().x, std::max(rt->size().y, kRowStep * static_cast<float>(ids.size()) + 10.0f)});
    // The id names a row and the slot places it: slot 0 is at y = -10 and slot 2 at -550, whatever
    // their ids are.
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        const int id = ids[slot];
        const std::string name = std::to_string(id);
        eng::GameObject* row = oList ? eng::ui::findPart(oList.get(), name) : nullptr;
        // The name search may turn up a part deeper inside another row, so a match counts only as
        // a direct child of the list.
        if (row && row->transform.parent() != &oList->transform) row = nullptr;
        if (!row && CloneOneItem && oList) {
            row = eng::ui::Prefab::clone(CloneOneItem.get(), &oList->transform);
            if (!row) continue;
            row->transform.localPosition = glm::vec3(0.0f);
            row->transform.localScale = glm::vec3(1.0f);
            row->transform.localRotation = glm::quat(1, 0, 0, 0);
            row->setActive(true);
            row->name = name;
        }
        if (!row) continue;
        // Rows stack down the list in id order.
        if (auto* rt = eng::ui::RectTransform::of(row)) rt->setAnchoredPosition({0.0f, -kRowStep * static_cast<float>(slot) - 10.0f});
        auto* item = row->getComponent<OneStoreItem>();
        if (!item) item = row->addComponent<OneStoreItem>();
        // An id missing from the table gives a null row, and p may be null too; OnSetData has to
        // cope with both.
        const storeXML* x = tables ? tables->stroeXMLDict.tryGet(id) : nullptr;
        item->OnSetData(p, x, this);
    }
}

void UIStore::OnCheckLookVideoNum() {
    if (NetLiving* p = player()) p->freeVideosLeft();
}

void UIStore::onLookVideo() {
    NetLiving* p = player();
    if (!p) return;
    // Reported before the count is checked, so a tap with no videos left is reported as well.
    CAnalytics::analyticFristAction(p, "FirstStoreDiamond");
    if (p->freeVideosLeft() <= 0) return;
    // With ads off the reward step runs at once with result 1, and no video is requested.
    if (!globalData::adShow) {
        OnLookVideoBack(1);
        return;
    }
    // The video may outlast the screen, so the callback holds a Ref and does nothing once the
    // screen is gone.
    eng::Ref<UIStore> self(this);
    RequestRewardVideo(RewardType::FreeDiamond, [self](int result) {
        if (UIStore* s = self.get()) s->OnLookVideoBack(result);
    });
}

// Hands the result to payFreeVideo, then brings the count on this screen and the store badge on
// the main screen up to date.
void UIStore::OnLookVideoBack(int result) {
    NetLiving* p = player();
    if (!p) return;
    p->payFreeVideo(NetLiving::FreeVideoOffer::Store, result);
    if (tCsNum) tCsNum->setText(std::to_string(p->userData.nLookVideo));
    OnCheckLookVideoNum();
    if (UIMain::inst) UIMain::inst->OnCheckStoreHongDian();
}

void UIStore::onClose() {
    // A tap during either animation is ignored, so a closing cannot start twice or cut into the
    // opening.
    if (nOpenStat != 0) return;
    m_nOpenType = 0;
    nOpenStat = 2;
    eng::Ref<UIStore> self(this);
    ScreenPop::popOut(gameObject(), oBody.get(), [self] {
        if (UIStore* s = self.get()) s->OnPopEnd();
    });
}

void UIStore::OnPopEnd() {
    // The state is copied before it is cleared, since the last line still needs to know which
    // animation ended.
    const int ended = nOpenStat;
    nOpenStat = 0;
    // Scrolls the list back to its top after opening and closing alike.
    if (auto* rt = oList ? eng::ui::RectTransform::of(oList.get()) : nullptr)
        rt->setAnchoredPosition({rt->anchoredPosition().x, 0.0f});
    if (ended == 2) OnCloseEnd();
}

void UIStore::OnCloseEnd() {
    // Hidden only now, after the pop-out, so that the animation can be seen.
    gameObject()->setActive(false);
    NetLiving* p = player();
    if (p) p->OnAddUserActionSorce(nIsBuyItem == 1 ? 5 : 2, "stroeclose", 3);
    CAnalytics::analyticFristAction(p, "FirstStoreClose");
}

// Returns the rows in the table's slot order, not in the order of the list's children, and looks
// at direct children only. An id without a built row is left out.
std::vector<OneStoreItem*> UIStore::rows() const {
    std::vector<OneStoreItem*> out;
    if (!oList) return out;
    NetLiving* p = player();
    for (int id : NetLiving::storeSlotIds(p ? p->tbl() : nullptr))
        for (auto& ch : oList->children())
            if (ch->name == std::to_string(id))
                if (auto* item = ch->getComponent<OneStoreItem>()) out.push_back(item);
    return out;
}

void UIStore::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIStore", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIStore>();
    });
}
