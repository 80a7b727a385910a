/*
 * Holds one player's progress, settings and counters as public fields, which the JSON writer and
 * reader both reach through the eachField visitor. A fresh object is all zeros and nulls; the
 * reader fills in what the text holds, and updateData then migrates old layouts and repairs
 * values. A new player gets initData's values instead.
 */
#pragma once
// The player's saved record. Fields are in save order; eachField walks them in that order for
// the save file's reader and writer.
#include <string>
#include <vector>

#include "game/data/DateTime.h"
#include "game/data/Dict.h"
#include "game/data/IslandData.h"
#include "game/data/LevelData.h"
#include "game/data/Nullable.h"

struct ConfigTables;

using NText = Nullable<std::string>;
using NIntList = Nullable<std::vector<int>>;
using NTextList = Nullable<std::vector<std::string>>;
using NIntDict = Nullable<Dict<int, int>>;
using NLevelDict = Nullable<Dict<int, LevelData>>;
using NIslandDict = Nullable<Dict<int, IslandData>>;

class UserData {
public:
    // Everything starts as a record nobody initialised: 0, null, the minimum date.
    DateTime regTime;
    DateTime regtimeUTC;
    DateTime loginTime;
    DateTime logoutTime;
    int onlineSec = 0;
    int isNew = 0;
    int diamond = 0;
    // Null and empty are different states and both survive a save: null is written as null, an
    // empty text as a pair of quotes.
    NText accountId = NText::makeNull();
    NText ver = NText::makeNull();
    // The layout number that updateData raises step by step, so a record at 3 goes to 5 and then
    // 6. A save without it reads as 0 and takes the whole path; a new player starts at 6 and skips
    // it.
    int releaseno = 0;
    int newbie = 0;
    int guide = 0;
    int lastDay = 0;
    int lastislandDay = 0;
    int lastislandDiamond = 0;
    NIntList islandDiamondObjIdx = NIntList::makeNull();
    // Can still be null after updateData when releaseno is 5 or more, so check isNull before use.
    NIslandDict islandDict = NIslandDict::makeNull();
    NIntList islandBuy = NIntList::makeNull();
    NIntList islandGetModel = NIntList::makeNull();
    int lv = 0;
    int mission = 0;
    int dead = 0;
    int nowLv = 0;
    int scoreNow = 0;
    int setupSound = 0;
    int setupVibrate = 0;
    int setupQuality = 0;
    int autoQualityed = 0;
    // Zero means unset: updateData turns it into 0.02, so a scale of zero does not outlast a load.
    float arScale = 0.0f;
    int ADRewardNum = 0;
    int ADInterstitialNum = 0;
    // Bare scores by level id, moved into scoreDicts while releaseno is 0 or less: a score of 50
    // under id 3 becomes entry 3 with score 50 and isnew 1.
    NIntDict scoreDict = NIntDict::makeNull();
    NLevelDict scoreDicts = NLevelDict::makeNull();
    int fpsShow = 0;
    int nLookVideo = 0;
    DateTime nLastUserTime;
    NIntDict szSkillData = NIntDict::makeNull();
    NIntDict szOpenSkillGuide = NIntDict::makeNull();
    NIntList szLuckSkillList = NIntList::makeNull();
    int nUseSorce = 0;
    int nUserGears = 0;
    NTextList szFristActionEvent = NTextList::makeNull();
    int deadcount = 0;
    int logindaycount = 0;
    int logindaylink = 0;
    int nMaxPingJiNum = 0;
    NTextList szClickEnterLinkGame = NTextList::makeNull();
    int m_nPassNum = 0;
    NIntList szLuckSkin = NIntList::makeNull();
    NIntList szSkinHongDian = NIntList::makeNull();
    // A text, not a number: a JSON number here is refused by the reader, the field stays null and
    // updateData makes it "0".
    NText useVoxModel = NText::makeNull();
    NText trackName = NText::makeNull();
    int logindaysign = 0;
    int logindaysignad = 0;
    int logindaysigncount = 0;
    int m_nUseItemSum = 0;
    // Held to 0..3 on load, so 5 becomes 3 and -1 becomes 0.
    int keynum = 0;
    int keyscore = 0;
    NIntList keysHight = NIntList::makeNull();

    // A new player's values.
    void initData();
    // Migrations and load-time repairs, run once after every load, against the level table.
    void updateData(const ConfigTables* tables);
    // 1 high, anything else low.
    void setQuality(int open);
    // Called whenever the quality is put into effect; the game root shows the water of that
    // quality (a hook: the root stands above the record).
    static inline void (*qualityApplied)() = nullptr;

    // One visitor object takes every call, so it can carry state from field to field, as the
    // writer does for its commas. Fields are passed as mutable references for the reader; toJson
    // casts const away to get here, so a visitor that writes must not change them.
    template <class F>
    void eachField(F&& f) {
        // These names are the JSON member names in existing saves. After a rename the old member
        // is no longer found and the field keeps its declared default; the same happens to a newly
        // added field in an older save.
        f("regTime", regTime);
        f("regtimeUTC", regtimeUTC);
        f("loginTime", loginTime);
        f("logoutTime", logoutTime);
        f("onlineSec", onlineSec);
        f("isNew", isNew);
        f("diamond", diamond);
        f("accountId", accountId);
        f("ver", ver);
        f("releaseno", releaseno);
        f("newbie", newbie);
        f("guide", guide);
        f("lastDay", lastDay);
        f("lastislandDay", lastislandDay);
        f("lastislandDiamond", lastislandDiamond);
        f("islandDiamondObjIdx", islandDiamondObjIdx);
        f("islandDict", islandDict);
        f("islandBuy", islandBuy);
        f("islandGetModel", islandGetModel);
        f("lv", lv);
        f("mission", mission);
        f("dead", dead);
        f("nowLv", nowLv);
        f("scoreNow", scoreNow);
        f("setupSound", setupSound);
        f("setupVibrate", setupVibrate);
        f("setupQuality", setupQuality);
        f("autoQualityed", autoQualityed);
        f("arScale", arScale);
        f("ADRewardNum", ADRewardNum);
        f("ADInterstitialNum", ADInterstitialNum);
        f("scoreDict", scoreDict);
        f("scoreDicts", scoreDicts);
        f("fpsShow", fpsShow);
        f("nLookVideo", nLookVideo);
        f("nLastUserTime", nLastUserTime);
        f("szSkillData", szSkillData);
        f("szOpenSkillGuide", szOpenSkillGuide);
        f("szLuckSkillList", szLuckSkillList);
        f("nUseSorce", nUseSorce);
        f("nUserGears", nUserGears);
        f("szFristActionEvent", szFristActionEvent);
        f("deadcount", deadcount);
        f("logindaycount", logindaycount);
        f("logindaylink", logindaylink);
        f("nMaxPingJiNum", nMaxPingJiNum);
        f("szClickEnterLinkGame", szClickEnterLinkGame);
        f("m_nPassNum", m_nPassNum);
        f("szLuckSkin", szLuckSkin);
        f("szSkinHongDian", szSkinHongDian);
        f("useVoxModel", useVoxModel);
        f("trackName", trackName);
        f("logindaysign", logindaysign);
        f("logindaysignad", logindaysignad);
        f("logindaysigncount", logindaysigncount);
        f("m_nUseItemSum", m_nUseItemSum);
        f("keynum", keynum);
        f("keyscore", keyscore);
        f("keysHight", keysHight);
    }
};
