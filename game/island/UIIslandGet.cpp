/*
 * Pays out the island's waiting diamonds at three times their number, or nine times after a video,
 * and shows a countdown while nothing waits. InitIslandGet fills the pop-up from the hero's
 * lastislandDiamond and switches board gestures off until onClose. Both payments read that count,
 * pay first and then call collected(), which zeroes it; the zero blocks a second payment and turns
 * on the countdown refresh in update().
 */
#include "game/island/UIIslandGet.h"

#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"
#include "game/data/Calendar.h"
#include "game/data/Counter.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/guide/CGuideClip.h"
#include "game/island/FingerGestureController.h"
#include "game/island/IslandController.h"
#include "game/island/IslandUIController.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIIconAD.h"
#include "game/screens/UIMain.h"
#include "game/services/RewardVideo.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"

using eng::ui::objOf;
using eng::ui::partOf;

namespace {
int today() { return Calendar::Today(); }
void gestures(bool on) {
    if (FingerGestureController* g = FingerGestureController::inst) g->SetGestureEnableState(on);
}
}  // namespace

void UIIslandGet::create() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* r = gameObject();
    txtTitle = partOf<eng::ui::Text>(r, "txtTitle");
    txtGetDesc = partOf<eng::ui::Text>(r, "txtGetDesc");
    txtDiamond = partOf<eng::ui::Text>(r, "txtDiamond");
    TextNoDiamond = partOf<eng::ui::Text>(r, "TextNoDiamond");
    btnGetTxt = partOf<eng::ui::Text>(r, "btnGetTxt");
    btnGet3Txt = partOf<eng::ui::Text>(r, "btnGet3Txt");
    TxtGet = objOf(r, "TxtGet");
    body = objOf(r, "body");
    btnGet = partOf<eng::ui::Button>(r, "btnGet");
    btnGet3 = partOf<eng::ui::Button>(r, "btnGet3");
    btnClose = partOf<eng::ui::Button>(r, "btnClose");
    if (btnGet) btnGet->addListener([this] { onGet(); });
    if (btnGet3) btnGet3->addListener([this] { onGet3(); });
    if (btnClose) btnClose->addListener([this] { onClose(); });
    if (txtTitle) txtTitle->setText(Language::GetLang(1502));
    if (txtGetDesc) txtGetDesc->setText(Language::GetLang(1503));
    if (btnGetTxt) btnGetTxt->setText(Language::GetLang(1504));
    if (btnGet3Txt) btnGet3Txt->setText(Language::GetLang(1505));
    refreshCountdown();
}

// With no IslandUIController the text is set with an empty time.
void UIIslandGet::refreshCountdown() {
    if (!TextNoDiamond) return;
    IslandUIController* ui = IslandUIController::Instance;
    sNextTime = ui ? ui->GetNextTime() : std::string();
    TextNoDiamond->setText(Language::GetLang(1523, {sNextTime}));
}

void UIIslandGet::InitIslandGet(NetLiving* net) {
    create();
    hero = net;
    // With 20 waiting the text shows 60, onGet pays 60 and onGetAd pays 180; without a hero the
    // count is 0 and the countdown is shown.
    const int waiting = hero ? hero->userData.lastislandDiamond : 0;
    // Text 1503 and the amount: three times the waiting yield.
    if (txtDiamond) txtDiamond->setText(std::to_string(Counter::mul(3, waiting)));
    const bool have = waiting > 0;
    if (btnGet) btnGet->gameObject()->setActive(have);
    if (btnGet3) btnGet3->gameObject()->setActive(have);
    if (TxtGet) TxtGet->setActive(have);
    if (TextNoDiamond) TextNoDiamond->gameObject()->setActive(!have);
    if (!have) refreshCountdown();
    if (btnGet3)
        if (auto* badge = btnGet3->gameObject()->getComponent<UIIconAD>()) {
            badge->SetInteractable(have);
            badge->beginIconTime = eng::Time::now;
            badge->checkAd();
        }
    // Reported on every opening, even with nothing to collect.
    CGuideClip::report(GuideEvent::YieldOpened);
    gestures(false);
    ScreenPop::open(gameObject(), body.get());
}

void UIIslandGet::update() {
    // Repeated on each update so the remaining time keeps moving while nothing waits.
    if (hero && hero->userData.lastislandDiamond <= 0) refreshCountdown();
}

// Marks the yield as taken in the record, the HUD and the island controller. Call it after
// addDiamond, since the amount paid is read from the count zeroed here.
static void collected(NetLiving* hero) {
    hero->userData.lastislandDiamond = 0;
    hero->userData.lastislandDay = today();
    if (UIMain::inst) UIMain::inst->IslandGetChange(false);
    if (IslandController* c = IslandController::Instance) c->ClearDiamond();
}

void UIIslandGet::onGet() {
    // The count is zero after a payment, so a second tap adds nothing.
    if (!hero || hero->userData.lastislandDiamond <= 0) return;
    hero->addDiamond(Counter::mul(3, hero->userData.lastislandDiamond), "island1", 0);
    collected(hero.get());
    onClose();
    CGuideClip::report(GuideEvent::YieldCollected);
}

void UIIslandGet::onGet3() {
    if (!hero || hero->userData.lastislandDiamond <= 0) return;
    if (globalData::adShow)
        RequestRewardVideo(RewardType::IslandGet, [this](int result) { onGetAd(result == 1); });
    else
        onGetAd(true);
}

void UIIslandGet::onGetAd(bool ad) {
    // Checked again because the video's answer comes later and the yield may have been collected
    // meanwhile; such a late call neither pays nor reports to the guide.
    if (!hero || hero->userData.lastislandDiamond <= 0) return;
    // A video that did not pay leaves the count and the pop-up as they were, so the threefold
    // amount can still be taken.
    if (ad) {
        hero->addDiamond(Counter::mul(9, hero->userData.lastislandDiamond), "islandx3", 0);
        collected(hero.get());
        onClose();
    }
    // The tutorial moves on whether or not the video paid.
    CGuideClip::report(GuideEvent::YieldCollected);
}

void UIIslandGet::onClose() {
    ScreenPop::close(gameObject(), body.get());
    gestures(true);
}
