// The result screen's two panels and the key images (see UIMenu.h). It shows the level's end; it
// must not decide it.
#include "game/screens/UIMenu.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Prefab.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/shell/CPlatform.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/ScreenFit.h"
#include "game/screens/UIBox.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIMain.h"
#include "game/data/AnddroidParm.h"
#include "game/shell/CAnalytics.h"
#include "game/services/RewardVideo.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"

namespace {
using eng::ui::partOf;
using eng::ui::objOf;
MVVoxModel* levelController() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }
template <class T>
void showPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->setActive(on);
}
void show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* go = g.get()) go->setActive(on);
}
template <class T>
bool shown(const eng::Ref<T>& c) {
    T* p = c.get();
    return p && p->gameObject()->activeSelf();
}
// The level title: the level number for ordinary levels, the level's name for hidden ones.
std::string levelTitle(int number, const levelXML* row) {
    if (number < globalData::hideGameLevel) return Language::GetLang(1104, {number});
    return row ? row->name : std::string();
}

// Mission 0 is a model replayed from the gallery: it goes by the level's own number, as the HUD
// shows it, never "Level 0".
std::string runTitle(int mission, const levelXML* row) {
    if (mission != 0) return levelTitle(mission, row);
    if (row && row->id < globalData::hideGameLevel) return Language::GetLang(1104, {row->showlevel});
    return row ? row->name : std::string();
}
}  // namespace

void UIMenu::awake() {
    // The key images follow the keys being earned while a level is played.
    GameEvents::keyProgress.connect(this, [this] { bulletUpdateKey(); });
}

void UIMenu::create() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    tfmTopWin = objOf(root, "tfmTopWin");
    tfmWin = objOf(root, "tfmWin");
    txtLevel = partOf<eng::ui::Text>(root, "txtLevel");
    txtScore = partOf<eng::ui::Text>(root, "txtScore");
    txtBest = partOf<eng::ui::Text>(root, "txtBest");
    txtTime = partOf<eng::ui::Text>(root, "txtTime");
    txtKuaiShu = partOf<eng::ui::Text>(root, "txtKuaiShu");
    txtModelName = partOf<eng::ui::Text>(root, "txtModelName");
    txtModelDesc = partOf<eng::ui::Text>(root, "txtModelDesc");
    mPingJi = partOf<eng::ui::Image>(root, "mPingJi");
    btnHome = partOf<eng::ui::Button>(root, "btnHome");
    btnHomeImage = partOf<eng::ui::Image>(root, "btnHome");
    btnRetry = partOf<eng::ui::Button>(root, "btnRetryPass");
    txtRetry = partOf<eng::ui::Text>(root, "txtRetry");
    btnBeginNext = partOf<eng::ui::Button>(root, "btnBeginNext");
    txtNext = partOf<eng::ui::Text>(root, "txtNext");
    btnBox = partOf<eng::ui::Button>(root, "btnBox");
    txtBtnBox = partOf<eng::ui::Text>(root, "txtBtnBox");
    btnZuo = partOf<eng::ui::Button>(root, "btnZuo");
    btnYou = partOf<eng::ui::Button>(root, "btnYou");
    leftImage = objOf(root, "leftImage");
    rightImage = objOf(root, "rightImage");
    tfmDead = objOf(root, "tfmDead");
    btnRetry2 = partOf<eng::ui::Button>(root, "btnRetryDead");
    txtRetry2 = partOf<eng::ui::Text>(root, "txtRetry2");
    btnHome2 = partOf<eng::ui::Button>(root, "btnHome2");
    txtNowLevel = partOf<eng::ui::Text>(root, "txtNowLevel");
    txtCompleted = partOf<eng::ui::Text>(root, "txtCompleted");
    txtReason = partOf<eng::ui::Text>(root, "txtReason");
    reasonIcon = partOf<eng::ui::Image>(root, "reasonIcon");
    btnRelife = partOf<eng::ui::Button>(root, "btnRelife");
    txtRelife = partOf<eng::ui::Text>(root, "txtRelife");
    imgJindu = partOf<eng::ui::Image>(root, "imgJindu");
    for (int i = 0; i < 3; ++i) {
        keyImg[static_cast<size_t>(i)] = partOf<eng::ui::Image>(root, "keyImg" + std::to_string(i));
        keyEff[static_cast<size_t>(i)] = objOf(root, "keyEff" + std::to_string(i));
        keyBar[static_cast<size_t>(i)] = partOf<eng::ui::Image>(root, "keyBar" + std::to_string(i));
    }

    auto wire = [](const eng::Ref<eng::ui::Button>& b, std::function<void()> f) {
        if (b) b->addListener(std::move(f));
    };
    wire(btnBeginNext, [this] { onNext(); });
    wire(btnBox, [this] { onNext(); });
    wire(btnRelife, [this] { onRelife(); });
    wire(btnHome, [this] { onHome(); });
    wire(btnHome2, [this] { onHome(); });
    wire(btnRetry, [this] { onRetry(btnRetry ? btnRetry->gameObject() : nullptr); });
    wire(btnRetry2, [this] { onRetry(btnRetry2 ? btnRetry2->gameObject() : nullptr); });
    wire(btnZuo, [this] { onBrowse(-1); });
    wire(btnYou, [this] { onBrowse(1); });
    for (auto [part, dir] : {std::pair{leftImage.get(), 1}, std::pair{rightImage.get(), -1}}) {
        if (!part) continue;
        auto* l = eng::ui::EventTriggerListener::Get(part);
        l->onDown = [this, dir = dir](eng::GameObject*) { rotStat = dir; };
        l->onUp = [this](eng::GameObject*) { rotStat = 0; };
        l->onExit = [this](eng::GameObject*) { rotStat = 0; };
        // Taller screens keep the turn areas at the same share of the height.
        if (auto* rt = eng::ui::RectTransform::of(part)) {
            const float h = eng::ui::parentRectOf(gameObject()).size().y;
            glm::vec2 p = rt->anchoredPosition();
            if (h > 0.0f) rt->setAnchoredPosition({p.x, p.y * h / static_cast<float>(globalData::CanvasHeight)});
        }
    }
    const float tablet = ScreenFit::scaleFor(900.0f, 1000.0f, 1.3f);
    if (tablet > 1.1f) tabletCard(tablet);
    SetCaptions();
}

// On a tablet the win card grows by `s` (its body's fit) and is laid out for the width: the grade
// and the figures on the left, the model's words on the right, one row over the grown buttons,
// so the card keeps its height and the model above it stays in view.
void UIMenu::tabletCard(float s) {
    eng::GameObject* root = gameObject();
    auto place = [root](const char* name, glm::vec2 pos, glm::vec2 size = {0.0f, 0.0f}) {
        if (auto* rt = eng::ui::RectTransform::of(eng::ui::findPart(root, name))) {
            rt->setAnchoredPosition(pos);
            if (size.x > 0.0f) rt->setSize(size);
        }
    };
    // The row's middle, in the card body's units: halfway between the buttons' tops and the card's.
    constexpr float kRow = 113.0f;
    place("mPingJi", {-380.0f, kRow - 12.5f});
    place("txtScore", {-80.0f, kRow + 75.5f}, {360.0f, 62.0f});
    place("txtBest", {-80.0f, kRow + 19.5f}, {360.0f, 52.0f});
    place("txtTime", {-80.0f, kRow - 32.5f}, {360.0f, 52.0f});
    place("txtKuaiShu", {-80.0f, kRow - 82.5f}, {360.0f, 48.0f});
    place("txtModelDesc", {310.0f, kRow}, {360.0f, 200.0f});
    for (const char* name : {"btnHome", "btnBeginNext", "btnBox", "btnRetryPass"})
        if (eng::GameObject* b = eng::ui::findPart(root, name)) {
            b->transform.localScale = glm::vec3(s);
            if (auto* rt = eng::ui::RectTransform::of(b)) {
                const glm::vec2 p = rt->anchoredPosition();
                rt->setAnchoredPosition({p.x * s, p.y});
            }
        }
}

void UIMenu::SetCaptions() {
    if (txtRetry) txtRetry->setText(Language::GetLang(1403));
    if (txtRetry2) txtRetry2->setText(Language::GetLang(1403));
    if (txtNext) txtNext->setText(Language::GetLang(1101));
    if (txtRelife) txtRelife->setText(Language::GetLang(1102));
    if (txtBtnBox) txtBtnBox->setText(Language::GetLang(1705));
}

void UIMenu::InitUIMenu(LevelEndReason stat, int levelId, int modelIndex) {
    create();
    lastLv = modelIndex;
    showrelife = false;
    rotStat = 0;
    if (UIMain* ui = UIMain::inst) ui->gameingDisable();
    showHomeRetryTime = 0.0f;
    const ConfigTables* t = hero ? hero->tbl() : nullptr;
    const levelXML* row = t ? t->levelXMLDict.tryGet(levelId) : nullptr;
    MVVoxModel* vox = levelController();
    const int mission = hero ? hero->userData.mission : 0;

    if (stat != LevelEndReason::Won) {
        if (txtNowLevel) txtNowLevel->setText(runTitle(mission, row));
        const int cubes = vox ? vox->cubeCount() : 0;
        const int built = vox ? std::max(0, vox->iNext) : 0;
        if (txtCompleted) txtCompleted->setText(Language::GetLang(1105, {cubes > 0 ? built * 100 / cubes : 0}));
        if (txtReason) txtReason->setText(Language::GetLang(stat == LevelEndReason::TimeOut ? 3101 : 3102));
        if (reasonIcon) reasonIcon->setSprite(stat == LevelEndReason::TimeOut ? "images/comm/main/timeup" : "images/comm/main/wallhit");
        show(tfmTopWin, false);
        show(tfmWin, false);
        show(tfmDead, true);
        bulletUpdateKey();  // no key glows on a loss
        if (stat == LevelEndReason::TimeOut || !hero || hero->reliveNum < 1) {
            showPart(btnRelife, false);
            showPart(imgJindu, false);
            showPart(btnRetry2, true);
        } else {
            resetTimeLife();
            showHomeRetryTime = static_cast<float>(vox ? vox->prog : 0) * 0.01f;
            showPart(btnRetry2, false);
        }
    } else {
        if (txtLevel) txtLevel->setText(runTitle(mission, row));
        const int* now = hero ? hero->userCom.dictScoreNow.tryGet(levelId) : nullptr;
        const LevelData* best = hero ? hero->userData.scoreDicts.tryGet(levelId) : nullptr;
        const int bestScore = best ? best->score : 0;
        if (txtScore) txtScore->setText(Language::GetLang(1117, {now ? *now : 0}));
        if (txtBest) txtBest->setText(Language::GetLang(1106, {bestScore}));
        if (txtTime) txtTime->setText(Language::GetLang(1118, {Fun::showMS(hero ? hero->m_nNowGameTimeLong : 0)}));
        // The fourth line is the model's cube count, as the gallery shows it: a second copy of
        // the best score told the player nothing.
        if (txtKuaiShu) txtKuaiShu->setText(Language::GetLang(2502, {row ? row->cubesum : 0}));
        const int models = hero ? hero->mLv : 1;
        showPart(btnYou, modelIndex + 1 < models);
        showPart(btnZuo, modelIndex >= 1);
        if (txtModelName) txtModelName->setText(row ? row->modelname : std::string());
        if (txtModelDesc) txtModelDesc->setText(row ? row->desc : std::string());
        if (mPingJi && hero) mPingJi->setSprite("images/comm/" + hero->GetLevelGrade(levelId, true));
        if (btnHomeImage && hero)
            // The pictures carry words, so they come from the player's language folder.
            btnHomeImage->setSprite(Language::LangImagePath(hero->beginType == 5 ? "bank" : "HOME"));
        show(tfmTopWin, true);
        show(tfmWin, true);
        show(tfmDead, false);
        // The panel's own animation brings these two in.
        showPart(btnHome, false);
        showPart(btnRetry, false);
        const bool chests = hero && hero->userData.keynum > 2;
        showPart(btnBox, chests);
        showPart(btnBeginNext, !chests);
        if (vox) vox->VisableShooter(false);
        // Nor the line of fire: without the launcher it is a stray thread under the model.
        if (CPlatform* p = vox ? vox->plat.get() : nullptr; p && p->targetWall) p->targetWall->setActive(false);
        if (hero) hero->OnStartSkillEffect();
    }
    // The panels keep their size on tablets (their cards grow there, see ScreenFit): shrunk, the
    // level's title would slide under the keys.
    for (eng::GameObject* panel : {tfmWin.get(), tfmDead.get()})
        if (panel) panel->transform.localScale = glm::vec3(1.0f);
    // Browsing the level's models re-opens the shown screen without popping it again.
    if (gameObject()->activeSelf()) return;
    ScreenPop::open(gameObject());
}

void UIMenu::resetTimeLife() {
    showrelife = true;
    relifeTime = eng::Time::now;
    if (imgJindu) imgJindu->fillAmount = 1.0f;
    showPart(btnRelife, true);
    showPart(imgJindu, true);
}

void UIMenu::update() {
    const double now = eng::Time::now;
    // The reason's picture stands where the revive button does: one or the other.
    if (reasonIcon) showPart(reasonIcon, !shown(btnRelife));
    if (showrelife && shown(btnRelife)) {
        float ring = 1.0f - std::clamp(static_cast<float>(now - relifeTime) * 0.125f, 0.0f, 1.0f);
        const MVVoxModel* vox = levelController();
        const int mission = hero ? hero->userData.mission : 0;
        const float r = mission < 15 ? showHomeRetryTime
                                     : static_cast<float>(now - (vox ? vox->finishtime : relifeTime)) / 5.0f;
        if (r >= showHomeRetryTime) showPart(btnRetry2, true);
        if (ring < 0.0001f) {
            showPart(btnRelife, false);
            showPart(imgJindu, false);
            // Once the revive has run out, retry and home are what is left.
            showPart(btnRetry2, true);
            showrelife = false;
            ring = 0.0f;
        }
        if (imgJindu) imgJindu->fillAmount = ring;
    }
    if (rotStat != 0)
        if (MVVoxModel* vox = levelController()) {
            rot = vox->transform().localEulerAngles();
            rot.y += static_cast<float>(rotStat) * 2.0f;
            vox->transform().setLocalEulerAngles(rot);
        }
}

// ---- Buttons ----

void UIMenu::onRelife() {
    CAnalytics::analyticFristAction(hero.get(), "FirstRevive");
    // Early players and ads-off builds get the revive without a video.
    if (!hero || hero->userData.nowLv < AnddroidParm::adsRewardLevel() || !globalData::adShow) {
        onRelifeAdBack(1);
        return;
    }
    // update() runs the countdown only while this button is shown, so hiding it keeps the ring
    // from running out during the request.
    showPart(btnRelife, false);
    RequestRewardVideo(RewardType::Relife, [this](int result) { onRelifeAdBack(result); });
}

// Said once the video's card has gone: a message put up while it is still on top would go with it.
eng::Seq UIMenu::earlyCloseWord() {
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    Fun::Msg(Language::GetLang(3130));
}

void UIMenu::onRelifeAdBack(int result) {
    const MVVoxModel* vox = levelController();
    const int prog = vox ? vox->prog : 0;
    if (result != -1) {
        onClose();
        if (hero) hero->MissionContinue();
    } else {
        // Closed before its end: the offer stays, and the player is told why nothing happened.
        startSequence(earlyCloseWord());
    }
    showPart(btnRelife, true);
    if (hero) {
        const int M = hero->userData.mission;
        CAnalytics::analyticRelife(M, result, M < hero->userData.nowLv ? 2 : 1, prog);
    }
}

// Retry differs by panel and by level. On the dead panel, losing the level that equals nowLv leads
// back to the lobby; in the other cases the screen closes and play starts again, through
// NewMissionBegin() for a numbered mission and MissionBegin() when mission is 0.
void UIMenu::onRetry(eng::GameObject* pressed) {
    if (!hero) return;
    const MVVoxModel* vox = levelController();
    const int prog = vox ? vox->prog : 0;
    const bool dead = pressed && btnRetry2 && pressed == btnRetry2->gameObject();
    const int M = hero->userData.mission;
    if (dead && M == hero->userData.nowLv) {
        onHome();
    } else {
        onClose();
        if (M != 0) hero->NewMissionBegin(3, M);
        else hero->MissionBegin(5, hero->userData.lv);
    }
    const std::string name = pressed ? pressed->name : std::string();
    // The object names tell the two buttons apart here, so renaming them in the prefab would drop
    // both the reward and the report.
    if (name == "btnRetryPass") {
        hero->OnAddUserActionSorce(15, "pass_retry", 5);
        CAnalytics::analyticFristAction(hero.get(), "FirstFinishRestart");
    } else if (name == "btnRetryDead") {
        // A fifth of the progress, but at least 10: prog 40 gives 8 and is raised to 10, prog 80
        // gives 16.
        hero->OnAddUserActionSorce(static_cast<int>(std::max(prog * 20 * 0.01, 10.0)), "dead_retry", 4);
        CAnalytics::analyticFristAction(hero.get(), "FirstReviveRestart");
    }
}

void UIMenu::onHome() {
    if (MVVoxModel* vox = levelController()) vox->returnToMain(LevelEndReason::Home);
    onClose();
    if (UIMain* ui = UIMain::inst) {
        ui->cameraStat(CameraView::Lobby);
        ui->MainUIOpen();
    }
    // An island model this win earned is presented in the lobby whichever button left it.
    presentIsland(true);
}

// Behind the chest screen it would go unseen: the chests present it when their set ends.
void UIMenu::presentIsland(bool afterPopups) {
    UIMain* ui = UIMain::inst;
    const UIBox* box = ui ? ui->uiBox.ifBuilt() : nullptr;
    if (!ui || (box && box->isShown())) return;
    if (afterPopups) ui->showGuideWhenFree();
    else ui->showGuide(0);
}

void UIMenu::onNext() {
    // With three keys the chest screen opens over the lobby.
    if (UIBox* box = UIMain::inst ? UIMain::inst->uiBox.get() : nullptr) box->InitBox(hero.get());
    OnClickNextEnd(0);
    onHome();
}

void UIMenu::OnClickNextEnd(int type) {
    (void)type;
    if (!hero) return;
    hero->passed = false;
    if (hero->userData.keynum <= 2) hero->OnAddUserActionSorce(20, "next_level", 8);
    presentIsland(false);
    CAnalytics::analyticFristAction(hero.get(), "FirstFinishNext");
}

// Steps to a neighbouring model of the mission. The lookups are checked before the level model is
// touched, so a step out of range or a missing row leaves the current model and screen as they
// are.
void UIMenu::onBrowse(int step) {
    if (!hero) return;
    const int i = lastLv + step;
    if (i < 0 || i >= hero->mLv) return;
    const ConfigTables* t = hero->tbl();
    const MissionlXML* m = t ? t->missionXMLDict.tryGet(hero->userData.mission) : nullptr;
    if (!m || i >= static_cast<int>(m->levelinfo.size())) return;
    const int id = m->levelinfo[static_cast<size_t>(i)].idx;
    const levelXML* row = t->levelXMLDict.tryGet(id);
    if (!row) return;
    if (MVVoxModel* vox = levelController()) {
        vox->justShow = true;
        vox->sizePerVox = row->scale;
        vox->LoadVOXFile(row->scene, vox->ed_importAsIndividualVoxels);
    }
    InitUIMenu(LevelEndReason::Won, id, i);
}

void UIMenu::onClose() {
    show(tfmTopWin, false);
    // Closing under a held finger may bring no release event, so the turning is stopped here.
    rotStat = 0;
    if (gameObject()->activeSelf()) ScreenPop::close(gameObject());
}

void UIMenu::onPaihang() { Fun::Msg("还没排行!"); }

// ---- Keys ----

void UIMenu::bulletUpdateKey() {
    if (!hero) return;
    const int k = hero->keyscore();
    const UserData& d = hero->userData;
    updateKey(d.keyscore + k * (d.keynum + hero->userCom.nowkeynum) + hero->userCom.nowkeyscore, k);
}

void UIMenu::updateKey(int s, int k) {
    if (k <= 0) return;
    const int n = s / k;
    const int saved = hero ? hero->userData.keynum : 0;
    // A key glows when this level won it; a lost level has won nothing yet.
    const bool lost = tfmDead && tfmDead->activeSelf();
    const float part = static_cast<float>(s % k) / static_cast<float>(k);
    for (int i = 0; i < 3; ++i) {
        if (eng::ui::Image* img = keyImg[static_cast<size_t>(i)].get()) img->fillAmount = i < n ? 1.0f : 0.0f;
        show(keyEff[static_cast<size_t>(i)], !lost && i < n && i >= saved);
        // The key being earned shows its share on a bar under it, so the half-drawn key reads as progress.
        if (eng::ui::Image* bar = keyBar[static_cast<size_t>(i)].get()) {
            bar->fillAmount = part;
            bar->gameObject()->transform.parent()->gameObject()->setActive(i == n && part > 0.0f);
        }
    }
    if (n >= 0 && n <= 2)
        if (eng::ui::Image* img = keyImg[static_cast<size_t>(n)].get()) img->fillAmount = part;
}

void UIMenu::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIMenu", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<UIMenu> m(go->addComponent<UIMenu>());
        // create() searches the children by name, so it is queued rather than run while the
        // component is being added. The reference is tested again because the object may be gone
        // by then.
        ctx.deferred.push_back([m] {
            if (m) m->create();
        });
    });
}
