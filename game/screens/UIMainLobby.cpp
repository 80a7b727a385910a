// The lobby: opening and closing it, tap to start, the tool-bar slide and the red dots.
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/data/Language.h"
#include "game/screens/IslandDoor.h"
#include "game/gallery/UIFavorite.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/UIMain.h"
#include "game/screens/UISkinCon.h"
#include "game/screens/UIStore.h"
#include "game/screens/UITools.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/shell/CAnalytics.h"

namespace {
// Null until the game root and its level controller exist, so each caller tests the result before
// using it.
MVVoxModel* levelController() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }
// Changes a red dot only when its state differs.
void setDot(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* go = g.get(); go && go->activeSelf() != on) go->setActive(on);
}
}  // namespace

// Runs again on each return to the lobby (from a level's end, the gallery or the island), not just
// the first time, so each step sets its state outright. Without a player the lobby still opens,
// but the steps that read player data are skipped.
void UIMain::MainUIOpen() {
    create();
    // The player opens the lobby as it is created, just before the hub is handed the player.
    if (!hero && gameRoot::inst) hero = gameRoot::inst->HeroPlayer.get();
    if (hero) {
        hero->InGameing = false;
        hero->inGameingRealy = false;
        // Only ever lit here: an empty dictNew leaves the dot as it was, and the levelSeen
        // listener puts it out once everything has been seen.
        if (!hero->userCom.dictNew.empty()) setDot(newIconMain, true);
    }
    OnCheckStoreHongDian();
    OnCheckSkinHong();
    if (MVVoxModel* vox = levelController()) vox->SetAnimator("show", AnimatorParam::Integer, 1);
    if (clickBeginText) clickBeginText->setText(Language::GetLang(1112));
    if (rawBegin) rawBegin->gameObject()->setActive(true);
    if (rawFire) rawFire->gameObject()->setActive(false);
    gameingDisable();
    if (hero) hero->userData.scoreNow = 0;
    // Only sets the direction; toolsUpdate does the moving over the following frames.
    toolStat = 1;
    if (lvText && hero) lvText->setText(Language::GetLang(1104, {hero->userData.nowLv}));
    UpdateDiamondNum();
    if (uiMainOrigin) uiMainOrigin->setActive(true);
    if (uiMainOriginTip) uiMainOriginTip->setActive(true);
    if (MVVoxModel* vox = levelController()) vox->VisableShooter(true);
    if (uiTools) uiTools->gameObject()->setActive(true);
    // The island button appears with the level that unlocks it, not at the next start.
    if (UITools* t = uiTools.get(); t && hero && t->hero == hero) t->InitTools(hero.get());
    if (hero) hero->InMainUI = true;
}

// Hides uiMainOrigin at once, while the tool bar slides out through toolsUpdate. uiMainOriginTip
// is left alone, so a caller that wants it gone hides it itself, as the gallery's opening does.
void UIMain::onMainClose() {
    toolStat = 0;
    if (hero) hero->InMainUI = false;
    if (uiMainOrigin) uiMainOrigin->setActive(false);
}

void UIMain::onGameBegin() {
    // A tap counts only in zone 0; onMainCommReturn sets the zone back to 0 on the way out of the
    // island.
    if (!hero || (gameRoot::inst && gameRoot::inst->gameZone != 0)) return;
    // A mission that cannot begin leaves the lobby open: closing it would leave no lobby and no level.
    if (!hero->NewMissionBegin(1, 0)) return;
    onMainClose();
    hero->OnAddUserActionSorce(0, "taptostart", 20);
    CAnalytics::analyticFristAction(hero.get(), "TapToStart");
}

// toolStat picks the target: 1 slides in, 0 slides out, -1 is at rest and costs nothing. A change
// of direction halfway carries on from the current position, since nowPos is kept between frames.
void UIMain::toolsUpdate() {
    if (toolStat == -1) return;
    toPos = toolStat == 1 ? showPos : hidePos;
    toPosTopLeft = toolStat == 1 ? showTopLeftPos : hideTopLeftPos;
    // The share of the remaining distance covered this frame: at 60 frames a second about 0.083,
    // so the slide starts fast and eases off. From a 0.2 s frame upwards the cap makes it 1,
    // landing on the target; a larger share would overshoot it.
    const float k = std::min(1.0f, eng::Time::deltaTime * 5.0f);
    nowPos = glm::mix(nowPos, toPos, k);
    nowPosTopLeft = glm::mix(nowPosTopLeft, toPosTopLeft, k);
    toolsDis = glm::distance(nowPos, toPos);
    // Easing by a share never quite arrives, so the last unit is snapped. Only the tool bar's
    // distance is measured; the top-left group snaps along with it. The exact positions are still
    // written below before the slide rests.
    if (toolsDis < 1.0f) {
        nowPos = toPos;
        nowPosTopLeft = toPosTopLeft;
        toolStat = -1;
    }
    if (uiTools) uiTools->transform().localPosition = nowPos;
    if (tfmSetupTopLeft) tfmSetupTopLeft->transform.localPosition = nowPosTopLeft;
}

void UIMain::UpdateDiamondNum() {
    if (DiamondNum && hero) DiamondNum->setText(std::to_string(hero->userData.diamond));
}

void UIMain::OnCheckStoreHongDian() {
    if (hero) setDot(storehong, hero->freeVideosLeft() > 0);
}

void UIMain::listenToEconomy() {
    GameEvents::diamondsChanged.connect(this, [this] {
        // The lobby's count and, while it is open, the skin screen's.
        UpdateDiamondNum();
        // The skin screen may not be built yet, or may be hidden; its count is then left alone.
        if (UISkinCon* skins = uiskincon.ifBuilt(); skins && skins->isShown()) skins->UpdateDiamondNum();
    });
    GameEvents::skinMarksChanged.connect(this, [this] { OnCheckSkinHong(); });
    GameEvents::islandModelGained.connect(this, [this](const IslandModelGained& e) {
        // Progress marks the island when its level ends; a chest prize marks it here.
        if (e.prize) IslandNewChange(true);
    });
    GameEvents::levelSeen.connect(this, [this](const LevelSeen& e) {
        if (e.allSeen && newIconMain) newIconMain->setActive(false);
    });
}

void UIMain::OnCheckSkinHong() {
    if (hero) setDot(skinhong, !hero->userData.szSkinHongDian.empty());
}

// newIsland is shared with IslandGetChange, so a new model and waiting income both light the same
// outer dot, while the inner dots tell them apart.
void UIMain::IslandNewChange(bool show) {
    setDot(newIslandInLand, show);
    setDot(newIsland, show);
}

void UIMain::IslandGetChange(bool show) {
    setDot(newIslandInDiamond, show);
    setDot(newIsland, show);
}

// Presents a pending island model once: the index is cleared afterwards, even if its row was not
// found, so a second call on the same way home (onNext, then onHome) does nothing.
void UIMain::showGuide(int noguide) {
    if (!hero || hero->islandPassShowIdx <= 0) return;
    const islandXML* row = gameRoot::inst ? gameRoot::inst->islandXMLDict.tryGet(hero->islandPassShowIdx) : nullptr;
    if (row && IslandDoor::showModelGot) IslandDoor::showModelGot(hero.get(), *row, noguide);
    hero->islandPassShowIdx = 0;
}

void UIMain::onMainCommReturn() {
    eng::RenderSettings::fog = true;
    if (btnCommReturn) btnCommReturn->setActive(false);
    if (uiIsland) uiIsland->setActive(false);
    if (islandtopdiamond) islandtopdiamond->setActive(false);
    MainUIOpen();
    // Until this is 0 again, onGameBegin ignores the tap to start.
    if (gameRoot::inst) gameRoot::inst->gameZone = 0;
    if (IslandDoor::leave) IslandDoor::leave();
}

void UIMain::onFavoriteMainReturn() {
    if (UIFavorite* fav = uiFavorite.get()) fav->onCloseCheck();
    CAnalytics::analyticFristAction(hero.get(), "FirstFavoriteClose");
}

void UIMain::removeLogo() {
    if (eng::GameObject* logo = Logo.get()) eng::GameObject::destroy(logo);
    // With the reference emptied, a repeated loginFinished finds no logo to destroy.
    Logo.reset();
}
