// The course of missions and levels: starting them, recording their end, progress and unlocks,
// and the launcher platforms they stand on.
// Currencies and counters are NetLivingEconomy.cpp's.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/ConfigTables.h"
#include "game/data/Language.h"
#include "game/fx/CPlayerSound.h"
#include "game/fx/TemplateList.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/CGame.h"
#include "game/shell/CPlatform.h"
#include "game/shell/LevelPool.h"
#include "game/shell/LevelStage.h"
#include "game/data/Counter.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
// An unset hook counts as no level, so callers can ask before a level controller has registered.
bool haveLevel() { return LevelStage::present && LevelStage::present(); }
void act(const std::function<void()>& f) {
    if (f) f();
}

// Both maps are replaced whole, so results of an earlier run cannot mix with this one, and lv then
// starts from zero in each.
void startRunMaps(UserDataCom& com, int lv) {
    com.dictScoreNow = {};
    com.dictTimeNow = {};
    com.dictScoreNow[lv] = 0;
    com.dictTimeNow[lv] = 0;
}
}  // namespace

CGame* NetLiving::launcherTravel() const { return playerRoot ? playerRoot->getComponent<CGame>() : nullptr; }

// Each component is added only when it is missing, so a repeated call neither doubles nor
// re-initialises them. The platforms are rebuilt every time, down to a single one at the start
// position.
void NetLiving::initPlayerParts() {
    if (!playerRoot) return;
    if (!playerRoot->getComponent<CGame>()) playerRoot->addComponent<CGame>()->InitGame(this);
    if (!playerRoot->getComponent<CPlayerSound>()) playerRoot->addComponent<CPlayerSound>()->InitUserSound(
            [hero = eng::Ref<NetLiving>(this)] { return hero ? hero->userData.setupSound : 0; });
    clearPingtai();
    loadPingtaiOne(0.0f, 0, true);
}

// The index is checked against taiziList, not the mission's level count, because loadPingtaiOne
// adds nothing when no platform could be made.
void NetLiving::placeLevelController(int platformIndex) {
    if (!haveLevel() || platformIndex < 0 || platformIndex >= static_cast<int>(taiziList.size())) return;
    eng::GameObject* p = taiziList[static_cast<size_t>(platformIndex)].get();
    if (!p) return;
    LevelStage::standOn(p);
}

// ---- Starting ----

bool NetLiving::NewMissionBegin(int begintype, int mission) {
    beginType = begintype;
    boomed = false;

    const ConfigTables* t = tbl();
    if (!t) return false;
    // Zero or less asks for the current mission, and nothing beyond nowLv can be started. With
    // nowLv at 7, a request for 0 or for 9 gives 7, while 3 stays 3.
    if (mission <= 0) mission = userData.nowLv;
    if (mission > globalData::MaxLevel && !t->missionXMLDict.contains(mission)) mission = globalData::MaxLevel;
    if (mission > userData.nowLv) mission = userData.nowLv;
    const MissionlXML* row = t->missionXMLDict.tryGet(mission);
    if (!row || row->levelinfo.empty()) {
        // Nothing to play: stay in the lobby rather than index a level that is not there.
        eng::Log::error("NewMissionBegin: mission " + std::to_string(mission) + " has no levels");
        return false;
    }

    // The old platforms go back to the pool first, since loadPingtai appends and taiziList is
    // indexed by the level's place in the mission. This happens only after the row has passed its
    // checks, so a refused start leaves the platforms standing.
    clearPingtai();
    loadPingtai(*row);

    userData.mission = mission;
    userData.dead = 0;
    userCom.dictScoreNow = {};
    userCom.dictTimeNow = {};
    reliveNum = globalData::reliveMax;
    act(LevelStage::play);
    // Relies on loadPingtai having set nLv to 0 and on userData.mission being stored above,
    // because MissionNext2 looks the row up again from that number.
    MissionNext();
    return true;
}

// Begins the level at nLv, which NewMissionEnd has already advanced after a win. The first level
// resets the launcher and begins at once. Later ones wait for the launcher's arrival, or begin
// directly when there is no launcher or no platform to travel to.
void NetLiving::MissionNext() {
    CGame* travel = launcherTravel();
    if (nLv > 0) {
        // The launcher travels to platform nLv and begins its level on arrival.
        eng::GameObject* to = nLv < static_cast<int>(taiziList.size()) ? taiziList[static_cast<size_t>(nLv)].get() : nullptr;
        if (travel && to)
            travel->move(to);
        else
            MissionNext2();
        return;
    }
    if (travel) travel->resetPos();
    MissionNext2();
    clearNowScore();
    GameEvents::keyProgress.emit();
}

// Begins the level at nLv of the current mission. A bad index or a level absent from the table is
// logged and leaves InGameing and the level hooks untouched.
void NetLiving::MissionNext2() {
    const ConfigTables* t = tbl();
    const MissionlXML* mission = t ? t->missionXMLDict.tryGet(userData.mission) : nullptr;
    if (!mission || nLv < 0 || nLv >= static_cast<int>(mission->levelinfo.size())) {
        eng::Log::error("MissionNext2: mission " + std::to_string(userData.mission) + " has no level " +
                        std::to_string(nLv));
        return;
    }
    placeLevelController(nLv);
    const int lv = mission->levelinfo[static_cast<size_t>(nLv)].idx;
    const levelXML* row = t->levelXMLDict.tryGet(lv);
    if (!row) {
        eng::Log::error("MissionNext2: level " + std::to_string(lv) + " is not in the level table");
        return;
    }
    userData.lv = lv;
    userData.scoreNow = 0;
    // Only this level's entries are zeroed. Those of the mission's earlier levels have to survive
    // until lvUp copies them into the saved records.
    userCom.dictScoreNow[lv] = 0;
    userCom.dictTimeNow[lv] = 0;
    reliveNum = globalData::reliveMax;
    GameEvents::levelBegun.emit(LevelBegun{
        lv, nLv, userData.mission < globalData::hideGameLevel ? Language::GetLang(1114, {userData.mission}) : row->name});
    InGameing = true;
    // Fallback start time for NewMissionEnd, used when the level controller reports none of its
    // own.
    levelBeginTime = eng::Time::now;
    // A mission's first model (a start or Play again) waits for a press of its own; a finger
    // held from the model before keeps firing at the next.
    if (LevelStage::begin) LevelStage::begin(nLv == 0, beginType, lv, *row);
}

// Plays one level outside any mission. Setting mission to 0 is what later sends NewMissionEnd to
// updateHis, which records the result straight away. A level counts as unlocked when scoreDicts
// has an entry for it.
void NetLiving::MissionBegin(int begintype, int lv) {
    userData.mission = 0;
    boomed = false;
    const ConfigTables* t = tbl();
    if (!userData.scoreDicts.contains(lv)) {
        eng::Log::info("MissionBegin: level " + std::to_string(lv) + " is locked");
        return;
    }
    const levelXML* row = t ? t->levelXMLDict.tryGet(lv) : nullptr;
    if (!row) {
        eng::Log::error("MissionBegin: level " + std::to_string(lv) + " is not in the level table");
        return;
    }
    beginType = begintype;
    nLv = 0;
    mLv = 1;
    userData.lv = lv;
    userData.dead = 0;
    userData.scoreNow = 0;
    startRunMaps(userCom, lv);
    reliveNum = globalData::reliveMax;
    if (CGame* travel = launcherTravel()) travel->resetPos();
    act(LevelStage::play);
    // Platforms left from before are reused as they stand; one is made only when the list is
    // empty, so that the controller has a platform 0 to stand on.
    if (taiziList.empty()) loadPingtaiOne(0.0f, 0, true);
    placeLevelController(0);
    GameEvents::levelBegun.emit(
        LevelBegun{lv, 0, lv < globalData::hideGameLevel ? Language::GetLang(1104, {row->showlevel}) : row->name});
    InGameing = true;
    levelBeginTime = eng::Time::now;
    if (LevelStage::begin) LevelStage::begin(true, begintype, lv, *row);
}

// ---- Ending ----

bool NetLiving::NewMissionEnd(int lv, LevelEndReason failed, int prog) {
    (void)prog;
    // The level controller's clock leaves out pauses and the time before a revive.
    const std::optional<double> began = LevelStage::beganAt ? LevelStage::beganAt() : std::nullopt;
    // The cast drops the fraction: a level begun at 62.5 and ended at 100.0 is recorded as 37
    // seconds.
    const int t = static_cast<int>(eng::Time::now - (began ? *began : levelBeginTime));
    bool result = false;
    bool missionUp = false;
    if (failed != LevelEndReason::Won) {
        // Going home is not counted as a death, and neither is a failure where lv differs from
        // nowLv.
        if (failed != LevelEndReason::Home && lv == userData.nowLv) Counter::addTo(userData.deadcount, 1);
    } else {
        GameEvents::scoreChanged.emit(userData.scoreNow);
        if (userData.mission <= 0) {
            updateHis(lv, t);
            result = true;
        } else {
            updateHisNew(lv, t);
            // In a mission of three levels the first two wins move nLv to 1 and 2 and return
            // false. The third makes it 3, so it is set back to 2, a valid index for MissionFinish
            // to report, and lvUp runs.
            nLv += 1;
            if (nLv >= mLv) {
                nLv = mLv - 1;
                lvUp(userData.mission);
                missionUp = true;
                result = true;
            }
        }
    }
    // Emitted after lvUp, which may just have added to islandList, so the event tells whether an
    // island is waiting.
    GameEvents::levelEnded.emit(LevelEnded{lv, failed, missionUp, missionUp && !userCom.islandList.empty()});
    // skillShoot does nothing while this flag is set, so it must be cleared for rapid fire to work
    // in the next level.
    skillShooted = false;
    ClearBulletCount();
    // Saving comes last so that the records, progress and death count changed above are included.
    if (gameRoot::inst) gameRoot::inst->saveData();
    return result;
}

void NetLiving::MissionFinish(int lv, LevelEndReason failed) { GameEvents::levelResult.emit(LevelResult{lv, failed, nLv}); }

void NetLiving::MissionContinue() {
    boomed = false;
    // Uses up one of the revives that each level start refills to reliveMax.
    reliveNum -= 1;
    GameEvents::scoreChanged.emit(userData.scoreNow);
    GameEvents::levelRevived.emit();
    act(LevelStage::resume);
}

// ---- Records ----

void NetLiving::updateHis(int lv, int t) {
    checkLock(lv);
    m_nNowGameTimeLong = t;
    LevelData& d = userData.scoreDicts[lv];
    // A usetime of 0 means no time is recorded yet, so the first result is always taken. After
    // that only a shorter one replaces it: 42 stays when 50 follows.
    if (d.usetime == 0 || t < d.usetime) d.usetime = t;
    if (userData.scoreNow > d.score) d.score = userData.scoreNow;
}

void NetLiving::updateHisNew(int lv, int t) {
    m_nNowGameTimeLong = t;
    // Held only for the current run. The saved best time is left alone until lvUp, after the
    // mission's last level.
    userCom.dictTimeNow[lv] = t;
}

// Turns a finished mission into progress. Only the mission at nowLv counts; replaying an earlier
// one returns here, with no unlocks and no change to the saved bests.
void NetLiving::lvUp(int mission) {
    if (mission != userData.nowLv) return;
    const ConfigTables* t = tbl();
    if (!t) return;
    if (const MissionlXML* row = t->missionXMLDict.tryGet(mission)) {
        for (const MissionLevelXMLInfo& info : row->levelinfo) {
            const int lv = info.idx;
            checkLock(lv);
            LevelData& d = userData.scoreDicts[lv];
            if (const int* s = userCom.dictScoreNow.tryGet(lv)) d.score = std::max(d.score, *s);
            if (lv < globalData::hideGameLevel) d.isnew = 1;
            if (const int* time = userCom.dictTimeNow.tryGet(lv))
                if (d.usetime == 0 || *time < d.usetime) d.usetime = *time;
            addNew(lv);
        }
    }
    // Passing a mission can also unlock levels outside it, listed under the mission's number.
    if (const std::vector<int>* unlocked = t->levelPassTrigger.tryGet(mission)) {
        for (int id : *unlocked) {
            checkLock(id);
            addNew(id);
        }
    }
    // Both calls take the number of the mission just passed, so they must come before nowLv is
    // raised.
    OnDefineSkillNum(userData.nowLv);
    CheckLuckSkin(2, userData.nowLv);

    userData.nowLv += 1;
    // After the last mission nowLv is pulled back to MaxLevel and passed is not set, so that
    // mission remains the current one.
    if (userData.nowLv > globalData::MaxLevel) {
        userData.nowLv = globalData::MaxLevel;
    } else {
        passed = true;
        // The profile's "level" follows the progress, so the studio sees where players stop.
        CAnalytics::WriteSingleAttrib("level", userData.nowLv);
    }

    if (userData.nowLv <= 12 && GetSrocePingJi(userData.nowLv, userData.scoreNow) == "s") Counter::addTo(userData.nMaxPingJiNum, 1);
    // Must follow the raise of nowLv, from which the island's id is worked out.
    islandPassShowIdx = userCom.LvUpcheckIsland();
}

// Gives the id of the first waiting island, or 0 when no introduction is due: past mission 4, with
// an island already placed, with none waiting, or once either introduction event is recorded.
int NetLiving::islandIntroDue() const {
    if (userData.nowLv > 4 || !userData.islandDict.empty() || userCom.islandList.empty()) return 0;
    const auto& done = userData.szFristActionEvent;
    for (const char* seen : {kIslandIntroShown, kIslandModelShown})
        if (std::find(done.begin(), done.end(), std::string(seen)) != done.end()) return 0;
    return userCom.islandList.front();
}

// Unlocks a level by creating its entry. An existing entry is left alone, so calling this again
// cannot wipe a best score or time.
void NetLiving::checkLock(int id) {
    if (userData.scoreDicts.contains(id)) return;
    LevelData d;
    d.locklevelbuy = 0;
    d.score = 0;
    d.isnew = 1;
    d.usetime = 0;
    userData.scoreDicts[id] = d;
}

void NetLiving::updateBuyLock(int id) {
    LevelData& d = userData.scoreDicts[id];
    // A level already reached keeps its best score and time; buying only marks it.
    d.locklevelbuy = 1;
    // Keeps a bought level out of dictNew, which initUserCom fills from entries whose isnew is 1.
    d.isnew = 0;
}

void NetLiving::favShow(int idx) {
    (void)idx;
    // Swaps whatever platforms stand for a single one; nLv and mLv keep their values.
    clearPingtai();
    loadPingtaiOne(0.0f, 0, false);
    if (CGame* travel = launcherTravel()) travel->resetPos();
}

// ---- Platforms ----

void NetLiving::loadPingtai(const MissionlXML& xml) {
    nLv = 0;
    mLv = static_cast<int>(xml.levelinfo.size());
    for (size_t i = 0; i < xml.levelinfo.size(); ++i) loadPingtaiOne(xml.levelinfo[i].fwd, static_cast<int>(i), true);
}

// The first platform has a fixed place and ignores both y and last. Each later one lies 40 units
// from the one before, in the direction y turns to: with y at 0, platform 1 is at (0, 0, 60).
glm::vec3 NetLiving::pingtaiPosition(float y, int no, const glm::vec3& last) {
    if (no == 0) return {0.0f, 0.0f, 20.0f};
    return last + 40.0f * (eng::eulerToQuat(glm::vec3(0.0f, y, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f));
}

void NetLiving::loadPingtaiOne(float y, int no, bool wenhao) {
    // The chain keeps its shape even where no platform could be made.
    lastatV3 = pingtaiPosition(y, no, lastatV3);
    eng::Transform* ground =
        gameRoot::inst && gameRoot::inst->gameGroundRoot ? &gameRoot::inst->gameGroundRoot->transform : nullptr;
    eng::GameObject* go = TemplateList::inst ? LevelPool::take(TemplateList::inst->taiziPerfab, ground) : nullptr;
    if (!go) return;
    go->transform.setLocalEulerAngles(glm::vec3(0.0f, y, 0.0f));
    go->transform.localPosition = lastatV3;
    if (CPlatform* p = go->getComponent<CPlatform>()) p->resetNodes(wenhao);
    taiziList.push_back(eng::Ref<eng::GameObject>(go));
}

void NetLiving::clearPingtai() {
    // The pool takes objects back by their prefab's GID; 0 stands in when the template is not
    // loaded.
    const int gid = TemplateList::inst && TemplateList::inst->taiziPerfab ? TemplateList::inst->taiziPerfab->GID : 0;
    for (auto& ref : taiziList)
        if (eng::GameObject* go = ref.get()) LevelPool::give(gid, go);
    taiziList.clear();
}
