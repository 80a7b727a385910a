// The hub: creation and part lookup, the player hand-over, the camera and the frame loop.
#include "game/screens/UIMain.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/Language.h"
#include "game/screens/AddItemEffectCon.h"
#include "game/gallery/UIFavorite.h"
#include "game/screens/UIGuide.h"
#include "game/screens/UIVrMain.h"
#include "game/screens/UIBox.h"
#include "game/screens/UIFree.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UISetup.h"
#include "game/screens/UISign.h"
#include "game/screens/UISkinCon.h"
#include "game/screens/UIStore.h"
#include "game/screens/UITools.h"
#include "game/screens/UIYesNo.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"

namespace {
using eng::ui::partOf;
using eng::ui::objOf;
// Assigning replaces whatever click handler the object's listener already held, so wiring the same
// object twice keeps just the later action. A null object is skipped: a layout without that part
// just lacks the button.
void onClick(eng::GameObject* go, std::function<void()> f) {
    if (!go) return;
    eng::ui::EventTriggerListener::Get(go)->onClick = [f](eng::GameObject*) { f(); };
}
// A name with no sprite clears the texture, so a picture from the previous language never stays up
// in place of a missing one.
void loadLangRaw(eng::ui::RawImage* img, const std::string& name) {
    if (!img) return;
    auto sp = eng::ui::loadSprite(Language::LangImagePath(name));
    img->texture = sp ? sp->texture : nullptr;
}
}  // namespace

// Parts are matched by these name strings beneath the hub's own object, so renaming a node in the
// layout means changing its string here as well.
void UIMain::bindParts() {
    eng::GameObject* root = gameObject();
    uiMenu = partOf<UIMenu>(root, "uiMenu");
    uiFavorite = partOf<UIFavorite>(root, "uiFavorite");
    uiGuide = partOf<UIGuide>(root, "uiGuide");
    uiVrMain = partOf<UIVrMain>(root, "uiVrMain");
    uiYesno = partOf<UIYesNo>(root, "uiYesno");
    uiItemEffectCon = partOf<AddItemEffectCon>(root, "uiItemEffectCon");
    uiTools = partOf<UITools>(root, "uiTools");
    uiStore = partOf<UIStore>(root, "uiStore");
    uiskincon = partOf<UISkinCon>(root, "uiskincon");
    uiFree = partOf<UIFree>(root, "uiFree");
    uiBox = partOf<UIBox>(root, "uiBox");
    uiSign = partOf<UISign>(root, "uiSign");
    uiSetup = partOf<UISetup>(root, "uiSetup");
    progTemplate = objOf(root, "progTemplate");
    tfCloneSkill = objOf(root, "tfCloneSkill");

    uiMainOrigin = objOf(root, "uiMainOrigin");
    uiMainTopLeft = objOf(root, "uiMainTopLeft");
    tfmSetupTopLeft = objOf(root, "tfmSetupTopLeft");
    lvText = partOf<eng::ui::Text>(root, "lvText");
    DiamondNum = partOf<eng::ui::Text>(root, "DiamondNum");
    newIconMain = objOf(root, "newIconMain");
    storehong = objOf(root, "storehong");
    skinhong = objOf(root, "skinhong");
    newIconSign = objOf(root, "newIconSign");
    newIsland = objOf(root, "newIsland");
    newIslandInLand = objOf(root, "newIslandInLand");
    newIslandInDiamond = objOf(root, "newIslandInDiamond");
    newFree = objOf(root, "newFree");
    uiIsland = objOf(root, "uiIsland");
    islandtopdiamond = objOf(root, "islandtopdiamond");
    islandDiamondText = partOf<eng::ui::Text>(root, "islandDiamondText");
    btnCommReturn = objOf(root, "btnCommReturn");
    btnReturn = objOf(root, "btnReturn");
    Logo = objOf(root, "Logo");

    uiGameing = objOf(root, "uiGameing");
    uiMainOriginTip = objOf(root, "uiMainOriginTip");
    ImageBegin = objOf(root, "ImageBegin");
    clickBeginText = partOf<eng::ui::Text>(root, "clickBeginText");
    rawBegin = partOf<eng::ui::RawImage>(root, "rawBegin");
    rawFire = partOf<eng::ui::RawImage>(root, "rawFire");
    uiTextHaveTime = partOf<eng::Animator>(root, "uiTextHaveTime");
    haveTimeText = partOf<eng::ui::Text>(root, "haveTimeText");
    addTimeText = partOf<eng::ui::Text>(root, "addTimeText");
    scoreText = partOf<eng::ui::Text>(root, "scoreText");
    txtLv = partOf<eng::ui::Text>(root, "txtLv");
    mPingJi = partOf<eng::ui::Image>(root, "mPingJi");
    pingfengEffect = objOf(root, "pingfengEffect");
    uiMainSkill = objOf(root, "uiMainSkill");
    tfSkillList = objOf(root, "tfSkillList");
    uiGameingCenter = objOf(root, "uiGameingCenter");
    uiGameingCenterBack = objOf(root, "uiGameingCenterBack");
    btnReturnMain = objOf(root, "btnReturnMain");
    btnArPlay = objOf(root, "btnArPlay");
    AdLoading = objOf(root, "AdLoading");
    // A canvas assigned beforehand is kept; the root lookup only fills an empty reference.
    if (!mainCanvas) mainCanvas = eng::Ref<eng::ui::Canvas>(eng::ui::Canvas::rootOf(root));
}

// Reached from the prefab's deferred step, from InitUIMain or from the first update, whichever
// comes first. The flag is raised before any work, so a nested or later call returns at once and
// nothing is wired twice.
void UIMain::create() {
    if (bound_) return;
    bound_ = true;
    inst = this;
    bindParts();

    onClick(ImageBegin.get(), [this] { onGameBegin(); });
    onClick(btnReturnMain.get(), [this] { onMainReturn(); });
    onClick(btnCommReturn.get(), [this] { onMainCommReturn(); });
    onClick(btnReturn.get(), [this] { onFavoriteMainReturn(); });
    if (eng::GameObject* back = uiGameingCenterBack.get()) {
        auto* l = eng::ui::EventTriggerListener::Get(back);
        l->onDown = [this](eng::GameObject*) { onGameMouseDown(); };
        l->onUp = [this](eng::GameObject*) { onGameMouseUp(); };
        // Sliding off the area counts as letting go. Without this, a release outside it could
        // leave backMouseDown set and the level still firing.
        l->onExit = [this](eng::GameObject*) { onGameMouseUp(); };
    }
    onClick(btnArPlay.get(), [this] { onArPlay(); });

    // Needs bindParts to have run: with the picture references still empty, both this and
    // ChangePos would silently do nothing.
    changeLang();
    ChangePos();
    if (uiMainSkill) nowPosSkillLeft = uiMainSkill->transform.localPosition;
    if (uiTools) nowPos = uiTools->transform().localPosition;
    if (tfmSetupTopLeft) nowPosTopLeft = tfmSetupTopLeft->transform.localPosition;
    // Start and target are both the lobby view here, so the camera holds still; the call stamps
    // the start time, and the move ends in AtRest about a second later.
    cameraStat(CameraView::Lobby);
}

void UIMain::changeLang() {
    loadLangRaw(rawBegin.get(), "text_tts");
    loadLangRaw(rawFire.get(), "text_htf");
    if (eng::GameObject* logo = Logo.get()) {
        if (auto* raw = logo->getComponentInChildren<eng::ui::RawImage>(true)) loadLangRaw(raw, "logo");
    }
}

void UIMain::ChangePos() {
    // Wide screens show the launcher larger: the picture goes a little lower, under it (raised
    // to (0, 210) it ran into the level's title).
    const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
    // The height test also prevents a division by zero. 768x1024 gives 0.75 and moves the picture;
    // 1080x1920 gives 0.5625 and keeps the layout's position. A later call on a narrow screen does
    // not move it back.
    if (h > 0.0f && w / h > 0.6f && rawBegin) rawBegin->transform().localPosition = glm::vec3(0, -560, 0);
}

void UIMain::awake() {
    inst = this;
    listenToGame();
    listenToEconomy();
    listenToRoot();
}

void UIMain::onDestroy() {
    // Cleared only while it still points here: if a newer hub has already taken over, destroying
    // the old one must not erase it.
    if (inst == this) inst = nullptr;
}

void UIMain::InitUIMain(NetLiving* player) {
    // Must come first, since the screen slots read below are filled by bindParts.
    create();
    hero = player;
    if (UITools* t = uiTools.get()) t->InitTools(player);
    if (UIMenu* m = uiMenu.get()) {
        m->hero = player;
        m->SetCaptions();
    }
    if (UIStore* s = uiStore.get()) {
        s->hero = player;
        s->OnStart();
    }
    // With no player the object keeps its current visibility.
    if (newFree && player) newFree->setActive(player->userData.nLookVideo > 0);
}

// ---- Camera ----

void UIMain::cameraStat(CameraView s) {
    // The move starts from the camera's present pose, so interrupting one midway causes no jump.
    // Asking for Level while already there still restarts the timer, and its arrival runs
    // gameingShow2 again; a revive relies on this to bring the HUD and hint back.
    cameraStat_ = s;
    cameraTime = eng::Time::now;
    cameraMoveBeginPos = cameraNowPos;
    cameraMoveBeginRot = cameraNowRot;
}

void UIMain::cameraUpdate() {
    // At rest the camera's transform is not written, which leaves it free for other effects.
    if (cameraStat_ == CameraView::AtRest) return;
    const CameraView state = cameraStat_;
    // Progress is seconds times rate: at the default speeds Finish takes 1 / 0.2 = 5 seconds and
    // the other views 1 second, whatever the distance.
    const float rate = state == CameraView::Finish ? cameraSpeedByFinish : cameraSpeed;
    const float t = static_cast<float>(eng::Time::now - cameraTime) * rate;
    // Gallery has no branch of its own; it is the target left when none of the others match.
    glm::vec3 pos = cameraFavoritePos, rot = cameraFavoriteRot;
    if (state == CameraView::Lobby) pos = cameraBeginPos, rot = cameraBeginRot;
    else if (state == CameraView::Level) pos = cameraRunPos, rot = cameraRunRot;
    else if (state == CameraView::Finish) pos = cameraEndPos, rot = cameraEndRot;
    const float k = std::clamp(t, 0.0f, 1.0f);
    cameraNowPos = glm::mix(cameraMoveBeginPos, pos, k);
    // Angles are mixed component by component. That suffices because the default viewpoints differ
    // only in tilt, between 20 and 37.5 degrees, with no wrap past 360.
    cameraNowRot = glm::mix(cameraMoveBeginRot, rot, k);
    if (t > 0.9999f) {
        cameraNowPos = pos;
        cameraNowRot = rot;
        // Set before gameingShow2, so a move started from inside that call would not be cancelled
        // here. The local copy of the state still tells which view was reached.
        cameraStat_ = CameraView::AtRest;
        if (state == CameraView::Level) gameingShow2();
    }
    // Only the write depends on the camera: without one the move still runs its time and the level
    // still opens.
    if (eng::GameObject* cam = mycamera.get()) {
        cam->transform.localPosition = cameraNowPos;
        cam->transform.setLocalEulerAngles(cameraNowRot);
    }
}

// ---- Frame ----

void UIMain::update() {
    if (!bound_) create();
    scoreUpdate();
    toolsUpdate();
    gameingUpdate();
    // Runs ahead of the menu and hint steps, so what gameingShow2 changes on arrival takes effect
    // in the same frame.
    cameraUpdate();
    skillMeunUpdate();
    hintUpdate();
    keysUpdate();
    // The sign-in's red dot follows the day's reward: on from the first frame, off once it is
    // claimed, on again at midnight.
    if (eng::GameObject* dot = newIconSign.get()) {
        const bool open = hero && hero->dailyRewardOpen();
        // Switched only on a change, so the object is not set active again every frame.
        if (dot->activeSelf() != open) dot->setActive(open);
    }
    // In the AR view its own back arrow leaves AR; the level's would sit beside it.
    if (eng::GameObject* back = btnReturnMain.get()) {
        const bool ar = hero && hero->isAR;
        // Equal values mean the button is wrong: shown in AR, or hidden outside it. No hero counts
        // as outside AR.
        if (back->activeSelf() == ar) back->setActive(!ar);
    }
}

void UIMain::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIMain", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<UIMain> ui(go->addComponent<UIMain>());
        // Creation waits because the parts it looks up by name may not be built yet when the
        // component is added. The reference is tested when the step runs, in case the hub was
        // destroyed meanwhile.
        ctx.deferred.push_back([ui] {
            if (ui) ui->create();
        });
    });
}
