// The in-level HUD: level entry, time, progress segments, score and grade, the skill buttons
// and their menu, hold to fire, back to the lobby.
// It shows what the level reports; it must not change the level's state except through the
// player's buttons.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"
#include "game/fx/CameraShake.h"
#include "game/screens/UIGuide.h"
#include "game/screens/UIVrMain.h"
#include "game/screens/UIYesNo.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/shell/CGame.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/OneSkillCon.h"
#include "game/screens/UIMain.h"
#include "game/screens/msgBoxEffect.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIProg.h"
#include "game/shell/GameEvents.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/shell/CAnalytics.h"

namespace {
// Returns null when there is no game root or no level model, so callers must test the result. It
// is fetched anew on each use and not kept.
MVVoxModel* levelController() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }
void show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* go = g.get()) go->setActive(on);
}
template <class T>
void showPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->setActive(on);
}
}  // namespace

// ---- Game events ----

void UIMain::listenToGame() {
    GameEvents::levelBegun.connect(this, [this](const LevelBegun& e) { onLevelBegun(e); });
    GameEvents::scoreChanged.connect(this, [this](int score) { scoreNow = score; });
    GameEvents::levelEnded.connect(this, [this](const LevelEnded& e) { onLevelEnded(e); });
    GameEvents::levelRevived.connect(this, [this] { gameingShow(); });
    GameEvents::levelResult.connect(this, [this](const LevelResult& e) { onLevelResult(e); });
    GameEvents::skillUsed.connect(this, [this](int skill) {
        // Rapid fire winds up with a shake of the game camera.
        if (skill == SkillItem::RapidShoot)
            if (CameraShake* shake = cShake.get()) shake->BeginShake();
        // The use spent a charge: its button shows what is left.
        if (eng::GameObject* b = GetOneSkillTransform(skill))
            if (auto* con = b->getComponent<OneSkillCon>()) con->OnUpdateData();
    });
    GameEvents::addTimeShown.connect(this, [this](bool on) {
        eng::ui::Text* t = addTimeText.get();
        if (!t) return;
        if (on) t->setText(Language::Format("+{0}", {static_cast<int>(globalData::SkillAddTime)}));
        t->gameObject()->setActive(on);
    });
    const eng::Ref<UIMain> self(this);
    HudAnchors::skillButton = [self](int skill) { return self ? self->GetOneSkillTransform(skill) : nullptr; };
    HudAnchors::timeText = [self]() -> eng::GameObject* {
        return self && self->haveTimeText ? self->haveTimeText->gameObject() : nullptr;
    };
}

void UIMain::onLevelBegun(const LevelBegun& e) {
    // The mission's progress pips are laid out when its first model begins.
    if (e.modelIndex == 0) ShowProg();
    // scoreLast is left alone, so after a level with points scoreUpdate notices the difference and
    // rewrites the label to 0.
    scoreNow = 0;
    if (txtLv) txtLv->setText(e.title);
    gameingShow();
    // UpdatePingJi ignores a letter equal to the remembered one. Forgetting it here makes the call
    // below set the grade picture again even when the last level ended on the same grade.
    sOldScoreStr = "";
    if (mPingJi) mPingJi->gameObject()->setActive(false);
    UpdatePingJi(0);
    updateHaveTime();
    // Selects the pip that disableProg fills from now on.
    progLv = e.modelIndex;
}

void UIMain::onLevelEnded(const LevelEnded& e) {
    // Every way out of a level (back, home, a win, a loss) leaves the AR view: its room, fire
    // button and back arrow belong to the level, not to the lobby or a result card.
    if (UIVrMain* vr = uiVrMain.ifBuilt(); vr && vr->gameObject()->activeSelf()) vr->onReturn();
    if (e.missionUp && newIconMain) newIconMain->setActive(true);
    if (e.islandWaiting) IslandNewChange(true);
    // A loss keeps the level's view: the fail card opens over the scene the player was looking
    // at; leaving for the lobby moves the camera there.
    const bool lost = e.reason == LevelEndReason::WallHit || e.reason == LevelEndReason::TimeOut;
    if (!lost) cameraStat(e.reason != LevelEndReason::Won ? CameraView::Lobby : CameraView::Finish);
    skillMeunStat = 0;
    // The hint belongs to a level in play: the beat before a result card is not.
    show(uiMainOriginTip, false);
    // A lost level let go of the fire finger; the revive or retry waits for a new press.
    if (e.reason != LevelEndReason::Won) backMouseDown = false;
}

void UIMain::onLevelResult(const LevelResult& e) {
    if (uiMainOriginTip) uiMainOriginTip->setActive(false);
    if (UIMenu* menu = uiMenu.get()) menu->InitUIMenu(e.reason, e.lv, e.modelIndex);
}

// ---- Level entry ----

void UIMain::gameingShow() {
    cameraStat(CameraView::Level);
    // A message from before the wall (a close call) is stale once the level goes on or restarts,
    // and would stand under the hint that shows again.
    msgBoxEffect::ClearUnder(uiGameingCenter.get());
    // The hint shows once the camera has arrived (gameingShow2): during the move the launcher
    // slides under it.
    show(uiMainOriginTip, false);
    showPart(rawBegin, false);
    showPart(rawFire, false);
}

void UIMain::gameingShow2() {
    if (hero && hero->nLv == 0) showPart(rawFire, true);
    if (clickBeginText) clickBeginText->setText(Language::GetLang(1115));
    if (!backMouseDown) show(uiMainOriginTip, true);
    if (hero) hero->inGameingRealy = true;
    show(uiGameing, true);
    OnShowSkillData(1);
    const MVVoxModel* vox = levelController();
    // With a skill to introduce, the menu slides in when its guide panel closes.
    if (!(vox && vox->isRelife)) nNowLuckLevel = OnCheckSkillLuck();
    if (nNowLuckLevel == 0) skillMeunStat = 1;
}

void UIMain::gameingDisable() {
    if (uiGameing && uiGameing->activeSelf()) uiGameing->setActive(false);
}

// ---- Time ----

void UIMain::updateHaveTime() {
    if (eng::Animator* a = uiTextHaveTime.get()) {
        eng::GameObject* go = a->gameObject();
        // The object is switched off and on before the parameter is set, so "recover" reaches an
        // animator that is active again.
        go->setActive(false);
        go->setActive(true);
        a->SetInteger("recover", 1);
    }
}

void UIMain::gameingUpdate() {
    const double now = eng::Time::now;
    if (now < gameingtimeout) return;
    gameingtimeout = now + 0.05;
    const MVVoxModel* vox = levelController();
    const float r = vox ? vox->haveTime : 0.0f;
    nowhavetime = r;
    // Whole seconds left, rounded up: 00:00 shows when the time is out, not a second before.
    // The last ten pulse once each as they show.
    const int secs = std::max(0, static_cast<int>(std::ceil(r)));
    if (r > 0.0f && secs <= 10) {
        const int d = secs % 10;
        if (d != havetime) {
            havetime = d;
            if (eng::Animator* a = uiTextHaveTime.get()) a->SetInteger("click", 1);
        }
    }
    if (secs != lasthavetime) {
        lasthavetime = secs;
        if (haveTimeText) haveTimeText->setText(Language::GetLang(1103, {Fun::showMS(secs)}));
    }
    disableProg();
}

// ---- Progress ----

void UIMain::ShowProg() {
    const int m = hero ? hero->mLv : 0;
    eng::GameObject* tpl = progTemplate.get();
    // Without a mission length or a template the existing pips are left as they are.
    if (m <= 0 || !tpl) return;
    const float w = 700.0f / static_cast<float>(m) - 5.0f * static_cast<float>(m - 1);
    eng::Transform* parent = tpl->transform.parent();
    // Pips are kept between missions and the list only grows; clones are made just for the
    // shortfall.
    while (static_cast<int>(progList.size()) < m) {
        eng::GameObject* c = eng::ui::Prefab::clone(tpl, parent);
        if (!c) return;
        c->name = "prog" + std::to_string(progList.size());
        c->transform.localPosition = glm::vec3(0.0f);
        c->transform.localRotation = glm::quat(1, 0, 0, 0);
        c->transform.localScale = glm::vec3(1.0f);
        UIProg* p = c->getComponent<UIProg>();
        if (!p) p = c->addComponent<UIProg>();
        progList.emplace_back(p);
    }
    for (int i = 0; i < static_cast<int>(progList.size()); ++i) {
        UIProg* p = progList[static_cast<size_t>(i)].get();
        // A pip that has been destroyed leaves an empty reference in the list, which is skipped.
        if (!p) continue;
        if (i < m) {
            // Each pip starts one width plus a gap of 5 after the previous one. With two pips the
            // width is 345 and the second starts at 350.
            const float x = w * static_cast<float>(i) + 5.0f * static_cast<float>(i);
            if (auto* rt = eng::ui::RectTransform::of(p->gameObject())) rt->setAnchoredPosition({x, 0.0f});
            p->InitSize(static_cast<int>(w));
            p->gameObject()->setActive(true);
        } else {
            // Pips beyond this mission's count are hidden, not destroyed, ready for a longer
            // mission.
            p->gameObject()->setActive(false);
        }
    }
}

// Passes the level's progress to the pip of the current model; it hides nothing. The range test
// covers a model index for which no pip has been laid out.
void UIMain::disableProg() {
    if (!hero || progLv < 0 || progLv >= static_cast<int>(progList.size())) return;
    const MVVoxModel* vox = levelController();
    proghave = vox ? vox->prog : 0;
    if (UIProg* p = progList[static_cast<size_t>(progLv)].get()) p->SetProg(proghave);
}

// ---- Score and grade ----

void UIMain::scoreUpdate() {
    const double now = eng::Time::now;
    eng::Transform* st = scoreText ? &scoreText->transform() : nullptr;
    // The pulse has two stages: 1 grows the text from scale 2 to 3, 2 shrinks it back, and 0 is
    // rest. At scoreshowSpd 10 each stage lasts 0.1 seconds.
    if (scorestat == 1 || scorestat == 2) {
        const float k = static_cast<float>(now - scoretimeout) * scoreshowSpd;
        const glm::vec3 from = scorestat == 1 ? scoreMin : scoreMax, to = scorestat == 1 ? scoreMax : scoreMin;
        if (st) st->localScale = glm::mix(from, to, std::clamp(k, 0.0f, 1.0f));
        // The clamp above has already applied the stage's final scale, so the next stage starts
        // without a jump.
        if (k > 1.0f) {
            scorestat = scorestat == 1 ? 2 : 0;
            scoretimeout = now;
        }
    }
    // A change during a pulse starts it over from the first stage.
    if (scoreLast != scoreNow) {
        scorestat = 1;
        scoretimeout = now;
        scoreLast = scoreNow;
        if (scoreText) scoreText->setText(std::to_string(scoreNow));
        UpdatePingJi(scoreNow);
    }
}

// Turns the score into a grade letter and acts only when the letter changes. Grade "d" is set at
// once without the effect; other letters start the effect and swap the picture a moment later.
void UIMain::UpdatePingJi(int score) {
    if (!hero) return;
    const std::string letter = hero->GetSrocePingJi(hero->userData.lv, score);
    if (letter == sOldScoreStr) return;
    sOldScoreStr = letter;
    if (letter == "d") {
        OnChangeImage(letter);
        return;
    }
    show(pingfengEffect, true);
    startSequence(pingJiSequence(letter));
}

eng::Seq UIMain::pingJiSequence(std::string letter) {
    // The letter is taken by value because the sequence outlives the call that started it; a
    // reference to the caller's string would dangle after this wait. The picture changes 0.2
    // seconds into the effect, and the effect is hidden at 1.2 seconds.
    co_await eng::WaitSeconds(0.2);
    OnChangeImage(letter);
    co_await eng::WaitSeconds(1.0);
    show(pingfengEffect, false);
}

void UIMain::OnChangeImage(const std::string& letter) {
    eng::ui::Image* img = mPingJi.get();
    if (!img) return;
    // The caption is written only when the hidden picture appears. onLevelBegun hides it, so each
    // level start refreshes the caption, while later grades change just the sprite.
    if (!img->gameObject()->activeSelf()) {
        if (eng::GameObject* cap = eng::ui::findPart(img->gameObject(), "caption"))
            if (auto* t = cap->getComponent<eng::ui::Text>()) t->setText(Language::GetLang(2616));
        img->gameObject()->setActive(true);
    }
    img->setSprite("images/comm/" + letter);
}

// ---- Skills ----

void UIMain::OnShowSkillData(int type) {
    if (!hero && gameRoot::inst) hero = gameRoot::inst->HeroPlayer.get();
    const ConfigTables* t = hero ? hero->tbl() : nullptr;
    eng::GameObject* list = tfSkillList.get();
    if (!t || !list) return;
    for (const auto& [id, row] : t->stroeXMLDict) {
        const std::string name = std::to_string(id);
        eng::Transform* found = list->transform.find(name);
        eng::GameObject* btn = found ? found->gameObject() : nullptr;
        if (!btn) {
            if (!tfCloneSkill) continue;
            btn = eng::ui::Prefab::clone(tfCloneSkill.get(), &list->transform);
            if (!btn) continue;
            btn->transform.localPosition = glm::vec3(0.0f);
            btn->transform.localScale = glm::vec3(1.0f);
            btn->transform.localRotation = glm::quat(1, 0, 0, 0);
            btn->setActive(true);
            btn->name = name;
        }
        szSkillTransform[id] = eng::Ref<eng::GameObject>(btn);
        OneSkillCon* con = btn->getComponent<OneSkillCon>();
        if (!con) con = btn->addComponent<OneSkillCon>();
        if (hero->skillOffered(row)) {
            btn->setActive(true);
            con->OnShowData(hero.get(), row, type);
        } else {
            btn->setActive(false);
        }
    }
    // Shown buttons stack down the menu in table order, far enough apart that the price under
    // a button with no charges left clears the next one.
    constexpr float kSkillStep = 180.0f;
    int shownCount = 0;
    for (const auto& [id, row] : t->stroeXMLDict) {
        eng::GameObject* btn = GetOneSkillTransform(id);
        if (!btn || !btn->activeSelf()) continue;
        btn->transform.localPosition = glm::vec3(0.0f, -kSkillStep * static_cast<float>(shownCount++), 0.0f);
    }
}

eng::GameObject* UIMain::GetOneSkillTransform(int id) const {
    auto it = szSkillTransform.find(id);
    return it == szSkillTransform.end() ? nullptr : it->second.get();
}

// Opens the guide for a skill that unlocks at exactly the current mission and returns its id, or 0
// when there is nothing to introduce. gameingShow2 holds the menu back while the result is not 0.
int UIMain::OnCheckSkillLuck() {
    if (!hero) return 0;
    const ConfigTables* t = hero->tbl();
    if (!t || hero->userData.mission != hero->userData.nowLv) return 0;
    const int M = hero->userData.mission;
    int id = 0;
    for (const auto& [key, row] : t->stroeXMLDict)
        if (row.nUnlocklv == M) {
            id = row.id;
            break;
        }
    if (id == 0) return 0;
    // A guide that has been counted once is not opened again.
    if (const int* shown = hero->userData.szOpenSkillGuide.tryGet(id); shown && *shown > 0) return 0;
    UIGuide* guide = uiGuide.get();
    if (!guide) return 0;
    guide->OnShowData(hero.get(), id);
    // Counted only after the guide has been opened; when the guide part is absent, the early
    // return leaves the skill unmarked.
    hero->userData.szOpenSkillGuide[id] += 1;
    return id;
}

void UIMain::OnCheckLuckEffect() {
    if (nNowLuckLevel != 0)
        if (eng::GameObject* b = GetOneSkillTransform(nNowLuckLevel))
            if (auto* con = b->getComponent<OneSkillCon>()) con->OnPlayEffect();
    // Cleared even when no button was found, so the effect is tried once per introduction.
    nNowLuckLevel = 0;
}

void UIMain::skillMeunUpdate() {
    if (skillMeunStat == -1) return;
    eng::GameObject* menu = uiMainSkill.get();
    toPosSkillLeft = skillMeunStat == 1 ? showSkillPos : hideSkillPos;
    if (!menu) {
        skillMeunStat = -1;
        return;
    }
    if (skillMeunStat == 0)
        if (UIGuide* guide = uiGuide.ifBuilt(); guide && guide->shown()) guide->onClose();
    const glm::vec3 cur = menu->transform.localPosition;
    const glm::vec3 next = glm::mix(cur, toPosSkillLeft, std::min(1.0f, eng::Time::deltaTime * 5.0f));
    toolsSkillDis = glm::distance(cur, next);
    if (toolsSkillDis >= 0.1f) {
        nowPosSkillLeft = next;
        menu->transform.localPosition = next;
        return;
    }
    if (skillMeunStat == 1) OnCheckLuckEffect();
    nowPosSkillLeft = toPosSkillLeft;
    menu->transform.localPosition = toPosSkillLeft;
    skillMeunStat = -1;
}

// ---- Hold to fire ----

void UIMain::onGameMouseDown() {
    backMouseDown = true;
    backMouseDownTime = eng::Time::now;
    backMouseDownNo += 1;
    if (MVVoxModel* vox = levelController()) vox->fireDown();
    CAnalytics::analyticFristAction(hero.get(), "HoldToFire");
    // The hint goes with the first press and returns at the next level entry.
    show(uiMainOriginTip, false);
}

// Also called when the pointer leaves the fire area. With no level to handle the release, the
// player's bullet count is cleared here, unless skillShooted is set.
void UIMain::onGameMouseUp() {
    backMouseDown = false;
    if (MVVoxModel* vox = levelController()) {
        vox->fireUp();  // it keeps the hit count inside the rapid-fire window
    } else if (hero && !hero->skillShooted) {
        hero->ClearBulletCount();
    }
}

// ---- Back to the lobby ----

bool UIMain::canLeaveLevel() const {
    const MVVoxModel* vox = levelController();
    if ((hero && hero->boomed) || (vox && vox->boomed())) return false;
    if (vox && vox->finished == LevelState::Ended) return false;
    if (hero) {
        const CGame* travel = hero->launcherTravel();
        if (travel && travel->movestat > 0) return false;
    }
    return true;
}

// The back button asks first: leaving loses what was built of this level.
void UIMain::onMainReturn() {
    if (!canLeaveLevel()) return;
    eng::Ref<UIMain> self(this);
    askInLevel(Language::GetLang(3104), Language::GetLang(3105), Language::GetLang(3106), [self] {
        if (UIMain* ui = self.get()) ui->leaveLevel();
    }, Language::GetLang(3107));
}

void UIMain::leaveLevel() {
    if (!canLeaveLevel()) return;
    if (MVVoxModel* vox = levelController()) vox->returnToMain(LevelEndReason::Back);
    MainUIOpen();
    CAnalytics::analyticFristAction(hero.get(), "Firstback");
}

void UIMain::askInLevel(const std::string& title, const std::string& message, const std::string& ok,
                        std::function<void()> onOk, const std::string& no) {
    UIYesNo* yn = uiYesno.get();
    if (!yn) return;
    // The question stops the level: the finger is let go, the clock, the rings and the bullets
    // wait until the answer.
    onGameMouseUp();
    MVVoxModel* vox = levelController();
    const bool stopped = vox && vox->finished == LevelState::Running && !vox->timebestoped;
    if (stopped) vox->stopTime();
    eng::Ref<MVVoxModel> level(vox);
    auto resume = [level, stopped] {
        if (MVVoxModel* v = level.get(); v && stopped) v->continueTime();
    };
    yn->OnShowMsg(
        title, message, ok,
        [resume, onOk](const std::any&) {
            resume();
            if (onOk) onOk();
            return std::string();
        },
        no, [resume](const std::any&) { resume(); });
}

// The player left the game (another app, the home key, a call): a running level waits for them
// instead of turning its walls on a screen nobody watches.
void UIMain::pauseForAbsence() {
    MVVoxModel* vox = levelController();
    if (!vox || vox->justShow || vox->finished != LevelState::Running || vox->timebestoped) return;
    if (UIYesNo* yn = uiYesno.ifBuilt(); yn && yn->gameObject()->activeSelf()) return;
    askInLevel(Language::GetLang(3131), Language::GetLang(3133), Language::GetLang(3107), nullptr, std::string());
}

void UIMain::onArPlay() {
    MVVoxModel* vox = levelController();
    if (!vox || vox->justShow) return;
    // The AR button toggles: a second tap leaves the AR view as its own back arrow does.
    if (UIVrMain* vr = uiVrMain.get(); vr && vr->gameObject()->activeSelf()) {
        vr->onReturn();
        return;
    }
    vox->arPlay();
    if (UIVrMain* vr = uiVrMain.get()) vr->InitVrUI(hero.get());
}

// Shows the prompt line only while neither big picture is visible, and makes the hand follow it.
void UIMain::hintUpdate() {
    eng::ui::Text* line = clickBeginText.get();
    if (!line) return;
    // The whole hierarchy counts here: a picture switched on under a hidden parent is not on
    // screen and must not suppress the line.
    const bool picture = (rawBegin && rawBegin->gameObject()->activeInHierarchy()) ||
                         (rawFire && rawFire->gameObject()->activeInHierarchy());
    eng::Transform* tip = line->transform().parent();
    eng::GameObject* hand = tip ? eng::ui::findPart(tip->gameObject(), "hand") : nullptr;
    // Compares the line's own flag, which stays correct while its parent is hidden, and so touches
    // the objects only on a change.
    if (line->gameObject()->activeSelf() == !picture) return;
    line->gameObject()->setActive(!picture);
    if (hand) hand->setActive(!picture);
}
