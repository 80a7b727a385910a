// The hub's answers to the game root's start and to the rewarded-video facade, which stand
// below the screens and tell them through the game's events.
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"
#include "game/data/Language.h"
#include "game/gallery/GalleryHost.h"
#include "game/screens/AddItemEffectCon.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIYesNo.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"

namespace {
// The gallery's questions to the hub, answered by whichever hub there is when it asks.
void answerGallery() {
    GalleryHost::opened = [] {
        if (UIMain* ui = UIMain::inst) {
            ui->onMainClose();
            if (ui->uiMainOriginTip) ui->uiMainOriginTip->setActive(false);
            if (ui->btnReturn) ui->btnReturn->setActive(true);
        }
    };
    GalleryHost::closed = [] {
        if (UIMain* ui = UIMain::inst) {
            if (ui->btnReturn) ui->btnReturn->setActive(false);
            ui->MainUIOpen();
        }
    };
    GalleryHost::closeMain = [] {
        if (UIMain* ui = UIMain::inst) ui->onMainClose();
    };
    GalleryHost::camera = [](bool model) {
        if (UIMain* ui = UIMain::inst) ui->cameraStat(model ? CameraView::Gallery : CameraView::Lobby);
    };
    GalleryHost::ask = [](const std::string& title, const std::string& text, const std::string& yes,
                          std::function<void()> onYes, const std::string& no) {
        UIYesNo* yn = UIMain::inst ? UIMain::inst->uiYesno.get() : nullptr;
        if (!yn) return false;
        yn->gameObject()->setActive(true);
        yn->OnShowMsg(title, text, yes,
                      [onYes](const std::any&) {
                          if (onYes) onYes();
                          return std::string();
                      },
                      no, nullptr);
        return true;
    };
}
}  // namespace

void UIMain::listenToRoot() {
    answerGallery();
    GameEvents::playerMade.connect(this, [this] {
        MainUIOpen();
        OnShowSkillData(0);
    });
    GameEvents::playerLoaded.connect(this, [this](NetLiving* player) { InitUIMain(player); });
    GameEvents::islandMarks.connect(this, [this](const IslandMarks& m) {
        if (m.incomeBadge && newIslandInDiamond) newIslandInDiamond->setActive(true);
        if (m.models) IslandNewChange(true);
        if (m.income) IslandGetChange(true);
    });
    GameEvents::loginFinished.connect(this, [this] { removeLogo(); });
    // An island model still to present (a restart lost its pop-up) shows once the guide is ready.
    GameEvents::guideMayBegin.connect(this, [this](NetLiving*) { showGuideWhenFree(); });
    GameEvents::focusLost.connect(this, [this] {
        onGameMouseUp();
        pauseForAbsence();
    });
    GameEvents::videoLoading.connect(this, [this](bool on) { showAdLoading(on); });
    GameEvents::reviveVideoMissing.connect(this, [this] {
        if (UIMenu* menu = uiMenu.get()) menu->resetTimeLife();
    });
}

void UIMain::showGuideWhenFree() {
    if (hero && hero->islandPassShowIdx > 0) startSequence(pendingIslandLater());
}

// A reward pop-up still open (a chest's skin, a skill) goes first: the island tutorial's light
// must not fall on a button it covers.
eng::Seq UIMain::pendingIslandLater() {
    co_await eng::NextFrame();
    while (true) {
        const AddItemEffectCon* gain = uiItemEffectCon.ifBuilt();
        if (!gain || !gain->gameObject()->activeInHierarchy()) break;
        co_await eng::NextFrame();
    }
    showGuide(0);
}

void UIMain::showAdLoading(bool on) {
    eng::GameObject* overlay = AdLoading.get();
    if (!overlay) return;
    if (on && !overlay->activeSelf()) {
        if (auto t = eng::ui::partOf<eng::ui::Text>(overlay, "adLoadingText")) t->setText(Language::GetLang(3801));
        overlay->setActive(true);
    } else if (!on && overlay->activeSelf()) {
        overlay->setActive(false);
    }
}
