// The in-level HUD: progress segments, the time display, score and grade, skill buttons, hold
// to fire, the camera's level entry and the back button.
#include "game/screens/UIGuide.h"
#include "game/shell/CGame.h"
#include "game/screens/OneSkillCon.h"
#include "game/screens/UIProg.h"
#include "tests/unit/game/screens/ScreensFixture.h"

using screenstest::ScreensTest;

TEST_F(ScreensTest, ProgressSegmentsShareSevenHundredUnitsAndExtraOnesHide) {
    struct Case {
        int models;
        std::vector<float> x;
        int width;
        size_t made;  // segments are made on demand and kept
    };
    // The order of the cases matters, because the segments stay on the same HUD. The last case
    // asks for one segment while three exist, so two must be hidden and the list must keep its
    // length.
    const Case cases[] = {{1, {0.0f}, 700, 1}, {3, {0.0f, 228.333f, 456.667f}, 223, 3}, {1, {0.0f}, 700, 3}};
    for (const Case& c : cases) {
        hero.mLv = c.models;
        ui->ShowProg();
        ASSERT_EQ(ui->progList.size(), c.made);
        int shown = 0;
        for (size_t i = 0; i < ui->progList.size(); ++i) {
            UIProg* p = ui->progList[i].get();
            ASSERT_TRUE(p);
            // Hidden segments are skipped because c.x holds positions only for the shown ones,
            // which come first in the list.
            if (!p->gameObject()->activeSelf()) continue;
            ++shown;
            EXPECT_NEAR(eng::ui::RectTransform::of(p->gameObject())->anchoredPosition().x, c.x[i], 0.01f) << c.models;
            EXPECT_EQ(p->iMax, c.width);
            // No percentage equals -1, so the first SetProg after ShowProg counts as a change.
            EXPECT_EQ(p->lastprog, -1);
            EXPECT_FLOAT_EQ(p->imgProg->sizeDelta.x, 0.0f);
        }
        EXPECT_EQ(shown, c.models);
    }
    // Filling: only a changed percentage resizes the bar.
    UIProg* first = ui->progList[0].get();
    first->SetProg(50);
    // Half of the 700 units of a single segment.
    EXPECT_FLOAT_EQ(first->imgProg->sizeDelta.x, 350.0f);
    // The width is spoiled by hand: a second SetProg(50) that did resize would bring 350 back, so
    // a width still at 1 proves the call was skipped.
    first->imgProg->setSize({1.0f, first->imgProg->sizeDelta.y});
    first->SetProg(50);
    EXPECT_FLOAT_EQ(first->imgProg->sizeDelta.x, 1.0f);
}

TEST_F(ScreensTest, TimePulsesOncePerSecondInTheLastTenAndShowsMinutesAndSeconds) {
    struct Case {
        float left;
        bool pulse;
        const char* shown;
    };
    // In order: seconds round up, so 00:00 shows only once the time is out; each pulse needs
    // a new last digit of the last ten.
    const Case cases[] = {{12.0f, false, "00:12"}, {10.0f, false, "00:10"}, {9.7f, false, "00:10"},
                          {9.0f, true, "00:09"},   {8.5f, false, "00:09"},  {7.9f, true, "00:08"},
                          {0.01f, true, "00:01"},  {0.0f, false, "00:00"},  {-1.0f, false, "00:00"},
                          {75.5f, false, "01:16"}};
    ui->havetime = 0;
    // 9.7 rounds up to 10 and does not pulse, 9.0 shows the new digit 9 and does, and 8.5 rounds
    // up to the same 9 and does not. 75.5 becomes 76 seconds, shown as 01:16.
    for (const Case& c : cases) {
        model->haveTime = c.left;
        // Clearing the refresh timer lets each case update at once, and clearing the click value
        // makes sure that a pulse seen below belongs to this case.
        ui->gameingtimeout = 0.0;
        ui->uiTextHaveTime->SetInteger("click", 0);
        ui->gameingUpdate();
        EXPECT_EQ(ui->uiTextHaveTime->GetInteger("click"), c.pulse ? 1 : 0) << c.left;
        EXPECT_EQ(ui->haveTimeText->text(), c.shown) << c.left;
    }
    // Refreshes wait 0.05 s.
    model->haveTime = 30.0f;
    ui->gameingUpdate();
    EXPECT_EQ(ui->haveTimeText->text(), "01:16");
}

TEST_F(ScreensTest, GradeSwapsAtOnceForDAndAfterTheEffectOtherwise) {
    playing(1, 1, 1000);
    eng::GameObject* grade = ui->mPingJi->gameObject();
    eng::GameObject* effect = ui->pingfengEffect.get();
    ui->sOldScoreStr = "";
    grade->setActive(false);

    // A grade of "d" takes the short way: the picture appears in the same call and the effect
    // object stays off.
    ui->UpdatePingJi(50);  // "d"
    EXPECT_TRUE(grade->activeSelf());
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(ui->mPingJi->sprite ? ui->mPingJi->sprite->name : "", "images/comm/d");
    EXPECT_EQ(text("caption")->text(), "Grade");

    ui->UpdatePingJi(60);  // still "d": nothing restarts
    EXPECT_FALSE(effect->activeSelf());

    // For a better grade the effect starts first and the old picture stays under it. The new one
    // is in place within 0.25 s, and the effect turns itself off within the following second.
    ui->UpdatePingJi(450);  // "s"
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(ui->mPingJi->sprite->name, "images/comm/d");
    runFor(0.25);
    EXPECT_EQ(ui->mPingJi->sprite->name, "images/comm/s");
    EXPECT_TRUE(effect->activeSelf());
    runFor(1.0);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(ScreensTest, ScoreChangesPulseTheTextAndGradeIt) {
    playing(1, 1, 1000);
    // The score is written straight into the field, so the text, the grade and the pulse must all
    // come from the next frame noticing the change.
    ui->scoreNow = 120;
    frame();
    EXPECT_EQ(ui->scoreText->text(), "120");
    EXPECT_EQ(ui->sOldScoreStr, "c");
    EXPECT_EQ(ui->scorestat, 1);
    runFor(0.3);
    EXPECT_EQ(ui->scorestat, 0);
    // The score text rests at a scale of 2, not 1, so the pulse has to return there.
    EXPECT_NEAR(ui->scoreText->transform().localScale.x, 2.0f, 1e-4f);
}

TEST_F(ScreensTest, SkillsOfferedByLevelOrEarnedStackInTableOrder) {
    hero.userData.nowLv = 9;
    hero.userData.mission = 8;
    // Skill 4 is put on the earned list here, and it stays there for the second half of the test.
    hero.userData.szLuckSkillList.push_back(4);
    ui->OnShowSkillData(1);
    std::vector<int> offered;
    for (int id = 1; id <= 4; ++id) {
        eng::GameObject* b = ui->GetOneSkillTransform(id);
        ASSERT_TRUE(b) << id;
        EXPECT_EQ(b->name, std::to_string(id));
        if (b->activeSelf()) offered.push_back(id);
    }
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_NEAR(ui->GetOneSkillTransform(4)->transform.localPosition.y, -540.0f, 1e-3f);
    EXPECT_EQ(ui->GetOneSkillTransform(9), nullptr);
    // With no charge the button shows the price of one; with charges, how many are left.
    auto* con = ui->GetOneSkillTransform(1)->getComponent<OneSkillCon>();
    EXPECT_EQ(con->tCsNum->plainText(), "");
    EXPECT_TRUE(con->oListBody->activeSelf());
    hero.userData.szSkillData[1] = 3;
    // The charges were written straight into the user data, so the button has to be told to read
    // them again.
    con->OnUpdateData();
    EXPECT_EQ(con->tCsNum->plainText(), "3");
    EXPECT_FALSE(con->oListBody->activeSelf());

    // A hidden level (above 10000) offers only what the player has gone past.
    hero.userData.mission = 10001;
    // With nowLv at 5, skill 1 is still offered and skill 2 no longer is. Skill 4 stays because it
    // is still on the earned list.
    hero.userData.nowLv = 5;
    ui->OnShowSkillData(1);
    EXPECT_TRUE(ui->GetOneSkillTransform(1)->activeSelf());
    EXPECT_FALSE(ui->GetOneSkillTransform(2)->activeSelf());
    EXPECT_TRUE(ui->GetOneSkillTransform(4)->activeSelf());
    EXPECT_EQ(ui->tfSkillList->transform.childCount(), 4);  // made once, then reused
}

TEST_F(ScreensTest, SkillClicksCountUnlessTheMenuLeavesAndBombAndFreezeNeedEnemies) {
    hero.userData.nowLv = 13;
    hero.userData.mission = 12;
    // Nine charges each keep the price out of this test, so a refusal can only come from the menu
    // state or from the enemy count.
    for (int id = 1; id <= 4; ++id) hero.userData.szSkillData[id] = 9;
    ui->OnShowSkillData(1);
    struct Case {
        int menu;
        int skill;
        int enemies;
        bool started;
        bool refused;
    };
    // A skillMeunStat of 0 makes the click do nothing, without a message, while 1 and -1 let it
    // through. With no enemies skills 1 and 3 are refused with a message, but skill 2 still
    // starts.
    const Case cases[] = {{1, 4, 1, true, false}, {1, 3, 1, true, false}, {0, 4, 1, false, false}, {-1, 4, 1, true, false},
                          {-1, 1, 0, false, true}, {-1, 3, 0, false, true}, {-1, 2, 0, true, false}};
    for (const Case& c : cases) {
        auto* con = ui->GetOneSkillTransform(c.skill)->getComponent<OneSkillCon>();
        // The same buttons serve several cases, so a running effect and a disabled button from an
        // earlier case are undone first. The message list and skillShooted are cleared for the
        // same reason.
        con->bEffect = false;
        con->button->setInteractable(true);
        messages.clear();
        hero.skillShooted = false;
        enemy->haveEnemy = c.enemies;
        ui->skillMeunStat = c.menu;
        con->OnUserSkill();
        EXPECT_EQ(con->bEffect, c.started) << c.skill << " menu " << c.menu;
        EXPECT_EQ(con->button->interactable(), !c.started);
        EXPECT_EQ(!messages.empty() && messages.back() == "No enemies left!", c.refused) << c.skill;
        // A skill that has started leaves its guide entry at 3. tryGet gives a null pointer when
        // there is no entry, hence the check before the value is read.
        const int* guide = hero.userData.szOpenSkillGuide.tryGet(c.skill);
        if (c.started) { EXPECT_TRUE(guide && *guide == 3); }
    }
}

TEST_F(ScreensTest, ASkillUseSpendsAChargeAndWithNoneLeftBuysOneAtItsPrice) {
    hero.userData.nowLv = 13;
    hero.userData.mission = 12;
    ui->OnShowSkillData(1);
    ui->skillMeunStat = -1;
    auto* con = ui->GetOneSkillTransform(4)->getComponent<OneSkillCon>();
    // The price is read from the button's own store row, so the cases below hold whatever the
    // table says, as long as it is above zero.
    const int price = con->storexml.nPrice;
    ASSERT_GT(price, 0);
    struct Case {
        int charges, diamonds;
        bool asks, started;
        int chargesAfter, diamondsAfter;
        const char* message;
    };
    root->langXML[2605] = "Buy";
    root->langXML[2606] = "OK";
    root->langXML[2607] = "Cancel";
    root->langXML[2608] = "Spend {0} on {1} x {2}?";
    // A use that spends diamonds asks first and spends nothing until OK.
    const Case cases[] = {{2, 0, false, true, 1, 0, nullptr},
                          {0, price + 5, true, true, 0, 5, nullptr},
                          {0, price - 1, false, false, 0, price - 1, "Not enough diamonds"}};
    // With two charges one is spent and no question is asked. With none and price + 5 diamonds the
    // question comes, and OK leaves 5 diamonds and still 0 charges, as the one bought is used at
    // once. With price - 1 the refusal comes without a question.
    for (const Case& c : cases) {
        con->bEffect = false;
        con->button->setInteractable(true);
        messages.clear();
        hero.userData.szSkillData[4] = c.charges;
        hero.userData.diamond = c.diamonds;
        // A use costs nothing while a charge is left. Only an empty stock has a price.
        EXPECT_EQ(hero.skillUsePrice(4), c.charges > 0 ? 0 : price);
        con->OnUserSkill();
        EXPECT_EQ(shown("uiYesno"), c.asks) << c.charges << " " << c.diamonds;
        if (c.asks) {
            EXPECT_FALSE(con->bEffect);
            EXPECT_EQ(hero.userData.diamond, c.diamonds);
            click("bOkBut");
            runFor(0.3);  // the pop-up's close
        }
        EXPECT_EQ(con->bEffect, c.started) << c.charges << " " << c.diamonds;
        EXPECT_EQ(hero.skillCount(4), c.chargesAfter);
        EXPECT_EQ(hero.userData.diamond, c.diamondsAfter);
        EXPECT_EQ(!messages.empty() && messages.back() == (c.message ? c.message : ""), c.message != nullptr);
        EXPECT_EQ(con->tCsNum->plainText(), c.chargesAfter > 0 ? std::to_string(c.chargesAfter) : "");
    }
}

TEST_F(ScreensTest, CooldownCountsDownThenTheButtonFlashesReady) {
    hero.userData.nowLv = 13;
    hero.userData.mission = 12;
    ui->uiGameing->setActive(true);
    ui->OnShowSkillData(1);
    ui->skillMeunStat = -1;
    auto* con = ui->GetOneSkillTransform(4)->getComponent<OneSkillCon>();
    // A single charge pays for the use, so no purchase question gets in the way of the cooldown.
    hero.userData.szSkillData[4] = 1;
    con->OnUserSkill();
    runFor(2.5);
    // The cooldown lasts 10 s. After 2.5 s there are 7.5 left, which the text rounds up to 8 and
    // the fill shows as 7.5 / 10 = 0.75.
    EXPECT_EQ(con->tCdText->text(), "8");
    EXPECT_NEAR(con->skillFill->fillAmount, 0.75f, 0.01f);
    EXPECT_FALSE(con->partsys->activeSelf());
    // This makes 10.5 s in all, just past the end of the cooldown. The button must be usable
    // again, with its text and fill cleared and the ready flash on.
    runFor(8.0);
    EXPECT_FALSE(con->bEffect);
    EXPECT_TRUE(con->button->interactable());
    EXPECT_EQ(con->tCdText->text(), "");
    EXPECT_FLOAT_EQ(con->skillFill->fillAmount, 0.0f);
    EXPECT_TRUE(con->partsys->activeSelf());
}

TEST_F(ScreensTest, LevelEntryOpensInputWhenTheCameraArrivesAndSlidesTheMenuIn) {
    playing(3, 3);
    hero.userData.nowLv = 3;
    hero.nLv = 0;
    ui->gameingShow();
    EXPECT_EQ(ui->cameraStat(), CameraView::Level);
    EXPECT_FALSE(ui->rawBegin->gameObject()->activeSelf());
    // The camera is still travelling after 0.5 s and has arrived by 1.1 s. Input must not open
    // before that, or the player could fire during the flight.
    runFor(0.5);
    EXPECT_FALSE(hero.inGameingRealy);
    runFor(0.6);
    EXPECT_EQ(ui->cameraStat(), CameraView::AtRest);
    EXPECT_TRUE(hero.inGameingRealy);
    EXPECT_TRUE(ui->uiGameing->activeSelf());
    EXPECT_TRUE(ui->rawFire->gameObject()->activeSelf());
    EXPECT_EQ(ui->clickBeginText->text(), "Hold to paint");
    const glm::vec3 cam = ui->mycamera->transform.localPosition;
    EXPECT_NEAR(glm::distance(cam, ui->cameraRunPos), 0.0f, 1e-4f);
    // Mission 3 introduces the bomb: its panel holds the menu back until the player closes
    // it, then the bomb flashes once the menu is in.
    EXPECT_EQ(ui->nNowLuckLevel, 1);
    ASSERT_TRUE(ui->uiGuide && ui->uiGuide->shown());
    // The panel pops its own body, not another screen's part of the same name.
    ASSERT_TRUE(ui->uiGuide->body);
    EXPECT_EQ(ui->uiGuide->body->transform.parent(), &ui->uiGuide->gameObject()->transform);
    // The guide entry is 1 once the panel has been shown, and using the skill later raises it to
    // 3.
    EXPECT_EQ(hero.userData.szOpenSkillGuide[1], 1);
    // Half a second with the panel open shows that the menu really waits for onClose and is not
    // merely slow to start.
    runFor(0.5);
    EXPECT_NE(ui->skillMeunStat, 1);
    ui->uiGuide->onClose();
    runFor(0.3);
    EXPECT_FALSE(ui->uiGuide->shown());
    runFor(2.0);
    // skillMeunStat is 1 while the menu slides in and -1 once it stands at showSkillPos.
    EXPECT_EQ(ui->skillMeunStat, -1);
    EXPECT_NEAR(glm::distance(ui->uiMainSkill->transform.localPosition, ui->showSkillPos), 0.0f, 1e-3f);
    EXPECT_EQ(ui->nNowLuckLevel, 0);
    auto* bomb = ui->GetOneSkillTransform(1)->getComponent<OneSkillCon>();
    EXPECT_TRUE(bomb->hongdian->activeSelf());

    // A revive entry introduces nothing and the menu comes in at once.
    model->isRelife = true;
    // The menu is put back at its hidden place so that the second entry has a slide to make.
    // Seeing it at 1 just after the camera's arrival shows that nothing held it back.
    ui->uiMainSkill->transform.localPosition = ui->hideSkillPos;
    ui->gameingShow();
    runFor(1.1);
    EXPECT_EQ(ui->nNowLuckLevel, 0);
    EXPECT_EQ(ui->skillMeunStat, 1);
}

// A normal release sets the count of 7 back to 0, but one made while skillShooted is set must
// leave it alone. The press and release states have to change on both the HUD and the model.
TEST_F(ScreensTest, ReleasingDuringRapidFireKeepsTheHitCount) {
    for (bool rapid : {false, true}) {
        ui->onGameMouseDown();
        EXPECT_TRUE(model->backMouseDown);
        EXPECT_FALSE(ui->uiMainOriginTip->activeSelf());
        hero.bulletCountAppend = 7;
        hero.skillShooted = rapid;
        ui->onGameMouseUp();
        EXPECT_FALSE(ui->backMouseDown);
        EXPECT_FALSE(model->backMouseDown);
        EXPECT_EQ(hero.bulletCountAppend, rapid ? 7 : 0);
    }
    // One press per pass, counted by the HUD and by the model alike.
    EXPECT_EQ(ui->backMouseDownNo, 2);
    EXPECT_EQ(model->backMouseDownNo, 2);
}

TEST_F(ScreensTest, BackToTheLobbyIsRefusedAfterAWallWhileFinishedAndWhileTravelling) {
    writeModel("box", 2, 1, 2);
    CGame* travel = hero.playerRoot->getComponent<CGame>();
    struct Case {
        bool wall, finished, moving, leaves;
    };
    // Each of the first three cases sets exactly one obstacle, so each is shown to be enough by
    // itself. The last sets none and must leave.
    const Case cases[] = {{true, false, false, false}, {false, true, false, false}, {false, false, true, false},
                          {false, false, false, true}};
    for (const Case& c : cases) {
        play("box", 1);
        hero.boomed = c.wall;
        if (c.finished) model->finished = LevelState::Ended;
        travel->movestat = c.moving ? 1 : 0;
        // The lobby object is turned off first, so finding it active afterwards can only come from
        // leaveLevel.
        ui->uiMainOrigin->setActive(false);
        ui->leaveLevel();
        EXPECT_EQ(model->lastFailStat == LevelEndReason::Back, c.leaves);
        EXPECT_EQ(ui->uiMainOrigin->activeSelf(), c.leaves);
        // The cases share the same hero, model and travel objects, so an obstacle left standing
        // would make the next case refuse for the wrong reason.
        travel->movestat = 0;
        hero.boomed = false;
        model->lastFailStat = LevelEndReason::None;
        model->finished = LevelState::Idle;
    }
}
