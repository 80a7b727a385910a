/*
 * Runs a pop-up that offers a locked land block for diamonds, or diamonds for a video when the
 * player is short of them. InitIslandBuy picks one of the two looks from the hero's balance and
 * switches board gestures off; both ways out pass through onClose, which switches them on again.
 * The video path only adds diamonds, so the block still has to be bought on a later opening.
 */
#include "game/island/UIIslandBuy.h"

#include "engine/ui/Prefab.h"
#include "game/data/Language.h"
#include "game/island/FingerGestureController.h"
#include "game/island/IslandController.h"
#include "game/screens/ScreenPop.h"
#include "game/services/RewardVideo.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"

using eng::ui::objOf;
using eng::ui::partOf;

void UIIslandBuy::create() {
    // Runs on every opening, and bound_ keeps a button from getting a second listener.
    if (bound_) return;
    bound_ = true;
    eng::GameObject* r = gameObject();
    txtTitle = partOf<eng::ui::Text>(r, "txtTitle");
    txtGetDesc = partOf<eng::ui::Text>(r, "txtGetDesc");
    txtGetDescCannt = partOf<eng::ui::Text>(r, "txtGetDescCannt");
    txtDiamond = partOf<eng::ui::Text>(r, "txtDiamond");
    btnBuyTxt = partOf<eng::ui::Text>(r, "btnBuyTxt");
    btnAdTxt = partOf<eng::ui::Text>(r, "btnAdTxt");
    btnBuy = partOf<eng::ui::Button>(r, "btnBuy");
    btnAd = partOf<eng::ui::Button>(r, "btnAd");
    btnClose = partOf<eng::ui::Button>(r, "btnClose");
    body = objOf(r, "body");
    if (btnBuy) btnBuy->addListener([this] { onbtnBuy(); });
    if (btnAd) btnAd->addListener([this] { onAd(); });
    if (btnClose) btnClose->addListener([this] { onClose(); });
    if (txtTitle) txtTitle->setText(Language::GetLang(1517));
    if (txtGetDesc) txtGetDesc->setText(Language::GetLang(1518));
    if (txtGetDescCannt) txtGetDescCannt->setText(Language::GetLang(1519));
    if (btnBuyTxt) btnBuyTxt->setText(Language::GetLang(1520));
    if (btnAdTxt) btnAdTxt->setText(Language::GetLang(1521));
}

void UIIslandBuy::InitIslandBuy(NetLiving* net) {
    create();
    hero = net;
    if (FingerGestureController* g = FingerGestureController::inst) g->SetGestureEnableState(false);
    // Without a hero this is false, so the video look is shown.
    const bool canPay = hero && hero->canSubDiamond(buyDiamond);
    if (txtGetDesc) txtGetDesc->gameObject()->setActive(canPay);
    if (btnBuy) btnBuy->gameObject()->setActive(canPay);
    if (txtGetDescCannt) txtGetDescCannt->gameObject()->setActive(!canPay);
    if (btnAd) btnAd->gameObject()->setActive(!canPay);
    if (txtDiamond) txtDiamond->setText(std::to_string(canPay ? buyDiamond : getDiamond));
    ScreenPop::open(gameObject(), body.get());
}

void UIIslandBuy::onbtnBuy() {
    onClose();
    // The diamonds go only with a block to buy: the spend and the block are one step.
    IslandController* c = IslandController::Instance;
    // subDiamond stands last in the chain: with no hero, no controller or a buyNumber of -1
    // nothing is spent, and a refused spend does not reach buyGround.
    if (hero && c && c->buyNumber != -1 && hero->subDiamond(buyDiamond, "islandbuy")) c->buyGround();
}

void UIIslandBuy::onAd() {
    // With adShow off the reward is granted at once, without a video; otherwise only a result of 1
    // counts as watched.
    if (globalData::adShow)
        RequestRewardVideo(RewardType::IslandBuy, [this](int result) { onBuyAd(result == 1); });
    else
        onBuyAd(true);
}

void UIIslandBuy::onBuyAd(bool ad) {
    onClose();
    if (ad && hero) hero->addDiamond(getDiamond, "island_buyad", 0);
}

void UIIslandBuy::onClose() {
    if (gameObject()->activeSelf()) ScreenPop::close(gameObject(), body.get());
    if (FingerGestureController* g = FingerGestureController::inst) g->SetGestureEnableState(true);
}
