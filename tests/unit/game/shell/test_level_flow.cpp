// The level flow and the skills driven through the real level scene: platforms, the level
// controller on them, travel between levels, and what each skill does in a running level.
#include "engine/core/Log.h"
#include "game/shell/GameEvents.h"
#include "game/shell/ItemCodes.h"
#include "tests/unit/game/level/LevelFixture.h"

namespace {

// Drives missions and skills through a real level scene with simulated time. Its helpers put level
// and mission rows into the tables; the player object then starts them, and the tests advance time
// until the level controller reaches the state they need.
struct LevelFlowTest : leveltest::LevelTest {
    void SetUp() override {
        // The base set-up comes first, because root is used right after it.
        LevelTest::SetUp();
        // Gives the refusal message a known text, so a test can look for it in the log.
        root->langXML[2612] = "no enemy left";
    }
    // A mission of levels 101.. with the given yaws, each a small box with enemy row `npc`.
    void addMission(int id, std::vector<float> yaws, int npc = 1) {
        MissionlXML m;
        m.id = id;
        for (size_t i = 0; i < yaws.size(); ++i) {
            // Level ids are the mission id times 100 plus a count from 1, so mission 1 gets 101,
            // 102 and so on.
            const int lv = 100 * id + static_cast<int>(i) + 1;
            root->levelXMLDict.add(lv, row(lv, "box", npc));
            MissionLevelXMLInfo info;
            info.idx = lv;
            info.fwd = yaws[i];
            m.levelinfo.push_back(info);
        }
        root->missionXMLDict.add(id, m);
    }
    // A single level with its own model, started as the gallery does, run until it is built.
    void single(int id, const std::string& scene, int npc, int longtime) {
        root->levelXMLDict.add(id, row(id, scene, npc, longtime));
        // The unlock has to come first: MissionBegin doesn't start a level that has no record.
        hero.checkLock(id);
        hero.MissionBegin(5, id);
        hero.inGameingRealy = true;
        // Building takes some simulated time, so the helper waits up to two seconds. Skills and
        // shots in the tests rely on the level having reached Running.
        runUntil([&] { return model->finished == LevelState::Running; }, 2.0);
    }
};

}  // namespace

TEST_F(LevelFlowTest, MissionPlatformsFollowTheLevelsYawsAndTheFirstLevelBeginsOnTheFirst) {
    writeModel("box", 2, 1, 2);
    addMission(1, {0, 90, 90});
    hero.userData.nowLv = 1;
    hero.NewMissionBegin(1, 0);
    ASSERT_EQ(hero.taiziList.size(), 3u);
    // The first platform lies 20 along z at yaw 0, and each level at yaw 90 adds 40 along x. Yaws
    // are absolute directions: the second 90 carries on the same way, from x = 40 to x = 80,
    // instead of turning again.
    const glm::vec3 at[] = {{0, 0, 20}, {40, 0, 20}, {80, 0, 20}};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* p = hero.taiziList[static_cast<size_t>(i)].get();
        ASSERT_TRUE(p);
        EXPECT_NEAR(glm::distance(p->transform.localPosition, at[i]), 0.0f, 1e-4f) << i;
        EXPECT_TRUE(p->getComponent<CPlatform>());
    }
    EXPECT_EQ(model->plat.get(), hero.taiziList[0]->getComponent<CPlatform>());
    EXPECT_NEAR(glm::distance(model->transform().position(), hero.taiziList[0]->transform.position()), 0.0f, 1e-4f);
    EXPECT_EQ(model->nowIdx, 101);
    EXPECT_FALSE(model->justShow);

    // A new mission hands the old platforms back first.
    hero.NewMissionBegin(3, 1);
    // Still three and not six, so platforms don't pile up over repeated starts.
    EXPECT_EQ(hero.taiziList.size(), 3u);
}

TEST_F(LevelFlowTest, AWholeMissionTravelsBetweenLevelsAndRaisesProgress) {
    writeModel("box", 2, 1, 2);  // 4 cubes
    addMission(1, {0, 90});
    hero.userData.nowLv = 1;
    hero.NewMissionBegin(1, 0);
    hero.inGameingRealy = true;
    runUntil([&] { return model->finished == LevelState::Running; }, 2.0);
    // The one press of the whole test. It is never released, and the second level is won by it
    // too.
    model->fireDown();
    // The first level is won, the launcher travels, the second level begins on platform 1.
    ASSERT_GT(runUntil([&] { return model->nowIdx == 102 && model->finished == LevelState::Running; }, 20.0), 0.0);
    EXPECT_EQ(hero.nLv, 1);
    EXPECT_EQ(hero.userData.lv, 102);
    EXPECT_NEAR(glm::distance(model->transform().position(), hero.taiziList[1]->transform.position()), 0.0f, 1e-4f);
    // Winning the first of two levels stores its time for the run, but no saved record until the
    // mission is complete.
    EXPECT_FALSE(hero.userData.scoreDicts.contains(101));
    ASSERT_TRUE(hero.userCom.dictTimeNow.contains(101));
    // The finger held through the first level keeps firing at the next.
    EXPECT_TRUE(model->backMouseDown);

    ASSERT_GT(runUntil([&] { return hero.userData.nowLv == 2; }, 20.0), 0.0);
    EXPECT_TRUE(hero.passed);
    for (int lv : {101, 102}) {
        ASSERT_TRUE(hero.userData.scoreDicts.contains(lv)) << lv;
        EXPECT_GT(hero.userData.scoreDicts.at(lv).score, 0) << lv;
        // The saved times are those kept during the run, level by level, and not one total for the
        // mission.
        EXPECT_EQ(hero.userData.scoreDicts.at(lv).usetime, hero.userCom.dictTimeNow.at(lv)) << lv;
    }
}

TEST_F(LevelFlowTest, AMissionRaisesItsEventsInTheOrderTheScreensNeedThem) {
    writeModel("box", 2, 1, 2);  // 4 cubes
    addMission(1, {0, 90});
    hero.userData.nowLv = 1;
    std::vector<std::string> seen;
    // Declared after seen and so destroyed before it, which means no listener outlives the vector
    // it writes to.
    eng::Object listener;  // the listeners go with it
    GameEvents::levelBegun.connect(&listener, [&](const LevelBegun& e) {
        seen.push_back("begun " + std::to_string(e.lv) + " " + std::to_string(e.modelIndex));
    });
    GameEvents::cubeRevealed.connect(&listener, [&](const CubeRevealed& e) {
        // With four cubes in the model, each one revealed adds 25 to the progress.
        seen.push_back("cube " + std::to_string(e.index) + " " + std::to_string(e.prog));
    });
    GameEvents::levelEnded.connect(&listener, [&](const LevelEnded& e) {
        seen.push_back("ended " + std::to_string(e.lv) + " " + std::to_string(code(e.reason)) + (e.missionUp ? " up" : ""));
    });
    GameEvents::levelResult.connect(&listener, [&](const LevelResult& e) {
        seen.push_back("result " + std::to_string(e.lv) + " " + std::to_string(code(e.reason)) + " " +
                       std::to_string(e.modelIndex));
    });
    int keyUpdates = 0;
    GameEvents::keyProgress.connect(&listener, [&] { ++keyUpdates; });
    // The listeners are connected before this call, or the first "begun" event and the first key
    // update would be missed.
    hero.NewMissionBegin(1, 0);
    hero.inGameingRealy = true;
    runUntil([&] { return model->finished == LevelState::Running; }, 2.0);
    model->fireDown();
    ASSERT_GT(runUntil([&] { return model->nowIdx == 102 && model->finished == LevelState::Running; }, 20.0), 0.0);
    model->fireDown();
    // rfind with position 0 can match at the start alone, so this waits until the newest entry
    // begins with "result".
    ASSERT_GT(runUntil([&] { return !seen.empty() && seen.back().rfind("result", 0) == 0; }, 40.0), 0.0);
    const std::vector<std::string> want = {
        "begun 101 0", "cube 0 25", "cube 1 50", "cube 2 75", "cube 3 100", "ended 101 0",
        "begun 102 1", "cube 0 25", "cube 1 50", "cube 2 75", "cube 3 100", "ended 102 0 up", "result 102 0 1"};
    // The full sequence is compared because its order matters: a level's cubes come before its
    // end, and the next level begins after that. The first level ends without "up" and without a
    // result; both belong to the level that completes the mission.
    EXPECT_EQ(seen, want);
    // Once as the mission begins, then once a cube.
    EXPECT_EQ(keyUpdates, 1 + 8);
}

TEST_F(LevelFlowTest, ALevelLostRaisesItsReasonAndAReviveGoesOn) {
    writeModel("box", 4, 4, 4);
    single(1, "box", 1, 200);
    std::vector<std::string> seen;
    eng::Object listener;
    GameEvents::levelEnded.connect(&listener, [&](const LevelEnded& e) { seen.push_back("ended " + std::to_string(code(e.reason))); });
    GameEvents::levelResult.connect(&listener, [&](const LevelResult& e) { seen.push_back("result " + std::to_string(code(e.reason))); });
    GameEvents::levelRevived.connect(&listener, [&] { seen.push_back("revived"); });
    model->Finished(LevelEndReason::WallHit);
    runFor(2.0);
    hero.MissionContinue();
    // Leaving after the revive raises a second end with its own reason, code 4 for Back, against 2
    // for the wall hit. No second result has followed it when the list is compared.
    model->returnToMain(LevelEndReason::Back);
    EXPECT_EQ(seen, (std::vector<std::string>{"ended 2", "result 2", "revived", "ended 4"}));
}

TEST_F(LevelFlowTest, RunTimeLeavesOutTheTimeBeforeARevive) {
    writeModel("box", 4, 4, 4);
    single(1, "box", 1, 200);
    runFor(10.0);
    model->Finished(LevelEndReason::WallHit);  // as a wall hit ends it
    // These 20 seconds stand for a player waiting on the screen after the loss. They must not
    // count: 10 seconds before the hit and 5 after the revive make 15.
    runFor(20.0);
    hero.MissionContinue();
    EXPECT_EQ(hero.reliveNum, 99);
    EXPECT_EQ(model->finished, LevelState::Running);
    runFor(5.0);
    hero.userData.scoreNow = 100;
    EXPECT_TRUE(hero.NewMissionEnd(1, LevelEndReason::Won, 100));
    // The time is kept in whole seconds and the scene advances in steps, so one second either way
    // is accepted.
    EXPECT_NEAR(hero.m_nNowGameTimeLong, 15, 1);
}

TEST_F(LevelFlowTest, SkillsSpendAChargeAndAreMarkedIntroduced) {
    writeModel("box", 4, 4, 4);
    single(1, "box", 4, 200);
    hero.userData.szSkillData[SkillItem::AddTime] = 2;
    EXPECT_TRUE(hero.OnUseSkill(SkillItem::AddTime));
    runFor(2.0);  // the button's cooldown keeps uses apart
    EXPECT_TRUE(hero.OnUseSkill(SkillItem::AddTime));
    EXPECT_EQ(hero.skillCount(SkillItem::AddTime), 0);
    // Using a skill records it in szOpenSkillGuide with the value 3, which marks it as introduced.
    EXPECT_EQ(hero.userData.szOpenSkillGuide.at(SkillItem::AddTime), 3);
    runFor(2.0);
    EXPECT_FALSE(hero.OnUseSkill(SkillItem::AddTime)) << "no charge left";
    EXPECT_EQ(hero.skillCount(SkillItem::AddTime), 0);
    // An id that isn't a skill is refused in the same way as a skill without charges.
    EXPECT_FALSE(hero.OnUseSkill(7));
    runFor(3.0);
    // Two accepted uses at 20 seconds each; the refused presses add nothing.
    EXPECT_FLOAT_EQ(model->haveTimeAdd, 40.0f);
}

TEST_F(LevelFlowTest, RapidShootPressedTwiceOpensOneWindowThatTheLevelEndCloses) {
    writeModel("box", 6, 6, 6);
    single(1, "box", 1, 200);
    // Taken before the first press, since the window is measured from there: it opens after a
    // wind-up of 2 seconds and closes 10 seconds later, at t0 + 12.
    const double t0 = eng::Time::now;
    std::vector<int> used;
    eng::Object listener;
    GameEvents::skillUsed.connect(&listener, [&](int id) { used.push_back(id); });
    hero.userData.szSkillData[SkillItem::RapidShoot] = 2;
    EXPECT_TRUE(hero.OnUseSkill(SkillItem::RapidShoot));
    runFor(0.5);
    // Pressed again during the wind-up, the skill still reports success, but it neither moves the
    // window nor takes a charge nor raises the event again.
    EXPECT_TRUE(hero.OnUseSkill(SkillItem::RapidShoot));
    EXPECT_TRUE(hero.skillShooted);
    EXPECT_EQ(used, std::vector<int>{SkillItem::RapidShoot}) << "the second press changes nothing";
    EXPECT_EQ(hero.skillCount(SkillItem::RapidShoot), 1) << "and costs nothing";
    EXPECT_NEAR(hero.skillShootBeginTime, t0 + 2.0, 1e-6);
    EXPECT_NEAR(hero.skillShootEndTime, t0 + 12.0, 1e-6);
    // No finger: automatic fire only after the wind-up.
    runFor(1.4);
    // 0.5 + 1.4 = 1.9 seconds since the first press, just short of the wind-up, so no shot has
    // been fired. One second later, at 2.9, the burst is well under way.
    EXPECT_EQ(model->iNext, 0);
    runFor(1.0);
    EXPECT_GT(model->iNext, 5);
    // The window would have run on to t0 + 12; leaving for home must close it at once, or rapid
    // fire would carry over into the next level.
    hero.NewMissionEnd(1, LevelEndReason::Home, 10);
    EXPECT_FALSE(hero.skillShooted);
}

TEST_F(LevelFlowTest, RapidShootLateDoesNotStopTheClock) {
    writeModel("box", 10, 10, 10);
    single(1, "box", 1, 5);
    runFor(2.0);
    hero.userData.szSkillData[SkillItem::RapidShoot] = 1;
    // The level lasts 5 seconds and the press comes at 2, so firing begins at about 4, near the
    // end. The level must still time out on schedule, after some shots, instead of being extended
    // to fit the window.
    hero.OnUseSkill(SkillItem::RapidShoot);
    ASSERT_GT(runUntil([&] { return model->finished == LevelState::Ended; }, 5.0), 0.0);
    EXPECT_EQ(model->lastFailStat, LevelEndReason::TimeOut);
    EXPECT_GT(model->iNext, 0);
}

TEST_F(LevelFlowTest, BombAndFreezeNeedAnEnemy) {
    writeModel("box", 4, 4, 4);
    single(1, "box", 1, 200);  // a level without enemies
    for (int id : {SkillItem::Bomb, SkillItem::Freeze}) {
        // Cleared for each skill, so the message found must come from this press and not from the
        // one before.
        eng::Log::clear();
        EXPECT_FALSE(hero.OnUseSkill(id)) << id;
        EXPECT_TRUE(eng::Log::contains("no enemy left")) << id;
        // A refused press must not mark the skill as introduced, since nothing was shown to the
        // player.
        EXPECT_FALSE(hero.userData.szOpenSkillGuide.contains(id)) << id;
    }
    EXPECT_EQ(enemy->freezeStat, 0);
    EXPECT_TRUE(enemy->skillBoomsList.empty());
}

TEST_F(LevelFlowTest, FreezeThenBombUntilNoEnemyIsLeft) {
    writeModel("box", 4, 4, 4);
    single(1, "box", 4, 200);  // four enemies
    ASSERT_EQ(enemy->haveEnemy, 4);
    hero.userData.szSkillData[SkillItem::Freeze] = 3;
    // More charges than enemies, so the refusals at the end come from having no target left and
    // not from running out.
    hero.userData.szSkillData[SkillItem::Bomb] = 9;
    EXPECT_TRUE(hero.OnUseSkill(SkillItem::Freeze));
    EXPECT_EQ(enemy->freezeStat, 1);
    runFor(1.0);
    for (int left = 3; left >= 0; --left) {
        EXPECT_TRUE(hero.OnUseSkill(SkillItem::Bomb));
        // The count drops as soon as the bomb is assigned to an enemy, before it lands. That keeps
        // quick presses from sending two bombs after the same enemy.
        EXPECT_EQ(enemy->haveEnemy, left);
    }
    // The last enemy is already targeted: the button refuses.
    EXPECT_FALSE(hero.OnUseSkill(SkillItem::Bomb));
    EXPECT_FALSE(hero.OnUseSkill(SkillItem::Freeze));
    runFor(1.0);
    // Once the bombs have had a second to arrive, the enemies in both groups are really gone and
    // not merely targeted.
    EXPECT_EQ(enemy->e1->aliveCount() + enemy->e2->aliveCount(), 0);
}
