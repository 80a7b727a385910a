// The hub's answers to the game root's start and to the rewarded-video facade, which stand
// below the screens and tell them through the game's events.
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"
#include "game/data/Language.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIMenu.h"
#include "game/shell/GameEvents.h"

void UIMain::listenToRoot() {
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
    GameEvents::focusLost.connect(this, [this] { onGameMouseUp(); });
    GameEvents::videoLoading.connect(this, [this](bool on) { showAdLoading(on); });
    GameEvents::reviveVideoMissing.connect(this, [this] {
        if (UIMenu* menu = uiMenu.get()) menu->resetTimeLife();
    });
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
