#include "LevelFixture.h"

#include <cmath>

using leveltest::LevelTest;

namespace {
float yawOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
}  // namespace

// Shot times of one press, read off the moments the next-shot time moves.
TEST_F(LevelTest, FireRateRampsFromTenToTwentyShotsASecondAndRestartsOnANewPress) {
    writeModel("box", 6, 8, 6);
    play("box", 1, 200);
    runFor(0.6);  // past the half second without shots
    std::vector<double> shots;
    double last = model->inputtimeout;
    model->fireDown();
    const double pressed = eng::Time::now;
    for (int i = 0; i < 4 * 60; ++i) {
        frame();
        if (model->inputtimeout != last) {
            shots.push_back(eng::Time::now);
            last = model->inputtimeout;
        }
    }
    ASSERT_GT(shots.size(), 50u);
    EXPECT_NEAR(shots[0], pressed + 1.0 / 60, 1e-6);  // the first frame of the press
    EXPECT_NEAR(shots[1] - shots[0], 0.1, 1.0 / 60 + 1e-6);
    // After 2.5 s of holding the interval is 0.05 s (3 frames at 60 fps).
    std::vector<double> late;
    for (size_t i = 1; i < shots.size(); ++i)
        if (shots[i - 1] - pressed > 2.6) late.push_back(shots[i] - shots[i - 1]);
    ASSERT_FALSE(late.empty());
    for (double gap : late) EXPECT_NEAR(gap, 0.05, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(model->inputspdNow, 0.05f);

    model->fireUp();
    runFor(0.5);
    model->fireDown();
    frame();
    EXPECT_NEAR(model->inputspdNow, 0.1f, 0.001f);
}

TEST_F(LevelTest, NoShotInTheFirstHalfSecondAfterTheModelIsBuilt) {
    writeModel("box", 3, 2, 3);
    play("box", 1);
    const double built = eng::Time::now;
    model->fireDown();
    const double first = runUntil([&] { return Cbullet::bulletNowCount > 0; }, 2.0);
    ASSERT_GT(first, 0.0);
    EXPECT_GE(first, built + 0.5 - 1e-6);
    EXPECT_LT(first, built + 0.5 + 2.0 / 60);
}

TEST_F(LevelTest, EveryArrivingBulletRevealsTheNextCubeAndTheLastOneWinsWithASpin) {
    writeModel("box", 3, 2, 3);  // 18 cubes
    play("box", 1);
    runFor(0.5);
    model->fireDown();
    int most = 0;
    const double won = runUntil(
        [&] {
            most = std::max(most, Cbullet::bulletNowCount);
            return model->finished == LevelState::Ended;
        },
        10.0);
    ASSERT_GT(won, 0.0);
    model->fireUp();
    EXPECT_GT(most, 1) << "bullets should overlap in flight";
    EXPECT_EQ(model->lastFailStat, LevelEndReason::Won);
    EXPECT_EQ(model->prog, 100);
    EXPECT_EQ(model->iNext, -1);
    // Every cube shows its own vertices again.
    EXPECT_EQ(model->vox->voxelChunk.editVertices, model->vox->voxelChunk.sourceVertices);
    EXPECT_EQ(hero.userData.scoreNow, 18 * 10 + 3 * (0 + 1 + 2 + 3 + 4 + 5));  // one press: the combo grows every 3 hits

    // The win spin takes 4 s; the victory effect comes 2 s after the win at the earliest.
    double victory = -1.0;
    const double spun = runUntil(
        [&] {
            if (victory < 0 && model->victoryObj->activeSelf()) victory = eng::Time::now;
            return model->colorfinished;
        },
        6.0);
    EXPECT_NEAR(spun - won, 4.0, 2.0 / 60);
    EXPECT_EQ(model->finished, LevelState::Idle);
    runFor(0.6);
    if (victory < 0 && model->victoryObj->activeSelf()) victory = eng::Time::now;
    EXPECT_GE(victory - won, 2.0);
    EXPECT_LE(victory - won, 2.6);
    // A single level ends on the result screen; the launcher has slid down to the bottom layer.
    EXPECT_NEAR(model->shooter->transform.localPosition.y, model->vox->voxelChunk.sortVoxels[0].y - 0.15f, 1e-4);
}

// Cubes are turned to whichever end of the line of fire needs less than a quarter turn.
TEST_F(LevelTest, TurningRuleBringsTheCubeOntoTheLineOfFire) {
    writeModel("box", 3, 1, 3);
    play("box", 1);
    struct Case {
        glm::vec3 cube;
        int fwd;
        float turn;  // degrees, positive to the right
    } cases[] = {
        {{1, 0, 1}, 1, -45.0f},    // 45 degrees right, in front: to the far end
        {{1, 0, -1}, -1, 45.0f},   // 135 degrees right: to the near end
        {{-1, 0, 1}, 1, 45.0f},    // 45 degrees left
        {{0, 0, 2}, 1, 0.0f},      // straight ahead
    };
    for (const Case& c : cases) {
        model->transform().setRotation(glm::quat(1, 0, 0, 0));
        model->vox->voxelChunk.sortVoxels[model->iNext] = c.cube;
        model->lastZ = -1;
        model->turnAroundUpdate();
        EXPECT_EQ(model->fwd, c.fwd) << c.cube.x << "," << c.cube.z;
        const float turn = yawOf(model->voxelTurnTo * glm::vec3(0, 0, 1));
        EXPECT_NEAR(turn, c.turn, 0.01f) << c.cube.x << "," << c.cube.z;
        const glm::vec3 onLine = model->voxelTurnTo * c.cube;
        EXPECT_NEAR(std::remainder(yawOf(onLine) - (c.fwd > 0 ? 0.0f : 180.0f), 360.0f), 0.0f, 0.01f);
    }
}

TEST_F(LevelTest, TimeOutAfterTheLimitPlusTwiceTheAddedTime) {
    writeModel("box", 3, 2, 3);
    const double begun = eng::Time::now;
    play("box", 1, 60);
    enemy->AddTimeEffectBegin();
    runFor(2.0);
    enemy->AddTimeEffectBegin();
    runFor(2.0);
    EXPECT_FLOAT_EQ(model->haveTimeAdd, 40.0f);
    runUntil([&] { return eng::Time::now - begun > 99.9; }, 100.0);
    EXPECT_EQ(model->finished, LevelState::Running);
    EXPECT_GT(model->haveTime, 0.0f);
    runFor(0.2);
    EXPECT_EQ(model->finished, LevelState::Ended);
    EXPECT_EQ(model->lastFailStat, LevelEndReason::TimeOut);
    EXPECT_TRUE(model->timeout);
    EXPECT_FLOAT_EQ(model->haveTime, 0.0f);
}

TEST_F(LevelTest, PausedSpansMoveTheClock) {
    writeModel("box", 3, 2, 3);
    play("box", 1, 60);
    model->stopTime();
    runFor(30.0);
    model->continueTime();
    runFor(0.1);
    EXPECT_GT(model->haveTime, 59.0f);
}

// The launcher skin is a model from the save: over the model budget it is refused (the default
// launcher stays usable), not built at any size.
TEST_F(LevelTest, OversizedLauncherSkinIsRefused) {
    writeModel("bigskin", 26, 25, 26);  // 16,900 cubes
    writeModel("smallskin", 3, 3, 3);
    auto launcherModel = [&]() -> MVVoxModel* {
        eng::Animator* a = model->shooterAnimator.get();
        return a ? a->gameObject()->getComponentInChildren<MVVoxModel>(true) : nullptr;
    };
    eng::Log::clear();
    model->changeShooter("bigskin", 1.0f);
    runFor(0.2);
    ASSERT_TRUE(launcherModel());
    EXPECT_FALSE(launcherModel()->vox);
    EXPECT_TRUE(eng::Log::contains("[MVImport] Refused: model has 16900 cubes, more than 16384"));
    model->changeShooter("smallskin", 1.0f);
    runFor(0.2);
    ASSERT_TRUE(launcherModel());
    EXPECT_TRUE(launcherModel()->vox);
}

// Broken or missing models leave the level without a model; the player can still leave it.
TEST_F(LevelTest, MissingBrokenOrOversizedModelsLeaveTheLevelEmptyButLeavable) {
    writeFile("broken", "VOX \x96\0\0\0NOPE");
    writeModel("huge", 15, 13, 14);  // 2730 cubes
    for (const char* scene : {"missing", "broken", "huge", ""}) {
        eng::Log::clear();
        play(scene, 2);
        EXPECT_EQ(model->finished, LevelState::Idle) << scene;
        EXPECT_EQ(model->iNext, -1) << scene;
        EXPECT_NE(eng::Log::firstError(), "") << scene;
        model->fireDown();
        runFor(1.0);
        EXPECT_EQ(Cbullet::bulletNowCount, 0) << scene;
        model->returnToMain(LevelEndReason::Back);
        EXPECT_EQ(model->lastFailStat, LevelEndReason::Back) << scene;
        EXPECT_TRUE(model->returnMain) << scene;
        EXPECT_TRUE(plat->questionBox->activeSelf()) << scene;
        model->fireUp();
    }
    EXPECT_TRUE(eng::Log::contains("[MVVoxModel] Invalid file path"));
}
