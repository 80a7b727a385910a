#include "game/data/UserData.h"

#include "game/data/globalData.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/IslandRecords.h"

namespace {
std::vector<int> allSectionsOpen() { return std::vector<int>(9, 1); }
}  // namespace

void UserData::initData() {
    regTime = Fun::Now();
    const int offset = DateTime::LocalOffsetSeconds(regTime);
    // Same kind as regTime: the UTC wall time, written with the local offset like every date.
    regtimeUTC = DateTime{regTime.ticks - offset * DateTime::TicksPerSecond, regTime.kind};
    loginTime = DateTime::MinValue();
    logoutTime = DateTime::MinValue();
    onlineSec = 0;
    isNew = 1;
    diamond = 100;
    accountId = "";
    ver = "0.1";
    releaseno = 6;
    newbie = 0;
    guide = -1;
    lastDay = Fun::TimeCycle(regTime, 86400);
    lastislandDay = 0;
    lastislandDiamond = 0;
    islandDiamondObjIdx = std::vector<int>{};
    islandDict = Dict<int, IslandData>{};
    islandBuy = allSectionsOpen();
    islandGetModel = std::vector<int>{};
    lv = 1;
    mission = 1;
    dead = 0;
    nowLv = 1;
    scoreNow = 0;
    setupSound = 1;
    setupVibrate = 1;
    setupQuality = 0;
    autoQualityed = 0;
    arScale = 0.02f;
    ADRewardNum = 0;
    ADInterstitialNum = 0;
    scoreDict.setNull();
    scoreDicts = Dict<int, LevelData>{};
    fpsShow = 0;
    nLookVideo = 0;
    nLastUserTime = DateTime::MinValue();
    szSkillData = Dict<int, int>{};
    szOpenSkillGuide = Dict<int, int>{};
    szLuckSkillList = std::vector<int>{};
    nUseSorce = 0;
    nUserGears = 1;
    szFristActionEvent = std::vector<std::string>{};
    deadcount = 0;
    logindaycount = 1;
    logindaylink = 1;
    nMaxPingJiNum = 0;
    szClickEnterLinkGame = std::vector<std::string>{};
    m_nPassNum = 0;
    szLuckSkin = std::vector<int>{};
    szSkinHongDian = std::vector<int>{};
    useVoxModel = "0";
    trackName = "";
    logindaysign = 0;
    logindaysignad = 0;
    logindaysigncount = 0;
    m_nUseItemSum = 0;
    keynum = 0;
    keyscore = 0;
    keysHight = std::vector<int>{};
}

void UserData::updateData(const ConfigTables* tables) {
    // 1. Containers and texts that older layouts did not have.
    if (scoreDict.isNull()) scoreDict = Dict<int, int>{};
    if (scoreDicts.isNull()) scoreDicts = Dict<int, LevelData>{};
    if (szSkillData.isNull()) szSkillData = Dict<int, int>{};
    if (szOpenSkillGuide.isNull()) szOpenSkillGuide = Dict<int, int>{};
    if (szLuckSkillList.isNull()) szLuckSkillList = std::vector<int>{};
    if (szClickEnterLinkGame.isNull()) szClickEnterLinkGame = std::vector<std::string>{};
    if (szSkinHongDian.isNull()) szSkinHongDian = std::vector<int>{};
    if (arScale == 0.0f) arScale = 0.02f;
    if (trackName.isNull()) trackName = "";
    if (useVoxModel.isNull()) useVoxModel = "0";
    if (szLuckSkin.isNull()) szLuckSkin = std::vector<int>{0};
    // The island indexes all nine sections; a record without them would break it.
    if (islandBuy.isNull()) islandBuy = allSectionsOpen();

    // 2. The oldest layout kept bare scores.
    if (releaseno <= 0) {
        for (auto& [id, score] : scoreDict) {
            LevelData d;
            d.score = score;
            d.isnew = 1;
            scoreDicts[id] = d;
            releaseno = 1;
        }
        scoreDict.clear();
    }
    // 3.
    if (releaseno < 2) {
        ADRewardNum = 0;
        ADInterstitialNum = 0;
        onlineSec = 0;
        logindaycount = 1;
        logindaylink = 1;
        releaseno = 2;
    }
    // 4. Skills owned before the unlock list existed count as unlocked.
    if (releaseno <= 2) {
        trackName = "";
        for (auto& [id, count] : szSkillData)
            if (std::find(szLuckSkillList.begin(), szLuckSkillList.end(), id) == szLuckSkillList.end())
                szLuckSkillList.push_back(id);
        releaseno = 3;
    }
    // 5. The island was redone: old placements are dropped, and levels shown in missions not
    // reached yet lose their "new" marker.
    if (releaseno <= 4) {
        releaseno = 5;
        islandDict = Dict<int, IslandData>{};
        islandBuy = allSectionsOpen();
        islandDiamondObjIdx = std::vector<int>{};
        if (tables) {
            for (auto& [id, d] : scoreDicts) {
                if (d.isnew != 1) continue;
                const levelXML* row = tables->levelXMLDict.tryGet(id);
                if (row && row->showlevel >= nowLv) d.isnew = 0;
            }
        }
    }
    // 6. Chests came with keys.
    if (releaseno < 6) {
        keynum = 0;
        keyscore = 0;
        releaseno = 6;
        keysHight = std::vector<int>{};
        islandGetModel = std::vector<int>{};
    }
    // 7. A damaged save cannot hold more than the three keys, nor negative key progress.
    if (keynum < 0) keynum = 0;
    if (keynum > 3) keynum = 3;
    if (keyscore < 0) keyscore = 0;
    // Videos left today count down from the daily number; the screens take one per video.
    nLookVideo = std::clamp(nLookVideo, 0, globalData::m_nDayLookVideo);
    // Progress outside 1..MaxLevel (a damaged or hand-edited save) would leave tap to start with
    // no mission to begin.
    nowLv = std::clamp(nowLv, 1, globalData::MaxLevel);
    // Placed models the island cannot show as saved (an unknown id, a key that is not its idx,
    // one model many times) are mended before anything reads them.
    if (tables && !islandDict.isNull())
        RepairIslandRecords(islandDict, [tables](int id) { return tables->islandXMLDict.contains(id); });
    // 8. An interrupted tutorial starts again from its trigger.
    guide = -1;
    // 9.
    if (eng::QualitySettings::GetQualityLevel() != setupQuality)
        setQuality(setupQuality);
    else if (qualityApplied)
        qualityApplied();
}

void UserData::setQuality(int open) {
    setupQuality = open;
    eng::QualitySettings::SetQualityLevel(open == 1 ? 1 : 0);
    if (qualityApplied) qualityApplied();
}
