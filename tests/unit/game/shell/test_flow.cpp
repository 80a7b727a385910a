// Missions and single levels: which mission starts, what the end of each level records,
// progress and unlocks after a completed mission, replays and locked levels.
#include "game/shell/gameRoot.h"
#include "tests/unit/game/shell/PlayerFixture.h"

namespace {

// Plays levels without a scene by moving the engine clock and calling the player object directly,
// so a test controls the exact time and score of each level.
struct FlowTest : playertest::PlayerTest {
    // Plays the running level for `seconds`, scores `score` in it and wins it (as the level
    // controller reports it); on a mission level with more to come, arrives at the next one.
    bool win(double seconds, int score) {
        // The clock has to move before the end is reported, because NewMissionEnd takes the
        // level's time from it.
        eng::Time::now += seconds;
        hero.addScore(hero.userData.lv, score);
        const bool done = hero.NewMissionEnd(hero.userData.lv, LevelEndReason::Won, 100);
        // A single level runs with mission 0 and has no next level to travel to. On a mission,
        // MissionNext2 moves userData.lv on, so the next win scores the following level.
        if (!done && hero.userData.mission > 0) hero.MissionNext2();  // the launcher arrived
        return done;
    }
    LevelData record(int id) { return hero.userData.scoreDicts.at(id); }
};

}  // namespace

TEST_F(FlowTest, TheMissionPlayedIsNeverAboveProgress) {
    hero.userData.nowLv = 7;
    // Zero, negative numbers and missions above nowLv all fall back to nowLv, 7 here; a lower
    // mission such as 3 is played as asked.
    const std::pair<int, int> cases[] = {{0, 7}, {-1, 7}, {12, 7}, {150, 7}, {7, 7}, {3, 3}};
    for (auto [asked, played] : cases) {
        hero.NewMissionBegin(1, asked);
        EXPECT_EQ(hero.userData.mission, played) << "asked " << asked;
        EXPECT_EQ(hero.nLv, 0);
        // Mission 7 has three levels starting at 701, while mission 3 is a single level whose id
        // is the mission number.
        EXPECT_EQ(hero.userData.lv, played == 7 ? 701 : played);
        EXPECT_TRUE(hero.InGameing);
    }
    // The last case played was mission 3 with its one level; mission 7 then raises mLv to 3.
    EXPECT_EQ(hero.mLv, 1);
    hero.NewMissionBegin(1, 7);
    EXPECT_EQ(hero.mLv, 3);
    EXPECT_EQ(hero.beginType, 1);
}

TEST_F(FlowTest, ALevelStartResetsTheRunState) {
    hero.userData.nowLv = 7;
    // The values below are leftovers of an earlier run. The start must clear them all, including
    // the score kept for level 5, and leave an entry for the new first level alone.
    hero.userData.dead = 1;
    hero.userData.scoreNow = 999;
    hero.reliveNum = 3;
    hero.boomed = true;
    hero.userCom.dictScoreNow[5] = 10;
    hero.NewMissionBegin(3, 0);
    EXPECT_EQ(hero.userData.dead, 0);
    EXPECT_EQ(hero.userData.scoreNow, 0);
    EXPECT_EQ(hero.reliveNum, 100);
    EXPECT_FALSE(hero.boomed);
    EXPECT_EQ(hero.userCom.dictScoreNow.keys(), (std::vector<int>{701}));
    EXPECT_EQ(hero.beginType, 3);

    hero.boomed = true;
    // Going on after a loss takes one revive from the 100 given at the start and clears boomed,
    // but doesn't start the run afresh.
    hero.MissionContinue();
    EXPECT_FALSE(hero.boomed);
    EXPECT_EQ(hero.reliveNum, 99);
}

// Times and scores of the first two levels stay with the run. Bests, new markers and progress are
// written together when the third level is won, so a mission given up halfway leaves no saved
// results.
TEST_F(FlowTest, ThreeLevelMissionRecordsBestsOnlyWhenComplete) {
    hero.userData.nowLv = 7;
    hero.NewMissionBegin(1, 0);

    EXPECT_FALSE(win(30.75, 500));
    EXPECT_EQ(hero.userCom.dictTimeNow.at(701), 30);  // whole seconds, truncated
    EXPECT_EQ(hero.m_nNowGameTimeLong, 30);
    EXPECT_EQ(hero.userData.lv, 702);
    EXPECT_EQ(hero.nLv, 1);

    EXPECT_FALSE(win(40, 600));
    // Level 2 of 3: its time is kept for the run, no best score yet.
    EXPECT_EQ(hero.userCom.dictTimeNow.at(702), 40);
    EXPECT_FALSE(hero.userData.scoreDicts.contains(701));
    EXPECT_FALSE(hero.userData.scoreDicts.contains(702));
    EXPECT_EQ(hero.userData.nowLv, 7);

    EXPECT_TRUE(win(50, 4500));
    // The index stays on the last level, as there is no further one to arrive at.
    EXPECT_EQ(hero.nLv, 2);
    const std::tuple<int, int, int> bests[] = {{701, 500, 30}, {702, 600, 40}, {703, 4500, 50}};
    for (auto [id, score, time] : bests) {
        EXPECT_EQ(record(id).score, score) << id;
        EXPECT_EQ(record(id).usetime, time) << id;
        EXPECT_EQ(record(id).isnew, 1) << id;
        EXPECT_TRUE(hero.haveNew(2, id)) << id;
    }
    // The hidden level shown after this mission is unlocked (new, no time), and marked.
    EXPECT_EQ(record(10001), (LevelData{0, 0, 1, 0}));
    // Level 10001 is filed under type 2, like the mission's own levels.
    EXPECT_TRUE(hero.haveNew(2, 10001));
    EXPECT_EQ(hero.userData.nowLv, 8);
    EXPECT_TRUE(hero.passed);
    // The last level's score graded against the next mission's level: 0.45 is an "s".
    EXPECT_EQ(hero.userData.nMaxPingJiNum, 1);
}

TEST_F(FlowTest, ReplayingAnEarlierMissionChangesNoRecords) {
    hero.userData.nowLv = 7;
    hero.NewMissionBegin(1, 0);
    win(30, 500);
    win(40, 600);
    win(50, 700);
    const auto before = hero.userData.scoreDicts;
    // The first completion set the flag; it is cleared so that the check at the end can tell
    // whether the replay set it again.
    hero.passed = false;

    hero.NewMissionBegin(3, 7);
    EXPECT_EQ(hero.userData.mission, 7);
    // 9000 points in 5 seconds beats each stored best, so unchanged records show that the replay
    // is ignored and not merely worse.
    win(5, 9000);
    win(5, 9000);
    EXPECT_TRUE(win(5, 9000));
    EXPECT_TRUE(hero.userData.scoreDicts == before);
    EXPECT_EQ(hero.userData.nowLv, 8);
    EXPECT_FALSE(hero.passed);
}

// Winning mission 99 still saves its result, but nowLv has nowhere to go, and passed stays false
// because no progress was made.
TEST_F(FlowTest, ProgressStopsAtTheLastMission) {
    hero.userData.nowLv = 99;
    hero.NewMissionBegin(1, 0);
    EXPECT_EQ(hero.userData.mission, 99);
    EXPECT_TRUE(win(10, 100));
    EXPECT_EQ(hero.userData.nowLv, 99);
    EXPECT_FALSE(hero.passed);
    EXPECT_EQ(record(99).usetime, 10);
}

TEST_F(FlowTest, PassingAMissionGrantsItsSkillAndSkin) {
    hero.userData.nowLv = 3;
    // Starts from skin 0 alone, so the skin gained by the win shows up as the one addition.
    hero.userData.szLuckSkin = std::vector<int>{0};
    hero.NewMissionBegin(1, 0);
    EXPECT_TRUE(win(10, 100));
    EXPECT_EQ(hero.skillCount(3), 3);
    EXPECT_EQ(static_cast<std::vector<int>>(hero.userData.szLuckSkin), (std::vector<int>{0, 11}));
    EXPECT_EQ(hero.userData.nowLv, 4);
}

TEST_F(FlowTest, LossesCountDeathsOnTheHighestMissionOnly) {
    hero.userData.nowLv = 5;
    hero.NewMissionBegin(1, 0);
    struct Case {
        int lv;
        LevelEndReason failed;
        int deaths;
    };
    using R = LevelEndReason;
    // The deaths column is a running total. A wall hit, a timeout and Back each add one; Home does
    // not, and neither does a loss on level 4, which lies below the highest mission.
    const Case cases[] = {{5, R::WallHit, 1}, {5, R::TimeOut, 2}, {5, R::Home, 2}, {5, R::Back, 3}, {4, R::WallHit, 3}};
    for (const Case& c : cases) {
        // Set again for each row, since every end of a level, whatever its reason, must clear the
        // rapid fire flag and the extra bullets.
        hero.skillShooted = true;
        hero.bulletCountAppend = 7;
        EXPECT_FALSE(hero.NewMissionEnd(c.lv, c.failed, 50));
        EXPECT_EQ(hero.userData.deadcount, c.deaths) << c.lv << "/" << code(c.failed);
        EXPECT_FALSE(hero.skillShooted);
        EXPECT_EQ(hero.bulletCountAppend, 0);
    }
    EXPECT_FALSE(hero.userData.scoreDicts.contains(5));
    EXPECT_EQ(hero.userData.nowLv, 5);
}

TEST_F(FlowTest, RetryAfterALossRestartsTheMissionAtItsFirstLevel) {
    hero.userData.nowLv = 7;
    hero.NewMissionBegin(1, 0);
    win(30, 500);
    EXPECT_EQ(hero.userData.lv, 702);
    // The loss happens on the second of three levels. The retry must still begin at 701, and the
    // run's times must hold no entry for 702.
    hero.NewMissionEnd(702, LevelEndReason::WallHit, 40);
    hero.NewMissionBegin(3, 7);
    EXPECT_EQ(hero.nLv, 0);
    EXPECT_EQ(hero.userData.lv, 701);
    EXPECT_EQ(hero.userCom.dictTimeNow.keys(), (std::vector<int>{701}));
}

TEST_F(FlowTest, SingleLevelReplayKeepsTheBestTimeAndScore) {
    // Locked: no record, no start.
    hero.userData.lv = 1;
    // MissionBegin needs a record for the level. Without one it returns before changing lv or
    // InGameing, and it doesn't create the record itself.
    hero.MissionBegin(5, 4);
    EXPECT_FALSE(hero.InGameing);
    EXPECT_EQ(hero.userData.lv, 1);
    EXPECT_EQ(hero.userData.mission, 0);
    EXPECT_FALSE(hero.userData.scoreDicts.contains(4));

    hero.checkLock(4);
    struct Case {
        double seconds;
        int score;
        int bestTime, bestScore;
    };
    // Best time and best score are kept separately and may come from different runs: the third row
    // improves the time alone, from 20 to 15, and the fourth the score alone, from 300 to 900.
    const Case cases[] = {{20, 300, 20, 300}, {25, 200, 20, 300}, {15, 250, 15, 300}, {30, 900, 15, 900}};
    for (const Case& c : cases) {
        hero.MissionBegin(5, 4);
        EXPECT_TRUE(hero.InGameing);
        EXPECT_EQ(hero.mLv, 1);
        EXPECT_EQ(hero.userData.mission, 0);
        EXPECT_TRUE(win(c.seconds, c.score));
        EXPECT_EQ(hero.m_nNowGameTimeLong, static_cast<int>(c.seconds));
        EXPECT_EQ(record(4).usetime, c.bestTime) << c.seconds;
        EXPECT_EQ(record(4).score, c.bestScore) << c.seconds;
    }
    EXPECT_EQ(hero.userData.nowLv, 1);
}

TEST_F(FlowTest, UnlockRecords) {
    hero.checkLock(6);
    // The fields are score, time, new flag and bought flag, in that order. checkLock writes this
    // blank record when there is none and leaves an existing one alone, as the 700 below shows.
    EXPECT_EQ(record(6), (LevelData{0, 0, 1, 0}));
    hero.userData.scoreDicts[6].score = 700;
    hero.checkLock(6);
    EXPECT_EQ(record(6).score, 700);

    hero.updateBuyLock(8);
    EXPECT_EQ(record(8), (LevelData{0, 0, 0, 1}));
    // Buying a level already reached keeps its results.
    hero.userData.scoreDicts[9] = LevelData{800, 33, 1, 0};
    // The score of 800 and time of 33 stay; the new flag is cleared and the bought flag set.
    hero.updateBuyLock(9);
    EXPECT_EQ(record(9), (LevelData{800, 33, 0, 1}));
}

TEST_F(FlowTest, StartUpDailyScoreAndGrants) {
    gameRoot root;
    root.HeroPlayer = std::make_unique<NetLiving>();
    NetLiving& p = *root.HeroPlayer;
    p.configTables = &tables;
    p.userData.initData();
    p.userData.szLuckSkin = std::vector<int>{0};
    // The daily amount depends on progress: 5 up to mission 14, 20 from 15 to 30 and 35 at 31.
    // Both sides of each step are checked.
    const std::pair<int, int> cases[] = {{1, 5}, {14, 5}, {15, 20}, {30, 20}, {31, 35}};
    for (auto [nowLv, add] : cases) {
        p.userData.nowLv = nowLv;
        const int before = p.userData.nUseSorce;
        root.passDay();
        EXPECT_EQ(p.userData.nUseSorce - before, add) << nowLv;
    }
    // At nowLv 5 missions 1 to 4 are behind the player, so two skills are due and the third is
    // not. Skin 11 is due as well, from nowLv 4.
    p.userData.nowLv = 5;
    root.loginFinish();
    EXPECT_EQ(p.skillCount(1), 3);  // unlocked after mission 2
    EXPECT_EQ(p.skillCount(2), 3);  // after mission 4
    EXPECT_EQ(p.skillCount(3), 0);
    EXPECT_EQ(static_cast<std::vector<int>>(p.userData.szLuckSkin), (std::vector<int>{0, 11}));
}
