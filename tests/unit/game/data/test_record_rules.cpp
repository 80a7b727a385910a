// Migrations and repairs after a load, the daily login check, the companion's island list and
// the automatic quality switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/data/ConfigTables.h"
#include "game/data/UserDataJson.h"
#include "game/shell/NetLiving.h"
#include "tests/unit/game/data/DataTestUtil.h"

namespace {

// Levels 1..3 shown in missions 1..3; islands 1 and 2 by progress, 9 only as a prize.
ConfigTables smallTables() {
    ConfigTables t;
    EXPECT_TRUE(t.readLevelXMLDict(R"(<root>
        <l id="1" type="1" scale="1" npc="1" longtime="60" cubesum="1" maxscore="1" itemunlock="0" locklevel="0" showid="1"/>
        <l id="2" type="1" scale="1" npc="1" longtime="60" cubesum="1" maxscore="1" itemunlock="0" locklevel="0" showid="2"/>
        <l id="3" type="2" scale="1" npc="1" longtime="60" cubesum="1" maxscore="1" itemunlock="0" locklevel="0" showid="3"/>
        <l id="5" type="1" scale="1" npc="1" longtime="60" cubesum="1" maxscore="1" itemunlock="0" locklevel="0" showid="3"/>
        <l id="6" type="1" scale="1" npc="1" longtime="60" cubesum="1" maxscore="1" itemunlock="0" locklevel="1" showid="4"/>
        </root>)"));
    // Level 6 is locked and follows level 5 in mission 1.
    EXPECT_TRUE(t.readmissionXMLDict(R"(<root>
        <m id="1" itemunlock="0"><lv levelid="1" forward="0"/><lv levelid="5" forward="0"/></m>
        <m id="2" itemunlock="0"><lv levelid="2" forward="0"/></m>
        <m id="3" itemunlock="0"><lv levelid="3" forward="0"/></m></root>)"));
    EXPECT_TRUE(t.readislandXMLDict(R"(<root>
        <i id="1" type="0" size_x="1" size_z="1" d="1"/>
        <i id="2" type="0" size_x="1" size_z="1" d="1"/>
        <i id="9" type="1" size_x="1" size_z="1" d="1"/>
        <i id="3" type="0" size_x="1" size_z="1" d="1"/></root>)"));
    EXPECT_TRUE(t.readSkinXMLDict(R"(<root><s id="11" lucktype="4" lucknum="2" scale="1"/></root>)"));
    return t;
}

UserData parse(const std::string& json) {
    UserData u;
    EXPECT_TRUE(UserDataJson::fromJson(json, u)) << json;
    return u;
}

TEST(Migrations, FromLayoutZero) {
    const ConfigTables t = smallTables();
    // The oldest layout: bare scores, no containers, counters from before.
    UserData u = parse(R"({"releaseno":0,"scoreDict":{"2":700,"1":300},"ADRewardNum":9,"onlineSec":500,)"
                       R"("logindaycount":30,"logindaylink":4,"trackName":"tr","szSkillData":{"3":1},"nowLv":2,)"
                       R"("keynum":2,"guide":3,"islandDict":{"1":{"idx":1}}})");
    u.updateData(&t);
    EXPECT_EQ(u.releaseno, 6);
    EXPECT_TRUE(u.scoreDict.empty());
    ASSERT_EQ(u.scoreDicts.keys(), (std::vector<int>{2, 1}));
    EXPECT_EQ(u.scoreDicts.at(2).score, 700);
    // Level 2 stands in mission 2, not below the reached mission 2: its marker goes.
    EXPECT_EQ(u.scoreDicts.at(2).isnew, 0);
    EXPECT_EQ(u.scoreDicts.at(1).isnew, 1);
    EXPECT_EQ(u.ADRewardNum, 0);
    EXPECT_EQ(u.onlineSec, 0);
    EXPECT_EQ(u.logindaycount, 1);
    EXPECT_EQ(u.logindaylink, 1);
    EXPECT_EQ(u.trackName, "");
    EXPECT_EQ(static_cast<std::vector<int>>(u.szLuckSkillList), (std::vector<int>{3}));
    EXPECT_TRUE(u.islandDict.empty());
    EXPECT_EQ(static_cast<std::vector<int>>(u.islandBuy), std::vector<int>(9, 1));
    EXPECT_EQ(u.keynum, 0);
    EXPECT_EQ(u.guide, -1);
    EXPECT_FLOAT_EQ(u.arScale, 0.02f);
    EXPECT_EQ(u.useVoxModel, "0");
    EXPECT_EQ(static_cast<std::vector<int>>(u.szLuckSkin), (std::vector<int>{0}));

    // Layout 0 with no scores passes through every step as well.
    UserData empty = parse(R"({"releaseno":0,"scoreDict":{}})");
    empty.updateData(&t);
    EXPECT_EQ(empty.releaseno, 6);
    EXPECT_EQ(empty.logindaycount, 1);
    EXPECT_EQ(empty.logindaylink, 1);
    EXPECT_TRUE(empty.islandDict.empty() && !empty.islandDict.isNull());
    EXPECT_TRUE(empty.islandDiamondObjIdx.empty() && !empty.islandDiamondObjIdx.isNull());
}

TEST(Migrations, FromLayoutsThreeToFive) {
    const ConfigTables t = smallTables();
    const std::string body = R"("trackName":"tr","szLuckSkillList":[1],"szSkillData":{"1":2,"4":1},"ADRewardNum":9,)"
                             R"("logindaycount":30,"keynum":2,"keyscore":50,"keysHight":[3],"islandGetModel":[9],)"
                             R"("islandDict":{"1":{"idx":1,"pos_x":4}},"islandBuy":[1,0,0,0,0,0,0,0,0],)"
                             R"("islandDiamondObjIdx":[1],"lastislandDiamond":8})";
    for (int release : {3, 4, 5}) {
        SCOPED_TRACE(release);
        UserData u = parse("{\"releaseno\":" + std::to_string(release) + "," + body);
        u.updateData(&t);
        EXPECT_EQ(u.releaseno, 6);
        // Kept by all three.
        EXPECT_EQ(u.trackName, "tr");
        EXPECT_EQ(static_cast<std::vector<int>>(u.szLuckSkillList), (std::vector<int>{1}));
        EXPECT_EQ(u.ADRewardNum, 9);
        EXPECT_EQ(u.logindaycount, 30);
        EXPECT_EQ(u.lastislandDiamond, 8);
        // Keys go for all three.
        EXPECT_EQ(u.keynum, 0);
        EXPECT_EQ(u.keyscore, 0);
        EXPECT_TRUE(u.keysHight.empty());
        EXPECT_TRUE(u.islandGetModel.empty());
        // The island goes below layout 5 only.
        EXPECT_EQ(u.islandDict.size(), release == 5 ? 1u : 0u);
        EXPECT_EQ(u.islandBuy[1], release == 5 ? 0 : 1);
        EXPECT_EQ(u.islandDiamondObjIdx.size(), release == 5 ? 1u : 0u);
    }
}

TEST(Migrations, CurrentLayoutOnlyRepairs) {
    UserData u = parse(R"({"releaseno":6,"keynum":-3,"keyscore":40,"guide":3,"setupQuality":1,"keysHight":[2]})");
    eng::QualitySettings::SetQualityLevel(0);
    u.updateData(nullptr);
    EXPECT_EQ(u.keynum, 0);
    EXPECT_EQ(u.keyscore, 40);
    EXPECT_EQ(u.guide, -1);
    EXPECT_EQ(static_cast<std::vector<int>>(u.keysHight), (std::vector<int>{2}));
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(static_cast<std::vector<int>>(u.islandBuy), std::vector<int>(9, 1));
    u.setQuality(0);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
}

TEST(Migrations, ProgressOutsideTheMissionsIsBroughtBack) {
    for (const auto& [saved, repaired] : std::vector<std::pair<int, int>>{{0, 1}, {-7, 1}, {1, 1}, {57, 57}, {99, 99}, {250, 99}}) {
        UserData u = parse(R"({"releaseno":6,"nowLv":)" + std::to_string(saved) + "}");
        u.updateData(nullptr);
        EXPECT_EQ(u.nowLv, repaired) << saved;
    }
}

class PlayerStart : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::fixZone();
        eng::Time::reset();
        eng::Log::clear();
    }
    void TearDown() override { Fun::SetClockOverride(std::nullopt); }
    ConfigTables tables = smallTables();
};

TEST_F(PlayerStart, BrokenTextIsRepairedAndNewFlagCleared) {
    Fun::SetClockOverride(datatest::at(2024, 5, 1, 9));
    NetLiving p;
    p.loadRecord("{\"diamond\":", &tables);
    EXPECT_TRUE(eng::Log::contains("InitNetLinging for repair"));
    EXPECT_EQ(p.userData.diamond, 100);
    EXPECT_EQ(p.userData.nowLv, 1);
    EXPECT_EQ(p.userData.isNew, 0);
    EXPECT_EQ(p.userData.loginTime, datatest::at(2024, 5, 1, 9));
    // A fresh record already holds today.
    EXPECT_FALSE(p.passDay);
    EXPECT_EQ(p.userData.logindaycount, 1);
}

TEST_F(PlayerStart, DailyLoginOverDays) {
    Fun::SetClockOverride(datatest::at(2024, 5, 1, 23, 59, 59));
    UserData first;
    first.initData();
    std::string text = UserDataJson::toJson(first);
    struct Step {
        DateTime when;
        bool passDay;
        int count, link;
    } steps[] = {
        {datatest::at(2024, 5, 1, 23, 59, 59), false, 1, 1},  // same day
        {datatest::at(2024, 5, 2, 0, 0, 0), true, 2, 2},      // next day, one second later
        {datatest::at(2024, 5, 2, 18), false, 2, 2},
        {datatest::at(2024, 5, 3, 8), true, 3, 3},
        {datatest::at(2024, 5, 6, 8), true, 4, 0},  // a gap resets the run to 0
        {datatest::at(2024, 5, 7, 8), true, 5, 1},
    };
    for (const Step& s : steps) {
        Fun::SetClockOverride(s.when);
        NetLiving p;
        p.loadRecord(text, &tables);
        EXPECT_EQ(p.passDay, s.passDay) << s.when.Format();
        EXPECT_EQ(p.userData.logindaycount, s.count) << s.when.Format();
        EXPECT_EQ(p.userData.logindaylink, s.link) << s.when.Format();
        EXPECT_EQ(p.userData.lastDay, Fun::TimeCycle(s.when, 86400));
        // The skin for two login days comes with the second day.
        const bool hasSkin = std::find(p.userData.szLuckSkin.begin(), p.userData.szLuckSkin.end(), 11) != p.userData.szLuckSkin.end();
        EXPECT_EQ(hasSkin, s.count >= 2) << s.when.Format();
        text = UserDataJson::toJson(p.userData);
    }
}

TEST_F(PlayerStart, IslandsWaitingAndNewMarkers) {
    UserData u;
    u.initData();
    u.nowLv = 8;  // (8 - 1) / 3 = 2 islands by progress
    u.islandDict = Dict<int, IslandData>{{2, {2, 0, 0, 0, 0}}};
    u.islandGetModel = std::vector<int>{9, 1};
    u.scoreDicts = Dict<int, LevelData>{{1, {0, 0, 1, 0}}, {3, {0, 0, 1, 0}}, {2, {0, 0, 0, 0}}, {77, {0, 0, 1, 0}}};
    NetLiving p;
    p.loadRecord(UserDataJson::toJson(u), &tables);
    // Island 1 by progress, 2 is placed; then the prizes 9 and 1 (listed twice, as it passes both).
    EXPECT_EQ(p.userCom.islandList, (std::vector<int>{1, 9, 1}));
    EXPECT_EQ(p.userCom.dictNew.keys(), (std::vector<int>{1, 2}));
    // The locked level 6 of the passed mission 1 was unlocked at start, and is new.
    EXPECT_EQ(p.userCom.dictNew.at(1), (std::vector<int>{1, 6}));
    EXPECT_EQ(p.userData.scoreDicts.at(6), (LevelData{0, 0, 1, 0}));
    EXPECT_EQ(p.userCom.dictNew.at(2), (std::vector<int>{3}));

    // Progress to mission 10 hands out island 3 once.
    p.userData.nowLv = 10;
    p.userData.keynum = 0;
    EXPECT_EQ(p.userCom.LvUpcheckIsland(), 3);
    EXPECT_EQ(p.userCom.LvUpcheckIsland(), 0);
    EXPECT_EQ(p.userCom.islandList.back(), 3);
    // Mission 4 names island 1, which is already waiting.
    p.userData.nowLv = 4;
    EXPECT_EQ(p.userCom.LvUpcheckIsland(), 0);
}

// Placed-model records an island cannot show as saved: an unknown model, a key that is not its
// idx, one model under thousands of keys. Load mends them so each model stands at most once
// under its own id, the rest is offered, and there are never more records than models; one
// warning per kind of repair.
TEST_F(PlayerStart, IslandRecordsAreMendedOnLoad) {
    UserData u;
    u.initData();
    u.nowLv = 8;  // islands 1 and 2 by progress
    u.islandGetModel = std::vector<int>{9};
    Dict<int, IslandData> recs;
    recs.add(5, {3, 0, 1, 1, 1});  // unknown key, a known model: filed under 3
    recs.add(2, {1, 0, 2, 2, 0});  // the key counts: model 2, and model 1 is free
    recs.add(7, {7, 0, 3, 3, 0});  // no such model
    for (int k = 100; k < 4000; ++k) recs.add(k, {2, 0, 5, 5, 0});  // model 2 again and again
    recs.add(5000, {1, 0, 4, 4, 2});  // model 1, once
    u.islandDict = recs;
    NetLiving p;
    p.loadRecord(UserDataJson::toJson(u), &tables);
    const auto& d = p.userData.islandDict;
    ASSERT_EQ(d.keys(), (std::vector<int>{3, 2, 1}));
    for (const auto& [key, rec] : d) EXPECT_EQ(rec.idx, key);
    EXPECT_EQ(d.at(3).pos_x, 1);
    EXPECT_EQ(d.at(2).pos_x, 2);
    EXPECT_EQ(d.at(1).pos_x, 4);
    EXPECT_EQ(p.userCom.islandList, (std::vector<int>{9}));
    int warnings = 0;
    for (const std::string& l : eng::Log::lines()) warnings += l.find("[Island] saved records") != std::string::npos;
    EXPECT_EQ(warnings, 3);
    EXPECT_TRUE(eng::Log::contains("saved records: 3901 of no model"));
    EXPECT_TRUE(eng::Log::contains("saved records: 2 filed under another key"));
    EXPECT_TRUE(eng::Log::contains("saved records: 1 whose idx differed"));
    // What was mended stays mended: the next start has nothing to repair.
    eng::Log::clear();
    NetLiving again;
    again.loadRecord(UserDataJson::toJson(p.userData), &tables);
    EXPECT_EQ(again.userData.islandDict.keys(), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(eng::Log::contains("[Island] saved records"));
}

TEST_F(PlayerStart, AutomaticQualitySwitch) {
    for (int fps : {58, 57}) {
        SCOPED_TRACE(fps);
        eng::Time::reset();
        eng::QualitySettings::SetQualityLevel(0);
        NetLiving p;
        p.loadRecord("", &tables);
        auto sample = [&](bool inLevel, int value) {
            p.InGameing = inLevel;
            p.userCom.WriteFps(value);
        };
        sample(false, fps);
        sample(true, fps);
        // Nothing switches during the first 20 seconds.
        eng::Time::now = 19.0;
        sample(false, fps);
        EXPECT_EQ(p.userData.autoQualityed, 0);
        eng::Time::now = 21.0;
        sample(false, fps);
        EXPECT_EQ(p.userData.autoQualityed, fps >= 58 ? 1 : 0);
        EXPECT_EQ(p.userData.setupQuality, fps >= 58 ? 1 : 0);
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), fps >= 58 ? 1 : 0);
        // Once switched it never switches on its own again.
        p.userData.setQuality(0);
        sample(false, 60);
        sample(true, 60);
        EXPECT_EQ(p.userData.setupQuality, 0);
    }
}

TEST_F(PlayerStart, QualityNeedsALobbySample) {
    NetLiving p;
    p.loadRecord("", &tables);
    eng::Time::now = 30.0;
    p.InGameing = true;
    for (int i = 0; i < 5; ++i) p.userCom.WriteFps(60);
    EXPECT_EQ(p.userData.autoQualityed, 0);
}

}  // namespace
