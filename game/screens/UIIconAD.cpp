/*
 * Polls RewardVideoReady and switches the button's parts between a ready and a waiting look.
 * Enabling, SetInteractable and regained focus restart the wait clock; update then calls checkAd
 * each time the whole second changes, until AdReady stops it. mustInteractable overrides
 * everything: while it is false nothing is polled and the button stays disabled without a spinner.
 */
#include "game/screens/UIIconAD.h"

#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"
#include "game/services/RewardVideo.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
void setTouches(const eng::Ref<eng::ui::Graphic>& g, bool on) {
    if (eng::ui::Graphic* x = g.get()) x->raycastTarget = on;
}
}  // namespace

// Keeps references that are already set, so repeated calls are harmless and look up only what is
// still empty.
void UIIconAD::bindParts() {
    eng::GameObject* root = gameObject();
    if (!btnAd) btnAd = eng::Ref<eng::ui::Button>(root->getComponent<eng::ui::Button>());
    if (!btnAdImg) btnAdImg = eng::Ref<eng::ui::Graphic>(root->getComponent<eng::ui::Graphic>());
    if (!btnAdImg2) btnAdImg2 = partOf<eng::ui::Graphic>(root, "btnAdImg2");
    if (!rawAD) rawAD = partOf<eng::ui::Graphic>(root, "rawAD");
    if (!childTrm) childTrm = objOf(root, "childTrm");
    if (!rotImage) rotImage = objOf(root, "rotImage");
    if (!txtAdSec) txtAdSec = partOf<eng::ui::Text>(root, "txtAdSec");
}

void UIIconAD::restartWait() {
    bindParts();
    beginIconTime = eng::Time::now;
    lastT = 0;
    if (txtAdSec) txtAdSec->setText("");
}

void UIIconAD::SetInteractable(bool usable) {
    mustInteractable = usable;
    restartWait();
    checkAd();
}

void UIIconAD::checkAd() {
    bindParts();
    if (mustInteractable) {
        AdReady = RewardVideoReady();
        if (AdReady) readyLook();
        else waitingLook();
    } else {
        AdReady = false;
        waitingLook();
    }
}

void UIIconAD::readyLook() {
    if (childTrm) childTrm->setActive(false);
    if (rawAD) rawAD->setEnabled(true);
    if (btnAd) btnAd->setInteractable(true);
    setTouches(btnAdImg, true);
    setTouches(btnAdImg2, true);
}

void UIIconAD::waitingLook() {
    if (mustInteractable) {
        if (childTrm) childTrm->setActive(true);
        if (rawAD) rawAD->setEnabled(false);
    } else {
        // A button that is switched off shows its normal picture, not the spinner, because no wait
        // is running.
        if (childTrm) childTrm->setActive(false);
        if (rawAD) rawAD->setEnabled(true);
    }
    if (btnAd) btnAd->setInteractable(false);
    setTouches(btnAdImg, false);
    setTouches(btnAdImg2, false);
    fresh = true;
}

void UIIconAD::onEnable() {
    if (!mustInteractable) return;
    restartWait();
    checkAd();
}

void UIIconAD::onApplicationFocus(bool focused) {
    if (!focused || !mustInteractable) return;
    // A video found earlier no longer counts after a return to the app. Clearing AdReady lets
    // update poll again, first at second 1.
    AdReady = false;
    restartWait();
    waitingLook();
}

void UIIconAD::update() {
    if (!mustInteractable || AdReady) return;
    const double t = eng::Time::now - beginIconTime;
    if (static_cast<int>(t) != lastT) {
        lastT = static_cast<int>(t);
        checkAd();
        // The label is blank during the first second, reads 9 at second 1, and is emptied from
        // second 10 on while polling continues.
        if (fresh && txtAdSec) txtAdSec->setText(10 - lastT > 0 ? std::to_string(10 - lastT) : std::string());
    }
    // The angle comes from elapsed time, not from a per-frame step, so the speed does not depend
    // on the frame rate: 250 degrees per second.
    rot.z = static_cast<float>(t) * rotSpeed;
    if (eng::GameObject* r = rotImage.get()) r->transform.setLocalEulerAngles(rot);
}

void UIIconAD::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIIconAD", [](eng::GameObject* go, const eng::ui::Json& s, eng::ui::PrefabContext& ctx) {
        eng::Ref<UIIconAD> ad(go->addComponent<UIIconAD>());
        ad->mustInteractable = s.value("mustInteractable", true);
        ctx.deferred.push_back([ad] {
            if (ad) ad->bindParts();
        });
    });
}
