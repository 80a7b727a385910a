// The course of missions and levels: starting them, recording their end, progress and unlocks,
// and the launcher platforms they stand on.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/ConfigTables.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
void startRunMaps(UserDataCom& com, int lv) {
    com.dictScoreNow = {};
    com.dictTimeNow = {};
    com.dictScoreNow[lv] = 0;
    com.dictTimeNow[lv] = 0;
}
}  // namespace

// ---- Starting ----

void NetLiving::NewMissionBegin(int begintype, int mission) {
    beginType = begintype;
    boomed = false;

    const ConfigTables* t = tbl();
    if (!t) return;
    if (mission <= 0) mission = userData.nowLv;
    if (mission > globalData::MaxLevel && !t->missionXMLDict.contains(mission)) mission = globalData::MaxLevel;
    if (mission > userData.nowLv) mission = userData.nowLv;
    const MissionlXML* row = t->missionXMLDict.tryGet(mission);
    if (!row || row->levelinfo.empty()) {
        // Nothing to play: stay in the lobby rather than index a level that is not there.
        eng::Log::error("NewMissionBegin: mission " + std::to_string(mission) + " has no levels");
        return;
    }

    clearPingtai();
    loadPingtai(*row);

    userData.mission = mission;
    userData.dead = 0;
    userCom.dictScoreNow = {};
    userCom.dictTimeNow = {};
    reliveNum = globalData::reliveMax;
    MissionNext();
}

void NetLiving::MissionNext() {
    if (nLv > 0) {
        // The launcher travels to platform nLv and begins its level on arrival.
        return;
    }
    MissionNext2();
    clearNowScore();
}

void NetLiving::MissionNext2() {
    const ConfigTables* t = tbl();
    const MissionlXML* mission = t ? t->missionXMLDict.tryGet(userData.mission) : nullptr;
    if (!mission || nLv < 0 || nLv >= static_cast<int>(mission->levelinfo.size())) {
        eng::Log::error("MissionNext2: mission " + std::to_string(userData.mission) + " has no level " +
                        std::to_string(nLv));
        return;
    }
    const int lv = mission->levelinfo[static_cast<size_t>(nLv)].idx;
    if (!t->levelXMLDict.contains(lv)) {
        eng::Log::error("MissionNext2: level " + std::to_string(lv) + " is not in the level table");
        return;
    }
    userData.lv = lv;
    userData.scoreNow = 0;
    userCom.dictScoreNow[lv] = 0;
    userCom.dictTimeNow[lv] = 0;
    reliveNum = globalData::reliveMax;
    InGameing = true;
    levelBeginTime = eng::Time::now;
}

void NetLiving::MissionBegin(int begintype, int lv) {
    userData.mission = 0;
    boomed = false;
    const ConfigTables* t = tbl();
    if (!userData.scoreDicts.contains(lv)) {
        eng::Log::info("MissionBegin: level " + std::to_string(lv) + " is locked");
        return;
    }
    if (!t || !t->levelXMLDict.contains(lv)) {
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
    InGameing = true;
    levelBeginTime = eng::Time::now;
}

// ---- Ending ----

bool NetLiving::NewMissionEnd(int lv, int failed, int prog) {
    (void)prog;
    const int t = static_cast<int>(eng::Time::now - levelBeginTime);
    bool result = false;
    if (failed != 0) {
        if (failed != 3 && lv == userData.nowLv) userData.deadcount += 1;
    } else if (userData.mission <= 0) {
        updateHis(lv, t);
        result = true;
    } else {
        updateHisNew(lv, t);
        nLv += 1;
        if (nLv >= mLv) {
            nLv = mLv - 1;
            lvUp(userData.mission);
            result = true;
        }
    }
    skillShooted = false;
    ClearBulletCount();
    if (gameRoot::inst) gameRoot::inst->saveData();
    return result;
}

void NetLiving::MissionFinish(int lv, int failed) {
    eng::Log::info("MissionFinish " + std::to_string(lv) + " " + std::to_string(failed));
}

void NetLiving::MissionContinue() {
    boomed = false;
    reliveNum -= 1;
}

// ---- Records ----

void NetLiving::updateHis(int lv, int t) {
    checkLock(lv);
    m_nNowGameTimeLong = t;
    LevelData& d = userData.scoreDicts[lv];
    if (d.usetime == 0 || t < d.usetime) d.usetime = t;
    if (userData.scoreNow > d.score) d.score = userData.scoreNow;
}

void NetLiving::updateHisNew(int lv, int t) {
    m_nNowGameTimeLong = t;
    userCom.dictTimeNow[lv] = t;
}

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
    if (const std::vector<int>* unlocked = t->levelPassTrigger.tryGet(mission)) {
        for (int id : *unlocked) {
            checkLock(id);
            addNew(id);
        }
    }
    OnDefineSkillNum(userData.nowLv);
    CheckLuckSkin(2, userData.nowLv);

    userData.nowLv += 1;
    if (userData.nowLv > globalData::MaxLevel)
        userData.nowLv = globalData::MaxLevel;
    else
        passed = true;

    if (userData.nowLv <= 12 && GetSrocePingJi(userData.nowLv, userData.scoreNow) == "s") userData.nMaxPingJiNum += 1;
    islandPassShowIdx = userCom.LvUpcheckIsland();
}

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
    d.isnew = 0;
}

void NetLiving::favShow(int idx) {
    (void)idx;
    clearPingtai();
    loadPingtaiOne(0.0f, 0, false);
}

// ---- Platforms ----

glm::vec3 NetLiving::pingtaiPosition(float y, int no, const glm::vec3& last) {
    if (no == 0) return {0.0f, 0.0f, 20.0f};
    return last + 40.0f * (eng::eulerToQuat(glm::vec3(0.0f, y, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f));
}

void NetLiving::loadPingtai(const MissionlXML& xml) {
    nLv = 0;
    mLv = static_cast<int>(xml.levelinfo.size());
    for (size_t i = 0; i < xml.levelinfo.size(); ++i) loadPingtaiOne(xml.levelinfo[i].fwd, static_cast<int>(i), true);
}

void NetLiving::loadPingtaiOne(float y, int no, bool wenhao) {
    (void)wenhao;
    lastatV3 = pingtaiPosition(y, no, lastatV3);
}

void NetLiving::clearPingtai() { taiziList.clear(); }
