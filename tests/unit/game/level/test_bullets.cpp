#include "LevelFixture.h"

using leveltest::LevelTest;

namespace {
// Row 5: a bonus zone on ring 2 in front of a wall on ring 1, both on the line of fire.
void addBonusThenWall(gameRoot& root) {
    enemyXML r;
    r.id = 5;
    leveltest::ring(r.n2List, r.speed2List, r.dis2List, {{37, 41, 1, 0}}, {1, 1}, {180, 360});
    leveltest::ring(r.n1List, r.speed1List, r.dis1List, {{34, 39, 1, 0}}, {1, 1}, {180, 360});
    root.enemyXMLDict.add(5, r);
}
}  // namespace

TEST_F(LevelTest, AWallHitBouncesBackAndEndsTheLevelWithReasonTwo) {
    writeModel("box", 3, 2, 3);
    play("box", 2);
    runFor(0.5);
    model->fireDown();
    const double hit = runUntil([&] { return hero.boomed; }, 2.0);
    ASSERT_GT(hit, 0.0);
    EXPECT_TRUE(enemy->stopRun);
    EXPECT_EQ(model->finished, LevelState::Running) << "the level ends once the bullet has bounced back";
    const double ended = runUntil([&] { return model->finished == LevelState::Ended; }, 2.0);
    EXPECT_NEAR(ended - hit, 0.6, 2.0 / 60);
    EXPECT_EQ(model->lastFailStat, LevelEndReason::WallHit);
    EXPECT_TRUE(model->boomed());
    EXPECT_EQ(model->iNext, 0) << "no bullet got through";
    EXPECT_EQ(hero.userData.dead, 1);
    frame();
    EXPECT_EQ(Cbullet::bulletNowCount, 0);
    // The rings stay where the hit left them.
    const float yaw = enemy->e1->euler.y;
    runFor(1.0);
    EXPECT_EQ(enemy->e1->euler.y, yaw);

    // Revive: the clock resumes where it stopped, the rings move again.
    const float left = model->haveTime;
    model->beginContinue();
    hero.boomed = false;
    frame();
    EXPECT_EQ(model->finished, LevelState::Running);
    EXPECT_NEAR(model->haveTime, left, 0.05f);
    runFor(0.5);
    EXPECT_GT(enemy->e1->euler.y, yaw);
}

TEST_F(LevelTest, BulletsInFlightAtAWallHitAreRemovedWithoutRevealing) {
    // No wall at first: bullets fly; then a wall turns into the line of fire.
    writeModel("box", 4, 3, 4);
    play("box", 1);
    runFor(0.5);
    model->fireDown();
    runUntil([&] { return Cbullet::bulletNowCount >= 3; }, 3.0);
    const int built = model->iNext;
    hero.boomed = true;  // what the wall-hit bullet reports to the player
    frame();
    frame();
    EXPECT_EQ(Cbullet::bulletNowCount, 0);
    EXPECT_LE(model->iNext, built + 1);  // only one that had already landed may still reveal
}

TEST_F(LevelTest, ABonusZoneScores110PlusComboAndAWallBehindItClearsTheBonus) {
    writeModel("box", 3, 2, 3);
    play("box", 3);
    runFor(0.5);
    model->fireDown();
    runUntil([&] { return model->iNext >= 1; }, 2.0);
    EXPECT_EQ(hero.userData.scoreNow, 110);
    runUntil([&] { return model->iNext >= 5; }, 2.0);
    EXPECT_EQ(hero.userData.scoreNow, 5 * 110 + 0);  // bonus hits never grow the combo
    model->fireUp();

    addBonusThenWall(*root);
    play("box", 5);
    runFor(0.5);
    model->fireDown();
    runUntil([&] { return hero.boomed; }, 2.0);
    int bouncing = 0;
    for (Cbullet* b : bullets())
        if (b->boomedState() == 1) {
            ++bouncing;
            EXPECT_FALSE(b->hasBonus());
        }
    EXPECT_EQ(bouncing, 1);
}

TEST_F(LevelTest, RapidFireBulletsStopAtWallsWithoutEndingTheLevelAndShortenTheAimingLine) {
    writeModel("box", 3, 2, 3);
    play("box", 2);
    runFor(0.5);
    hero.skillShooted = true;
    hero.skillShootBeginTime = eng::Time::now;
    hero.skillShootEndTime = eng::Time::now + 1.0;
    runFor(0.8);
    EXPECT_EQ(model->finished, LevelState::Running);
    EXPECT_FALSE(hero.boomed);
    EXPECT_EQ(model->iNext, 0);
    EXPECT_TRUE(enemy->lineShoot->gameObject()->activeSelf());
    // The line ends at the face of ring 1's wall.
    const float toCentre = glm::distance(model->launcher->transform.position(), model->transform().position());
    EXPECT_NEAR(Cbullet::lineLastDis, toCentre - LevelLayout::ring1Radius - LevelLayout::wallThickness * 0.5f, 0.2f);
    runFor(0.4);
    EXPECT_FALSE(hero.skillShooted);
    EXPECT_FALSE(enemy->lineShoot->gameObject()->activeSelf());
}
