/*
 * Shows the free-diamonds popup and pays for a watched video. InitFree fills in the texts and
 * opens the body, onAd asks for the video, and OnLookVideoBack hands the result to the player
 * object, which does the paying. OnCheckLookVideoNum runs at each of these steps and brings the
 * counter, the button and the main screen's mark in line with the videos left.
 */
#include "game/screens/UIFree.h"

#include <algorithm>

#include "engine/ui/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/screens/ScreenFit.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIIconAD.h"
#include "game/screens/UIMain.h"
#include "game/services/RewardVideo.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
constexpr float kDesignWidth = 940.0f;  // the body and its close button's overhang
constexpr float kDesignHeight = 860.0f;
}  // namespace

void UIFree::bind() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    txtTitle = partOf<eng::ui::Text>(root, "txtTitle");
    txtTitle2 = partOf<eng::ui::Text>(root, "txtTitle2");
    txtAd = partOf<eng::ui::Text>(root, "txtAd");
    txtDiamond = partOf<eng::ui::Text>(root, "txtDiamond");
    txtDiamondReadme = partOf<eng::ui::Text>(root, "txtDiamondReadme");
    txtNum = partOf<eng::ui::Text>(root, "txtNum");
    btnAd = partOf<eng::ui::Button>(root, "btnAd");
    btnClose = partOf<eng::ui::Button>(root, "btnClose");
    // Sits on the same part as btnAd, so the button and its ad state are two components of one
    // object.
    btnAdIcon = partOf<UIIconAD>(root, "btnAd");
    imgNum = objOf(root, "imgNum");
    if (btnAd) btnAd->addListener([this] { onAd(); });
    if (btnClose) btnClose->addListener([this] { onClose(); });
    if (eng::GameObject* fit = eng::ui::findPart(root, "fit")) ScreenFit::fitBody(fit->transform, kDesignWidth, kDesignHeight);
}

void UIFree::InitFree(NetLiving* player) {
    bind();
    hero = player;
    if (btnAd)
        if (auto* rt = eng::ui::RectTransform::of(btnAd->gameObject())) rt->setAnchoredPosition({0.0f, -223.0f});
    // Read once and used in both texts, so they can't disagree; a reward of 20 shows as "x20" in
    // the label.
    const int reward = NetLiving::freeVideoDiamonds(NetLiving::FreeVideoOffer::FreePopup);
    if (txtTitle) txtTitle->setText(Language::GetLang(2602));
    if (txtTitle2) txtTitle2->setText(Language::GetLang(2602));
    if (txtAd) txtAd->setText(Language::GetLang(2901));
    if (txtDiamond) txtDiamond->setText(Language::Format("x{0}", {reward}));
    if (txtDiamondReadme) txtDiamondReadme->setText(Language::GetLang(2902, {reward}));
    OnCheckLookVideoNum();
    ScreenPop::open(gameObject(), eng::ui::findPart(gameObject(), "body"));
}

void UIFree::OnCheckLookVideoNum() {
    bind();
    if (!hero) return;
    const int left = hero->freeVideosLeft();
    if (imgNum) imgNum->setActive(left > 0);
    if (txtNum && left > 0) txtNum->setText(std::to_string(left));
    // Goes through UIIconAD, not the button itself, as that component also decides when the button
    // is usable.
    if (UIIconAD* ad = btnAdIcon.get()) ad->SetInteractable(left > 0);
    if (UIMain::inst && UIMain::inst->newFree) UIMain::inst->newFree->setActive(left > 0);
}

void UIFree::onAd() {
    OnCheckLookVideoNum();
    if (!hero || hero->freeVideosLeft() <= 0) return;
    // Blocks a second tap while a request is pending; OnLookVideoBack lifts it for whatever result
    // arrives.
    if (btnAd) btnAd->setInteractable(false);
    if (!globalData::adShow) {
        OnLookVideoBack(1);
        return;
    }
    // The answer may come after the popup is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    eng::Ref<UIFree> self(this);
    RequestRewardVideo(RewardType::FreeDiamond, [self](int result) {
        if (UIFree* f = self.get()) f->OnLookVideoBack(result);
    });
}

void UIFree::OnLookVideoBack(int result) {
    // Has to come before the OnCheckLookVideoNum call below, which turns the button off again when
    // no videos are left.
    if (btnAd) btnAd->setInteractable(true);
    if (!hero) return;
    if (hero->payFreeVideo(NetLiving::FreeVideoOffer::FreePopup, result) > 0 && txtNum)
        txtNum->setText(std::to_string(hero->userData.nLookVideo));
    OnCheckLookVideoNum();
}

void UIFree::onClose() { ScreenPop::popOut(gameObject(), eng::ui::findPart(gameObject(), "body")); }

void UIFree::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIFree", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIFree>();
    });
}
