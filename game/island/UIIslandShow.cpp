/*
 * Presents a model the player has just obtained, then leads back to the main screen or on to the
 * island. awake() installs the IslandDoor hook that opens the pop-up; InitIslandGet fills the
 * texts, opens it and starts loadPicture, which loads the real picture into the placeholder
 * texture when it arrives. Both buttons run onClose, which also leaves the level; onOk then goes
 * on to the island.
 */
#include "game/island/UIIslandShow.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/Language.h"
#include "game/data/islandXML.h"
#include "game/guide/CGuideClip.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/IslandDoor.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIBox.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UITools.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/services/CaptureStillImage.h"

using eng::ui::objOf;
using eng::ui::partOf;

void UIIslandShow::awake() {
    // The hook captures nothing and finds the pop-up through UIMain at each call, so with no HUD
    // the call does nothing.
    IslandDoor::showModelGot = [](NetLiving* player, const islandXML& row, int noguide) {
        if (UIIslandShow* show = UIMain::inst ? UIMain::inst->uiIslandShow.get() : nullptr)
            show->InitIslandGet(player, row, noguide);
    };
}

void UIIslandShow::create() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* r = gameObject();
    txtTitle = partOf<eng::ui::Text>(r, "txtTitle");
    txtGetDesc = partOf<eng::ui::Text>(r, "txtGetDesc");
    txtModelDesc = partOf<eng::ui::Text>(r, "txtModelDesc");
    txtDiamond = partOf<eng::ui::Text>(r, "txtDiamond");
    btnOkTxt = partOf<eng::ui::Text>(r, "btnOkTxt");
    btnOk = partOf<eng::ui::Button>(r, "btnOk");
    btnClose = partOf<eng::ui::Button>(r, "btnClose");
    getimg = partOf<eng::ui::RawImage>(r, "getimg");
    body = objOf(r, "body");
    if (btnOk) btnOk->addListener([this] { onOk(); });
    if (btnClose) btnClose->addListener([this] { onClose(); });
    if (txtTitle) txtTitle->setText(Language::GetLang(1507));
    if (txtGetDesc) txtGetDesc->setText(Language::GetLang(1508));
    if (btnOkTxt) btnOkTxt->setText(Language::GetLang(1509));
}

void UIIslandShow::InitIslandGet(NetLiving* net, const islandXML& entry, int noguide) {
    create();
    hero = net;
    shownIdx = entry.id;
    // The screens are built before the text table loads.
    if (txtTitle) txtTitle->setText(Language::GetLang(1507));
    if (txtGetDesc) txtGetDesc->setText(Language::GetLang(1508));
    if (btnOkTxt) btnOkTxt->setText(Language::GetLang(1509));
    if (txtModelDesc) txtModelDesc->setText(entry.name);
    if (txtDiamond) txtDiamond->setText(Language::GetLang(1506, {3 * entry.diamond}));  // what the list and the collect pop-up count
    ScreenPop::open(gameObject(), body.get());
    CAnalytics::analyticFristAction(net, NetLiving::kIslandModelShown);
    // The guide starts here only when the caller passes noguide 0 and the player's nowLv is 4 or
    // below.
    if (noguide == 0 && net && net->userData.nowLv <= 4 && CGuideClip::inst) CGuideClip::inst->guildBegin();
    // A new texture for each opening, so the last model's picture is not seen while this one
    // loads, and loadPicture has one to write into.
    if (getimg) getimg->texture = eng::ui::makePlaceholderTexture();
    startSequence(loadPicture(entry.model));
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the first wait.
eng::Seq UIIslandShow::loadPicture(std::string model) {
    const std::string url = eng::Paths::dataUrl() + "/pic/" + model + ".png";
    eng::FetchResult r;
    co_await CaptureStillImage::LoadPicture(url, CaptureStillImage::ShownSize(getimg.get()), r);
    // A failed fetch is only logged, and the pop-up stays open with a fresh placeholder.
    if (!r.ok) {
        eng::Log::warning(r.error + "," + model);
        co_await eng::NextFrame();
        if (getimg) getimg->texture = eng::ui::makePlaceholderTexture();
        co_return;
    }
    if (getimg && getimg->texture) eng::ui::loadImageInto(*getimg->texture, r.bytes);
}

void UIIslandShow::hide() {
    if (gameObject()->activeSelf()) ScreenPop::close(gameObject(), body.get());
}

void UIIslandShow::onOk() {
    // onClose comes first, so the return to the main screen is requested before the box closes and
    // the island button's action runs.
    onClose();
    if (UIBox* box = UIMain::inst ? UIMain::inst->uiBox.ifBuilt() : nullptr; box && box->isShown()) box->onClose(nullptr);
    if (UIMain* hud = UIMain::inst; hud && hud->uiTools) hud->uiTools->onbtnIsland();
}

void UIIslandShow::onClose() {
    hide();
    UIMain* hud = UIMain::inst;
    if (UIMenu* menu = hud ? hud->uiMenu.ifBuilt() : nullptr; menu && menu->gameObject()->activeSelf()) menu->onClose();
    if (gameRoot::inst)
        if (MVVoxModel* vox = gameRoot::inst->voxModel.get()) vox->returnToMain(LevelEndReason::Home);
}
