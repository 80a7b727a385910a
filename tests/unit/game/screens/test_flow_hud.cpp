// What the level flow shows on the HUD and when the result screen opens.
#include "tests/unit/game/screens/ScreensFixture.h"

namespace {

// Both levels of mission 1 use the same "box" model and differ only in their ids, 101 and 102, so
// a test can tell by nowIdx which one is being played. Each id goes into the level dictionary and
// into the mission's list, which link through that number.
struct FlowHudTest : screenstest::ScreensTest {
    void SetUp() override {
        ScreensTest::SetUp();
        writeModel("box", 2, 1, 2);
        MissionlXML m;
        m.id = 1;
        for (int lv : {101, 102}) {
            root->levelXMLDict.add(lv, row(lv, "box", 1));
            MissionLevelXMLInfo info;
            info.idx = lv;
            m.levelinfo.push_back(info);
        }
        root->missionXMLDict.add(1, m);
    }
    bool menuOpen() const { return menu->gameObject()->activeInHierarchy(); }
};

}  // namespace

TEST_F(FlowHudTest, AMissionShowsItsNumberProgressAndOpensTheResultAfterTheLastLevel) {
    hero.NewMissionBegin(1, 0);
    ASSERT_TRUE(ui->txtLv);
    EXPECT_EQ(ui->txtLv->text(), "Level 1");
    EXPECT_EQ(ui->scoreNow, 0);
    EXPECT_EQ(ui->progLv, 0);
    EXPECT_EQ(ui->cameraStat(), CameraView::Level);
    ASSERT_GT(runUntil([&] { return hero.inGameingRealy && model->finished == LevelState::Running; }, 5.0), 0.0);
    model->fireDown();
    // progLv counts the levels already passed: 0 at the start, 1 once nowIdx has moved on to 102.
    // The menu must stay shut between levels of one mission.
    ASSERT_GT(runUntil([&] { return model->nowIdx == 102; }, 20.0), 0.0);
    EXPECT_EQ(ui->progLv, 1);
    EXPECT_FALSE(menuOpen());

    // nowIdx can change before the second level is playable, so the test waits for Running again
    // before pressing fire.
    ASSERT_GT(runUntil([&] { return model->finished == LevelState::Running; }, 20.0), 0.0);
    model->fireDown();
    ASSERT_GT(runUntil([&] { return hero.userData.nowLv == 2; }, 20.0), 0.0);
    EXPECT_NE(ui->skillMeunStat, 1);
    // The camera heads for the finish view.
    runFor(5.0);
    EXPECT_NEAR(glm::distance(ui->cameraNowPos, ui->cameraEndPos), 0.0f, 1e-3f);
    EXPECT_EQ(ui->scoreNow, hero.userData.scoreNow);
    ASSERT_GT(runUntil([&] { return menuOpen(); }, 10.0), 0.0);
}

TEST_F(FlowHudTest, AWallHitOpensTheFailureScreenAfterItsPauseAndASingleLevelShowsItsNumber) {
    // The caption must come from showlevel: neither the 5 nor the 101 passed to MissionBegin may
    // appear in it.
    root->levelXMLDict.at(101).showlevel = 4;
    hero.checkLock(101);
    hero.MissionBegin(5, 101);
    EXPECT_EQ(ui->txtLv->text(), "Level 4");
    ASSERT_GT(runUntil([&] { return model->finished == LevelState::Running; }, 5.0), 0.0);
    model->Finished(LevelEndReason::WallHit);
    // The failure card opens over the level's own view.
    EXPECT_NE(ui->cameraStat(), CameraView::Lobby);
    // The menu is still shut after 1 s and must open within the next one, so the pause lies
    // between one and two seconds.
    runFor(1.0);
    EXPECT_FALSE(menuOpen());
    ASSERT_GT(runUntil([&] { return menuOpen(); }, 1.0), 0.0);
}
