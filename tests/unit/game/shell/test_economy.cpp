// Diamonds, skill charges, keys, combo scoring, grades, gallery markers and lucky skins.
#include <climits>
#include <functional>

#include "game/shell/ItemCodes.h"
#include "tests/unit/game/shell/PlayerFixture.h"

using playertest::PlayerTest;

// A negative amount to addDiamond still returns true but leaves the balance alone, while
// subDiamond treats a negative amount as a refusal and 0 as a success. From a balance of 50,
// taking 51 fails without a partial deduction and taking exactly 50 leaves 0.
TEST_F(PlayerTest, DiamondsRefuseOverspendingAndIgnoreNegativeAmounts) {
    hero.userData.diamond = 50;
    EXPECT_TRUE(hero.addDiamond(-5, "test", 1));
    EXPECT_EQ(hero.userData.diamond, 50);
    EXPECT_TRUE(hero.subDiamond(0, "test"));
    EXPECT_EQ(hero.userData.diamond, 50);
    EXPECT_FALSE(hero.subDiamond(51, "test"));
    EXPECT_FALSE(hero.subDiamond(-1, "test"));
    EXPECT_FALSE(hero.canSubDiamond(-1));
    EXPECT_EQ(hero.userData.diamond, 50);
    EXPECT_TRUE(hero.subDiamond(50, "test"));
    EXPECT_EQ(hero.userData.diamond, 0);
    EXPECT_TRUE(hero.addDiamond(30, "test", 1));
    EXPECT_EQ(hero.userData.diamond, 30);
}

// The threshold works out as 220 + 21 * (nowLv / 6) with integer division: 5 / 6 = 0 gives 220, 6
// / 6 = 1 gives 241, and 96 / 6 = 16 gives 220 + 336 = 556. Mission 99 falls in the same group of
// six as 96.
TEST_F(PlayerTest, KeyThresholdRisesEverySixMissions) {
    const std::pair<int, int> cases[] = {{1, 220}, {5, 220}, {6, 241}, {11, 241}, {12, 262}, {96, 556}, {99, 556}};
    for (auto [nowLv, points] : cases) {
        hero.userData.nowLv = nowLv;
        EXPECT_EQ(hero.keyscore(), points) << "nowLv " << nowLv;
    }
}

TEST_F(PlayerTest, KeysStopAtThreeCountingThoseEarnedInTheRun) {
    // Here owned is what the save holds and earned is what the run already holds; the cap of three
    // applies to their sum. Despite its name, keysAfter is the number of keys gained by the cubes
    // alone, since the check subtracts earned again. In the last row 450 = 2 * 220 + 10, so two
    // keys are gained and 10 points remain.
    struct Case {
        int owned, earned, cubes;
        int keysAfter, scoreAfter;
    };
    // Threshold 220 at nowLv 1.
    const Case cases[] = {
        {2, 0, 220, 1, 0},  // the third key can still be earned
        {2, 1, 50, 0, 0},   // two owned and one earned: no more key score
        {3, 0, 50, 0, 0},   // three owned: nothing
        {0, 0, 450, 2, 10},
    };
    for (const Case& c : cases) {
        hero.userData.keynum = c.owned;
        hero.userData.keyscore = 0;
        // This has to come before nowkeynum is set, because clearing the run also drops the keys
        // earned in it.
        hero.clearNowScore();
        hero.userCom.nowkeynum = c.earned;
        // Cubes are added one point at a time, as in play, so a threshold is met exactly and a key
        // taken in the middle of the loop affects the points after it.
        for (int i = 0; i < c.cubes; ++i) hero.AddNowScore(1);
        EXPECT_EQ(hero.userCom.nowkeynum - c.earned, c.keysAfter) << c.owned << "/" << c.earned;
        EXPECT_EQ(hero.userCom.nowkeyscore, c.scoreAfter) << c.owned << "/" << c.earned;
    }
}

// Saved progress and run progress are added together when a key is tested: 100 saved + 120 in the
// run = 220, the threshold. updateScore then moves the key into the save and leaves both progress
// counters at 0, so the saved 100 is used up as well and can't count towards a second key.
TEST_F(PlayerTest, KeyProgressCarriesOverAndALostRunIsDiscarded) {
    hero.userData.keyscore = 100;
    for (int i = 0; i < 120; ++i) hero.AddNowScore(1);
    EXPECT_EQ(hero.userCom.nowkeynum, 1);
    hero.updateScore();
    EXPECT_EQ(hero.userData.keynum, 1);
    EXPECT_EQ(hero.userData.keyscore, 0);
    EXPECT_EQ(hero.userCom.nowkeyscore, 0);

    // A lost level's progress never reaches the record.
    for (int i = 0; i < 300; ++i) hero.AddNowScore(1);
    // The 300 points were worth one key with 80 left over, held in the run's counters. Clearing
    // them before updateScore is what keeps them out of the save; in the other order they would be
    // recorded.
    hero.clearNowScore();
    hero.updateScore();
    EXPECT_EQ(hero.userData.keynum, 1);
    EXPECT_EQ(hero.userData.keyscore, 0);
}

// An ordinary hit is worth 10 plus a third of the ordinary hits already made in the same press,
// rounded down. Hits 1 to 3 give 10, 4 to 6 give 11, 7 to 9 give 12 and the tenth gives 13. A
// bonus hit is worth 110 plus the same combo but doesn't lengthen it.
TEST_F(PlayerTest, ComboGrowsEveryThreeHitsOfOnePress) {
    hero.userData.lv = 4;
    std::vector<int> gains;
    // The gain is read as the change in scoreNow, so the list shows what each single hit was worth
    // and not a running total.
    auto hit = [&](bool bonus, int press) {
        const int before = hero.userData.scoreNow;
        hero.addScoreHit(bonus, press);
        gains.push_back(hero.userData.scoreNow - before);
    };
    for (int i = 0; i < 9; ++i) hit(false, 1);
    hit(true, 1);   // bonus: 110 + the combo of 3, not counted
    hit(false, 1);  // the 10th ordinary hit: 10 + 3
    hit(false, 2);  // a new press starts again
    // One ordinary hit has been made in press 2, and 1 / 3 rounds down to 0, so the bonus is a
    // bare 110.
    hit(true, 2);
    EXPECT_EQ(gains, (std::vector<int>{10, 10, 10, 11, 11, 11, 12, 12, 12, 113, 13, 10, 110}));
    // The run's score is also kept by level id, under the lv set at the top of the test. Both
    // totals come to 345, the sum of the gains above.
    EXPECT_EQ(hero.userCom.dictScoreNow.at(4), hero.userData.scoreNow);
}

// Each lower bound belongs to the better grade: 4000 is still an "s" and 3999 an "a", 2800 an "a"
// and 2799 a "b", 1000 a "c" and 999 a "d". There is no upper limit, so 20000 stays an "s".
TEST_F(PlayerTest, GradeBoundaries) {
    const std::pair<int, const char*> cases[] = {{4000, "s"}, {3999, "a"}, {2800, "a"}, {2799, "b"}, {1800, "b"},
                                                 {1000, "c"}, {999, "d"},  {0, "d"},    {20000, "s"}};
    for (auto [score, grade] : cases) EXPECT_EQ(hero.GetSrocePingJi(4, score), grade) << score;
    EXPECT_EQ(hero.GetSrocePingJi(555, 4000), "");

    // A row without a reference score cannot divide: anything scored is full marks.
    tables.levelXMLDict.at(4).nMaxSorce = 0;
    // The reference score is overwritten after the boundary cases, which depend on the fixture's
    // own value. With a reference of 0 a single point gives the top grade and no points give the
    // bottom one.
    EXPECT_EQ(hero.GetSrocePingJi(4, 1), "s");
    EXPECT_EQ(hero.GetSrocePingJi(4, 0), "d");
}

// The second argument chooses the source: true grades the running score in userCom.dictScoreNow,
// false the saved best in userData.scoreDicts. The two are independent, so a run of 2000 can be a
// "b" while the best of 5000 is an "s".
TEST_F(PlayerTest, LevelGradeOfTheRunAndOfTheBest) {
    EXPECT_EQ(hero.GetLevelGrade(4, true), "");
    EXPECT_EQ(hero.GetLevelGrade(4, false), "");
    hero.userCom.dictScoreNow[4] = 2000;
    hero.userData.scoreDicts[4].score = 0;
    EXPECT_EQ(hero.GetLevelGrade(4, true), "b");
    // A record whose score is 0 gives the same result as having no record at all, so an unlocked
    // but unplayed level isn't graded as a poor one.
    EXPECT_EQ(hero.GetLevelGrade(4, false), "");
    hero.userData.scoreDicts[4].score = 5000;
    EXPECT_EQ(hero.GetLevelGrade(4, false), "s");
}

// szLuckSkillList remembers which skills have been granted. The first call adds three charges and
// sets the pending pair nGetDefineSkill and nGetDefineSkillNum; a repeat finds the skill in the
// list and touches neither.
TEST_F(PlayerTest, SkillUnlockedByALevelIsGrantedOnce) {
    hero.OnDefineSkillNum(3);
    EXPECT_EQ(hero.skillCount(SkillItem::Freeze), 3);
    EXPECT_EQ(hero.nGetDefineSkill, SkillItem::Freeze);
    EXPECT_EQ(hero.nGetDefineSkillNum, 3);
    // This clears the pending skill, so the zero checked after the second grant shows that nothing
    // was announced again.
    hero.OnStartSkillEffect();
    EXPECT_EQ(hero.nGetDefineSkill, 0);

    hero.OnDefineSkillNum(3);
    EXPECT_EQ(hero.skillCount(SkillItem::Freeze), 3);
    EXPECT_EQ(hero.nGetDefineSkill, 0);
    // A level that unlocks nothing grants nothing.
    hero.OnDefineSkillNum(4);
    hero.OnDefineSkillNum(12345);
    EXPECT_EQ(static_cast<std::vector<int>>(hero.userData.szLuckSkillList), (std::vector<int>{3}));
}

TEST_F(PlayerTest, StartUpGrantsTheSkillsProgressHasPassed) {
    hero.userData.nowLv = 7;  // skills unlocking after missions 2, 4 and 6 are due
    // Skill 2 counts as granted already and is down to its last charge. It must not be topped up
    // to three, so the call adds just skills 1 and 3, appended to the list behind the 2.
    hero.userData.szLuckSkillList = std::vector<int>{2};
    hero.userData.szSkillData[2] = 1;
    hero.LoadOverCheckSkill();
    EXPECT_EQ(static_cast<std::vector<int>>(hero.userData.szLuckSkillList), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(hero.skillCount(1), 3);
    EXPECT_EQ(hero.skillCount(2), 1);
    EXPECT_EQ(hero.skillCount(3), 3);
    EXPECT_EQ(hero.skillCount(4), 0);
    // One pending skill can be held at a time, so after two grants in one call the later one, 3,
    // is what remains.
    EXPECT_EQ(hero.nGetDefineSkill, 3);
    EXPECT_EQ(hero.nGetDefineSkillNum, 3);

    // Nothing more is due: nothing changes.
    hero.nGetDefineSkill = 0;
    hero.LoadOverCheckSkill();
    EXPECT_EQ(hero.skillCount(1), 3);
    EXPECT_EQ(hero.nGetDefineSkill, 0);
}

TEST_F(PlayerTest, ItemGrantsAddChargesAndIgnoreNegativeCounts) {
    // Grants from different sources add up, 4 + 1 = 5, and the -3 is dropped instead of being
    // subtracted.
    hero.getitem(2, 4, "store", 1);
    hero.getitem(2, 1, "sign", 0);
    hero.getitem(2, -3, "box", 1);
    EXPECT_EQ(hero.skillCount(2), 5);
    EXPECT_TRUE(eng::Log::contains("iType1 = 0"));
    EXPECT_TRUE(eng::Log::contains("iType2 = 0"));
}

TEST_F(PlayerTest, NewMarkersByTypeAndTheirRemoval) {
    // Level 4 is of type 2, level 5 of type 3, level 701 of type 2.
    hero.userData.scoreDicts[4].isnew = 1;
    // addNew returns true just when it adds a marker, so marking level 4 again returns false.
    // Markers are filed by level type, which is why haveNew(3, 701) is false although type 3 has a
    // marker of its own.
    EXPECT_TRUE(hero.addNew(4));
    EXPECT_FALSE(hero.addNew(4));
    EXPECT_TRUE(hero.addNew(701));
    EXPECT_TRUE(hero.addNew(5));
    EXPECT_FALSE(hero.addNew(9999));
    EXPECT_TRUE(hero.haveNew(2));
    EXPECT_TRUE(hero.haveNew(2, 701));
    EXPECT_FALSE(hero.haveNew(3, 701));

    // Showing a level removes its marker and also clears isnew in its saved record. Type 2 stays
    // marked until 701 has been shown too, and then its whole entry leaves dictNew instead of
    // staying behind as an empty list.
    hero.newShowVox(2, 4);
    EXPECT_EQ(hero.userData.scoreDicts.at(4).isnew, 0);
    EXPECT_TRUE(hero.haveNew(2));
    hero.newShowVox(2, 701);
    EXPECT_FALSE(hero.haveNew(2));
    EXPECT_FALSE(hero.userCom.dictNew.contains(2));
    hero.newShowVox(2, 701);  // not marked: nothing
    EXPECT_TRUE(hero.haveNew(3));
}

TEST_F(PlayerTest, LuckySkinsByTriggerOnceEach) {
    // Both lists are set explicitly so that the exact contents can be compared afterwards: skin 0
    // is owned from the start and no badge is showing.
    hero.userData.szLuckSkin = std::vector<int>{0};
    hero.userData.szSkinHongDian = std::vector<int>{};
    hero.CheckLuckSkin(LuckSkinKind::LevelWin, 3);
    hero.CheckLuckSkin(LuckSkinKind::LevelWin, 3);
    hero.CheckLuckSkin(LuckSkinKind::LevelWin, 4);  // no skin for mission 4
    hero.CheckLuckSkin(LuckSkinKind::BoxGet, 2);
    hero.CheckLuckSkin(7, 2);  // no such trigger
    hero.OnLuckSkin(14, true);  // bought skins get no "new" badge
    // Skin 11 appears once despite two wins of mission 3, and the calls without a matching skin
    // add nothing. Skin 14 is owned like the others but is absent from the badge list.
    EXPECT_EQ(static_cast<std::vector<int>>(hero.userData.szLuckSkin), (std::vector<int>{0, 11, 13, 14}));
    EXPECT_EQ(static_cast<std::vector<int>>(hero.userData.szSkinHongDian), (std::vector<int>{11, 13}));
    EXPECT_TRUE(eng::Log::contains("LuckSkin 11 Levelwin"));
}

TEST_F(PlayerTest, StartUpGrantsSkinsEarnedByProgressAndLoginDays) {
    struct Case {
        int nowLv, days;
        std::vector<int> skins;
    };
    // Skin 11 is due from nowLv 4, that is once mission 3 is passed, and skin 12 from the fifth
    // login day. Rows one step short of each limit pin it, and the last row shows that one call
    // can grant both.
    const Case cases[] = {{3, 4, {0}}, {4, 4, {0, 11}}, {3, 5, {0, 12}}, {10, 9, {0, 11, 12}}};
    for (const Case& c : cases) {
        // Grants add to the list, so it has to be reset or skins from one row would leak into the
        // next.
        hero.userData.szLuckSkin = std::vector<int>{0};
        hero.userData.nowLv = c.nowLv;
        hero.userData.logindaycount = c.days;
        hero.OnLoadCheckLuckSkin();
        EXPECT_EQ(static_cast<std::vector<int>>(hero.userData.szLuckSkin), c.skins) << c.nowLv << "/" << c.days;
    }
}

// Kinds 1 to 5 have fixed texts, compared here letter for letter, and the values just outside that
// range fall back to "Error".
TEST(LuckSkinKindTest, AnalyticsReasons) {
    const std::pair<int, const char*> cases[] = {{1, "DianmondBuy"}, {2, "Levelwin"}, {3, "levelEndAds"},
                                                 {4, "Logon"},       {5, "BoxGet"},   {0, "Error"}, {6, "Error"}};
    for (auto [kind, reason] : cases) EXPECT_STREQ(LuckSkinKind::reason(kind), reason);
}

TEST_F(PlayerTest, SmallCounters) {
    // 70 calls against a cap of 64: the last six must have no effect.
    for (int i = 0; i < 70; ++i) hero.AddBulletCountAppend();
    EXPECT_EQ(hero.bulletCountAppend, 64);
    hero.ClearBulletCount();
    EXPECT_EQ(hero.bulletCountAppend, 0);

    hero.userData.arScale = 0.02f;
    EXPECT_FLOAT_EQ(hero.globalScale(), 1.0f);
    hero.isAR = true;
    EXPECT_FLOAT_EQ(hero.globalScale(), 0.02f);

    hero.SetAccountId("first");
    // The first account id is kept; a later one doesn't replace it.
    hero.SetAccountId("second");
    EXPECT_EQ(hero.userData.accountId, "first");

    hero.GetIslandModel(9);
    // A repeat must not add a second entry, neither to the saved list nor to the run's islandList.
    hero.GetIslandModel(9);
    EXPECT_EQ(static_cast<std::vector<int>>(hero.userData.islandGetModel), (std::vector<int>{9}));
    EXPECT_EQ(std::count(hero.userCom.islandList.begin(), hero.userCom.islandList.end(), 9), 1);

    const int score = hero.userData.nUseSorce;
    hero.OnAddUserActionSorce(20, "next_level", 8);
    EXPECT_EQ(hero.userData.nUseSorce, score + 20);
    hero.dead();
    EXPECT_EQ(hero.userData.dead, 1);
}

// Counters come from the save and may already sit at the end of the int range: they stop
// there instead of wrapping negative (and being saved so).
TEST_F(PlayerTest, CountersFromTheSaveSaturate) {
    struct Case {
        const char* what;
        // Returns a reference, so the loop can both set the counter and read it back. The lambdas
        // spell out -> int& because they would otherwise return a copy, which
        // std::function<int&()> doesn't accept.
        std::function<int&()> field;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"nUseSorce", [&]() -> int& { return hero.userData.nUseSorce; }, [&] { hero.OnAddUserActionSorce(20, "next_level", 8); }},
        {"diamond", [&]() -> int& { return hero.userData.diamond; }, [&] { hero.addDiamond(100, "test", 1); }},
        {"skill charges", [&]() -> int& { return hero.userData.szSkillData[1]; }, [&] { hero.getitem(1, 5, "test", 1); }},
        {"keyscore", [&]() -> int& { return hero.userData.keyscore; }, [&] {
             // The run's part is at the limit as well, so updateScore has to add two values of
             // INT_MAX.
             hero.userCom.nowkeyscore = INT_MAX;
             hero.updateScore();
         }},
        {"scoreNow", [&]() -> int& { return hero.userData.scoreNow; }, [&] { hero.addScore(1, 500); }},
        {"ADRewardNum", [&]() -> int& { return hero.userData.ADRewardNum; }, [&] { hero.RewardSuccess(); }},
    };
    for (const Case& c : cases) {
        c.field() = INT_MAX;
        c.act();
        EXPECT_EQ(c.field(), INT_MAX) << c.what;
    }
    // Key progress near the end of the range still earns its key without overflowing.
    hero.userData.keynum = 0;
    // Adding 10 to INT_MAX - 1 would overflow a plain int. The keys were set to 0 just before
    // because at three the cap would stop key score altogether.
    hero.userData.keyscore = INT_MAX - 1;
    hero.userCom.nowkeyscore = 0;
    hero.AddNowScore(10);
    EXPECT_EQ(hero.userCom.nowkeynum, 1);
    // At load, keys are brought back into 0..3 and key progress is never negative.
    hero.userData.keynum = 7;
    hero.userData.keyscore = -5;
    // Taking one from INT_MIN would itself overflow, so loading has to lift the value to 0 first.
    hero.userData.nLookVideo = INT_MIN;  // the screens take one per video watched
    hero.userData.updateData(&tables);
    EXPECT_EQ(hero.userData.keynum, 3);
    EXPECT_EQ(hero.userData.keyscore, 0);
    EXPECT_EQ(hero.userData.nLookVideo, 0);
}

// Each helper returns a picture name and the text beside it. A skill's picture is its store icon
// joined to its id, "skill" and 2 giving "skill_2"; a skin uses voxname for the picture and name
// for the text. Counts carry a plus sign.
TEST(RewardItems, PictureNamesAndCounts) {
    storeXML store;
    store.id = 2;
    store.sIcon = "skill";
    skinXML skin;
    skin.voxname = "rocket";
    skin.name = "Rocket";
    EXPECT_EQ(NetLiving::diamondItem(30), (std::pair<std::string, std::string>{"zs", "+30"}));
    EXPECT_EQ(NetLiving::skillItem(store, 3), (std::pair<std::string, std::string>{"skill_2", "+3"}));
    EXPECT_EQ(NetLiving::skinItem(skin), (std::pair<std::string, std::string>{"rocket", "Rocket"}));
}
