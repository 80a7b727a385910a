// The result screen (win and dead panels, revive, retry, home, keys) and the lobby.
#include "tests/unit/game/screens/ScreensFixture.h"

using screenstest::ScreensTest;

namespace {
// Stages a lost run by setting the model's fields directly, with no wall hit or timeout played
// out. Tests that check what happens to the level after the panel closes need a running one, so
// they start it through play() or the lobby and end it with Finished() before opening the menu.
struct ResultTest : ScreensTest {
    // A level `lv` of mission `mission` lost at `prog` percent for `reason`.
    void lose(int lv, int mission, int prog, LevelEndReason reason) {
        // The order matters: the level is set up first, then its progress and end time are written
        // over it, and the panel opens last because InitUIMenu decides from these values what to
        // show.
        playing(lv, mission);
        model->prog = prog;
        model->finishtime = eng::Time::now;
        menu->InitUIMenu(reason, lv, 0);
    }
};
}  // namespace

TEST_F(ResultTest, DeadPanelOffersReviveOnlyAfterAWallWithRevivesLeft) {
    struct Case {
        LevelEndReason reason;
        int revives;
        bool revive;
    };
    using R = LevelEndReason;
    // A timeout gets no revive even with 100 left, so the reason counts as well as the stock. The
    // counts 1 and 0 pin the boundary: the last revive is still offered.
    const Case cases[] = {{R::TimeOut, 100, false}, {R::WallHit, 100, true}, {R::WallHit, 1, true}, {R::WallHit, 0, false}};
    for (const Case& c : cases) {
        // Set before lose(), because the revive button is decided as the panel opens; the checks
        // on it run before any frame does.
        hero.reliveNum = c.revives;
        lose(5, 5, 30, c.reason);
        EXPECT_TRUE(shown("tfmDead"));
        EXPECT_FALSE(shown("tfmWin"));
        EXPECT_EQ(shown("btnRelife"), c.revive) << code(c.reason) << " " << c.revives;
        EXPECT_EQ(shown("imgJindu"), c.revive);
        EXPECT_EQ(menu->showrelife, c.revive);
        EXPECT_EQ(text("txtNowLevel")->text(), "Level 5");
        frame();
        EXPECT_TRUE(shown("btnRetryDead"));  // below level 15 retry shows at once
    }
}

// The wait grows with the progress made: 5 s times prog / 100. At 80 percent on level 20 that is 4
// s, while level 10 is under the threshold and waits for nothing.
TEST_F(ResultTest, RetryWaitsFiveSecondsPerFullModelFromLevelFifteenOn) {
    struct Case {
        int mission;
        double hiddenUntil;
    };
    for (const Case& c : {Case{10, 0.0}, Case{20, 4.0}}) {
        hero.reliveNum = 100;
        lose(c.mission, c.mission, 80, LevelEndReason::WallHit);
        // Holds for both cases: even without a wait, retry appears only once a frame has run after
        // the panel opened.
        EXPECT_FALSE(shown("btnRetryDead"));
        if (c.hiddenUntil > 0.0) {
            // Checks at 3.9 s and again at 4.1 s, so the wait is pinned to within a tenth of a
            // second either side of 4 s.
            runFor(c.hiddenUntil - 0.1);
            EXPECT_FALSE(shown("btnRetryDead")) << c.mission;
            runFor(0.2);
        } else {
            frame();
        }
        EXPECT_TRUE(shown("btnRetryDead")) << c.mission;
    }
}

TEST_F(ResultTest, ReviveRingRunsEightSecondsThenOnlyRetryAndHomeRemain) {
    hero.reliveNum = 100;
    lose(5, 5, 50, LevelEndReason::WallHit);
    runFor(4.0);
    // Half of the 8 s has gone, so the ring stands at one half. The next step ends at 8.1 s, just
    // past the limit.
    EXPECT_NEAR(menu->imgJindu->fillAmount, 0.5f, 0.01f);
    runFor(4.1);
    EXPECT_FALSE(shown("btnRelife"));
    EXPECT_FALSE(shown("imgJindu"));
    EXPECT_TRUE(shown("btnRetryDead"));
    EXPECT_TRUE(shown("btnHome2"));
}

TEST_F(ResultTest, ReviveContinuesTheLevelAndSpendsOneRevive) {
    writeModel("box", 2, 1, 2);
    play("box", 1);
    hero.reliveNum = 100;
    // Finished() takes the level out of Running first, so the Running state checked below can only
    // come from the revive.
    model->Finished(LevelEndReason::WallHit);
    menu->InitUIMenu(LevelEndReason::WallHit, 1, 0);
    click("btnRelife");
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(hero.reliveNum, 99);
    EXPECT_EQ(model->finished, LevelState::Running);
    EXPECT_TRUE(model->isRelife);
}

TEST_F(ResultTest, DeadRetryOnTheNewestLevelGoesHomeAndOnAnOlderOneRestartsIt) {
    writeModel("box", 2, 1, 2);
    // Two missions of one level each, sharing the same small model, so that mission 2 can be the
    // newest and mission 1 an older one.
    for (int id : {1, 2}) {
        levelXML l = row(id, "box", 1);
        root->levelXMLDict.add(id, l);
        MissionlXML m;
        m.id = id;
        MissionLevelXMLInfo info;
        info.idx = id;
        m.levelinfo.push_back(info);
        root->missionXMLDict.add(id, m);
    }
    hero.userData.nowLv = 2;
    struct Case {
        int mission;
        bool home;
    };
    for (const Case& c : {Case{2, true}, Case{1, false}}) {
        hero.NewMissionBegin(1, c.mission);
        ui->onMainClose();
        // The level gets up to 2 s of frames to reach Running, since closing the lobby is not
        // relied on to start it at once.
        runUntil([&] { return model->finished == LevelState::Running; }, 2.0);
        model->Finished(LevelEndReason::TimeOut);
        menu->InitUIMenu(LevelEndReason::TimeOut, c.mission, 0);
        // Read after the panel has opened, so the difference below measures only what the retry
        // click adds.
        const int before = hero.userData.nUseSorce;
        // Retry needs one frame to appear before it can be clicked.
        frame();
        click("btnRetryDead");
        EXPECT_FALSE(menu->gameObject()->activeSelf());
        EXPECT_EQ(ui->uiMainOrigin->activeSelf(), c.home) << c.mission;
        EXPECT_EQ(hero.beginType, c.home ? 1 : 3);
        // The floor of 10 holds up to 50 percent progress; 80 percent would give 16.
        EXPECT_EQ(hero.userData.nUseSorce - before, 10);  // max(prog x 0.2, 10)
        EXPECT_EQ(model->returnMain, c.home);
    }
}

TEST_F(ResultTest, WinPanelShowsTheRunAndOffersChestsInPlaceOfNextWithThreeKeys) {
    playing(7, 7, 1000);
    // Score, best and cube count all differ, so a label filled from the wrong source fails its
    // check.
    hero.userCom.dictScoreNow[7] = 420;
    hero.userData.scoreDicts[7].score = 500;
    root->levelXMLDict[7].cubesum = 321;
    hero.m_nNowGameTimeLong = 75;
    hero.mLv = 3;
    for (int keys : {2, 3}) {
        hero.userData.keynum = keys;
        // The last argument is the model's place in the row: 1 has neighbours on both sides, 0
        // drops btnZuo and 2 drops btnYou, as the end of this test shows.
        menu->InitUIMenu(LevelEndReason::Won, 7, 1);
        EXPECT_TRUE(shown("tfmWin"));
        EXPECT_FALSE(shown("tfmDead"));
        EXPECT_EQ(text("txtScore")->text(), "Score: 420");
        EXPECT_EQ(text("txtBest")->text(), "Best: 500");
        EXPECT_EQ(text("txtTime")->text(), "Time: 01:15");
        EXPECT_EQ(text("txtKuaiShu")->text(), "Cubes: 321");  // the model's size, not the best score again
        EXPECT_EQ(menu->mPingJi->sprite ? menu->mPingJi->sprite->name : "", "images/comm/s");
        EXPECT_TRUE(shown("btnZuo"));
        EXPECT_TRUE(shown("btnYou"));
        EXPECT_EQ(shown("btnBox"), keys == 3);
        EXPECT_EQ(shown("btnBeginNext"), keys != 3);
        EXPECT_FALSE(shown("btnHome"));
    }
    // The panel's animation brings home and retry in.
    runFor(1.2);
    EXPECT_TRUE(shown("btnHome"));
    EXPECT_TRUE(shown("btnRetryPass"));
    // The first and last models have no way further out.
    menu->InitUIMenu(LevelEndReason::Won, 7, 0);
    EXPECT_FALSE(shown("btnZuo"));
    menu->InitUIMenu(LevelEndReason::Won, 7, 2);
    EXPECT_FALSE(shown("btnYou"));
}

TEST_F(ResultTest, NextGoesToTheLobbyWithItsBookkeeping) {
    playing(1, 1);
    hero.passed = true;
    for (int keys : {2, 3}) {
        hero.userData.keynum = keys;
        const int before = hero.userData.nUseSorce;
        menu->InitUIMenu(LevelEndReason::Won, 1, 0);
        click(keys == 3 ? "btnBox" : "btnBeginNext");
        EXPECT_FALSE(hero.passed);
        // Only the next button adds the 20; leaving through the chests with three keys adds
        // nothing, though both lead to the lobby.
        EXPECT_EQ(hero.userData.nUseSorce - before, keys <= 2 ? 20 : 0);
        EXPECT_FALSE(menu->gameObject()->activeSelf());
        EXPECT_TRUE(ui->uiMainOrigin->activeSelf());
        EXPECT_EQ(ui->cameraStat(), CameraView::Lobby);
    }
}

TEST_F(ResultTest, KeyImagesFillWholeKeysThenThePartOfTheNext) {
    struct Case {
        int score, saved;
        std::array<float, 3> fill;
        std::array<bool, 3> effect;
    };
    // At 220 points a key, 550 is 2.5 keys: two full images and a half. The effect marks only
    // whole keys beyond those already saved, so with one saved the first image stays full but
    // loses its effect. 660 is exactly three keys.
    const Case cases[] = {{550, 0, {1.0f, 1.0f, 0.5f}, {true, true, false}},
                          {550, 1, {1.0f, 1.0f, 0.5f}, {false, true, false}},
                          {660, 0, {1.0f, 1.0f, 1.0f}, {true, true, true}},
                          {0, 0, {0.0f, 0.0f, 0.0f}, {false, false, false}}};
    for (const Case& c : cases) {
        hero.userData.keynum = c.saved;
        menu->updateKey(c.score, 220);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(menu->keyImg[i]->fillAmount, c.fill[i]) << c.score << " key " << i;
            EXPECT_EQ(menu->keyEff[i]->activeSelf(), c.effect[i]) << c.score << " key " << i;
        }
    }
    // From the record and the run: 100 saved points, one key saved, 30 points this run.
    hero.userData.nowLv = 1;
    hero.userData.keynum = 1;
    hero.userData.keyscore = 100;
    hero.userCom.nowkeyscore = 30;
    menu->bulletUpdateKey();
    EXPECT_FLOAT_EQ(menu->keyImg[0]->fillAmount, 1.0f);
    // The saved key fills the first image; the saved 100 points and the run's 30 add up to 130 of
    // 220, about 0.59 of the second.
    EXPECT_NEAR(menu->keyImg[1]->fillAmount, 130.0f / 220.0f, 1e-5f);
}

TEST_F(ScreensTest, LobbyResetsTheScoreAndShowsTheHighestLevel) {
    // The two level fields differ on purpose: the label must follow nowLv, not lv.
    hero.userData.nowLv = 6;
    hero.userData.lv = 2;
    hero.userData.scoreNow = 900;
    hero.InGameing = hero.inGameingRealy = true;
    ui->uiGameing->setActive(true);
    ui->MainUIOpen();
    EXPECT_EQ(hero.userData.scoreNow, 0);
    EXPECT_FALSE(hero.InGameing);
    EXPECT_FALSE(hero.inGameingRealy);
    EXPECT_EQ(ui->lvText->text(), "Level 6");
    EXPECT_EQ(ui->clickBeginText->text(), "Tap to start");
    EXPECT_FALSE(ui->uiGameing->activeSelf());
    EXPECT_TRUE(ui->rawBegin->gameObject()->activeSelf());
    // The tools are still sliding in at 1 and rest at -1 once they reach showPos; 2 s is enough
    // for the slide.
    EXPECT_EQ(ui->toolStat, 1);
    runFor(2.0);
    EXPECT_EQ(ui->toolStat, -1);
    EXPECT_NEAR(glm::distance(ui->uiTools->transform().localPosition, ui->showPos), 0.0f, 1e-4f);
    // The lobby itself hides at once, while the tools and the top-left group take frames to reach
    // their hidden positions.
    ui->onMainClose();
    EXPECT_FALSE(ui->uiMainOrigin->activeSelf());
    runFor(2.0);
    EXPECT_NEAR(glm::distance(ui->uiTools->transform().localPosition, ui->hidePos), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(ui->tfmSetupTopLeft->transform.localPosition, ui->hideTopLeftPos), 0.0f, 1e-4f);
}

TEST_F(ScreensTest, IslandButtonFromLevelFourAndEitherIslandDotHidesTheButtonDot) {
    for (int lv : {3, 4}) {
        hero.userData.nowLv = lv;
        // Called again for each level, because the island button's visibility is worked out here
        // from nowLv.
        ui->uiTools->InitTools(&hero);
        EXPECT_EQ(ui->uiTools->btnIsland->gameObject()->activeSelf(), lv >= 4);
    }
    ui->IslandNewChange(true);
    ui->IslandGetChange(true);
    EXPECT_TRUE(ui->newIsland->activeSelf());
    // Clearing one island dot turns the button's dot off although the other was set and never
    // cleared, so the button does not show the two combined.
    ui->IslandGetChange(false);
    EXPECT_FALSE(ui->newIsland->activeSelf());
}

TEST_F(ScreensTest, TapToStartBeginsTheHighestMissionExceptInTheIsland) {
    writeModel("box", 2, 1, 2);
    levelXML l = row(1, "box", 1);
    // Starting needs both tables: the mission row points to its level through idx, and the level
    // row names the model written above.
    root->levelXMLDict.add(1, l);
    MissionlXML m;
    m.id = 1;
    MissionLevelXMLInfo info;
    info.idx = 1;
    m.levelinfo.push_back(info);
    root->missionXMLDict.add(1, m);
    ui->MainUIOpen();
    // With gameZone at 1 the tap must leave the lobby open and start nothing; the same tap at 0
    // then begins mission 1.
    root->gameZone = 1;
    click("ImageBegin");
    EXPECT_FALSE(hero.InGameing);
    EXPECT_TRUE(ui->uiMainOrigin->activeSelf());
    root->gameZone = 0;
    click("ImageBegin");
    EXPECT_TRUE(hero.InGameing);
    EXPECT_EQ(hero.userData.mission, 1);
    EXPECT_FALSE(ui->uiMainOrigin->activeSelf());
    // 0 is the tools' state on the way out, the counterpart of the 1 seen when the lobby opens.
    EXPECT_EQ(ui->toolStat, 0);
}
