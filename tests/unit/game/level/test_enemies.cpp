/*
 * Tests enemy rings in two ways. The plain tests feed speed and distance lists straight into
 * EnemyData and step its clock by hand. The LevelTest cases play a small level and read the rings,
 * walls, bombs and launcher after simulated time has passed. In those, a custom row must be in
 * root->enemyXMLDict and the model written before play names them. Game state then moves on
 * through runFor and runUntil, so two reads with neither between them see the same frame.
 */
#include "LevelFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/Accessibility.h"
#include "game/shell/GameLayers.h"

#include <cmath>

using leveltest::LevelTest;

namespace {

// The ring's position after `seconds` of 1/60 s frames.
float runRing(EnemyData& e, double seconds) {
    // Frames start at dt because time 0 already went to beginMotion. The 1e-9 keeps the last frame
    // when the summed steps land a hair above the target, so 1.0 s gives 60 calls.
    const double dt = 1.0 / 60.0;
    float p = 0.0f;
    for (double t = dt; t <= seconds + 1e-9; t += dt) p = e.run(t);
    return p;
}

// Motion begins at time 0, so the times runRing passes in are seconds since the start. The group
// row is the same for each caller, which leaves speeds and distances as the sole difference
// between cases.
EnemyData motion(std::vector<float> speeds, std::vector<float> dis) {
    EnemyData e;
    e.setLists({{0, 4, 1, 0}}, speeds, dis, nullptr);
    e.beginMotion(0.0);
    return e;
}

}  // namespace

// Within a segment the acceleration is (end speed² - start speed²) / (2 * length). From 60 to 0
// over 180 degrees that is -3600 / 360 = -10, so after 3 s the ring stands at 60 * 3 - 5 * 9 =
// 135.
TEST(EnemyMotion, PiecewiseConstantAccelerationThroughTheLists) {
    struct Case {
        std::vector<float> speed, dis;
        double at;
        float yaw;
        // At 30 degrees a second one frame is worth 0.5 degrees, so 0.6 allows about one frame of
        // error. Cases read after a segment change get more room.
        float tolerance;
    } cases[] = {
        // Constant 30 degrees a second: 0..90, 90..360, then 360..450 on the next pass.
        {{30, 30}, {90, 360}, 1.0, 30.0f, 0.6f},
        {{30, 30}, {90, 360}, 6.0, 180.0f, 1.2f},
        {{30, 30}, {90, 360}, 13.0, 390.0f, 1.2f},
        // Starts at the last speed (60) and slows to 0 at 180 (a = -10), then speeds up to 60 at 360.
        {{0, 60}, {180, 360}, 3.0, 135.0f, 0.6f},
        {{0, 60}, {180, 360}, 9.0, 225.0f, 1.5f},
        // Backwards.
        {{-22, -22}, {-180, -360}, 2.0, -44.0f, 0.6f},
    };
    for (const Case& c : cases) {
        EnemyData e = motion(c.speed, c.dis);
        EXPECT_NEAR(runRing(e, c.at), c.yaw, c.tolerance) << c.speed[0] << " " << c.dis[0] << " at " << c.at;
    }
    // Slowing from 60 at -10 takes 6 s, so at 6.5 s the ring is in the second segment, where the
    // acceleration is 3600 / 360 = 10.
    EnemyData slow = motion({0, 60}, {180, 360});
    EXPECT_FLOAT_EQ(slow.nowA, -10.0f);
    runRing(slow, 6.5);
    EXPECT_EQ(slow.step, 1);
    EXPECT_FLOAT_EQ(slow.nowA, 10.0f);
    // A full turn at 30 degrees a second takes 12 s, so 12.5 s falls in the second pass. Points
    // keep counting up across passes: the first one comes round again at 360 + 90 = 450.
    EnemyData pass = motion({30, 30}, {90, 360});
    runRing(pass, 12.5);
    EXPECT_EQ(pass.round, 1);
    EXPECT_FLOAT_EQ(pass.nextPoint, 450.0f);
}

// Rows that break the table's rules must neither hang nor produce nonsense angles.
TEST(EnemyMotion, BrokenRowsAreMendedAndNeverRunAway) {
    struct Case {
        const char* what;
        std::vector<enemyXML::Group> groups;
        std::vector<float> speed, dis;
    } cases[] = {
        {"zero-length segments", {{0, 4, 1, 0}}, {10, 10}, {0, 0}},
        {"unequal lists", {{0, 4, 1, 0}}, {10, 10, 10}, {90, 360}},
        {"speed away from the position", {{0, 4, 1, 0}}, {-10, -10}, {90, 360}},
        {"standing still", {{0, 4, 1, 0}}, {0, 0}, {90, 360}},
        {"groups outside and overlapping", {{70, 80, 1, 0}, {2, 6, 2, 0}, {4, 9, 3, 0}}, {10, 10}, {90, 360}},
        {"one entry", {{0, 4, 1, 0}}, {10}, {90}},
    };
    for (const Case& c : cases) {
        EnemyData e;
        std::string fault;
        // The result of setLists is ignored on purpose: the lists must be usable even after a
        // fault was found.
        e.setLists(c.groups, c.speed, c.dis, &fault);
        e.beginMotion(0.0);
        const float p = runRing(e, 5.0);
        EXPECT_TRUE(std::isfinite(p)) << c.what;
        // A group is a half-open range of the 72 wall slots, so 72 is a legal end but not a legal
        // start, and an empty group must not survive.
        for (const auto& g : e.nList) {
            EXPECT_GE(g[0], 0) << c.what;
            EXPECT_LE(g[1], 72) << c.what;
            EXPECT_LT(g[0], g[1]) << c.what;
        }
        // Groups must come out sorted and without overlap, though touching is allowed. The input
        // row has {70, 80} first, and {2, 6} runs into {4, 9}.
        for (size_t i = 1; i < e.nList.size(); ++i) EXPECT_GE(e.nList[i][0], e.nList[i - 1][1]) << c.what;
    }
}

TEST_F(LevelTest, RingsShowGroupsWithBonusZonesThatWrapAroundTheRing) {
    // The second ring's lists are left empty, which is what the last check on ring 2 relies on.
    enemyXML r;
    r.id = 20;
    leveltest::ring(r.n1List, r.speed1List, r.dis1List, {{70, 72, 1, 0}}, {10, 10}, {180, 360});
    root->enemyXMLDict.add(20, r);
    writeModel("box", 3, 2, 3);
    play("box", 20);
    CEnemyObject* ring1 = plat->e1.get();
    // Folds three separate facts into one string: whether the wall object is active, whether its
    // renderer is on, and the layer of its first child. A bonus slot is active but has its
    // renderer off.
    auto shownAs = [&](int s) {
        eng::GameObject* w = ring1->walls[s].get();
        if (!w->activeSelf()) return std::string("hidden");
        return std::string(ring1->wallsRender[s]->enabled() ? "wall" : "bonus") +
               (w->transform.child(0)->gameObject()->layer == GameLayer::BonusPoint ? "@bonus" : "@npc");
    };
    for (int s : {70, 71}) EXPECT_EQ(shownAs(s), "wall@npc") << s;
    for (int s : {0, 1, 2, 67, 68, 69}) EXPECT_EQ(shownAs(s), "bonus@bonus") << s;
    for (int s : {3, 66, 36}) EXPECT_EQ(shownAs(s), "hidden") << s;
    // The count goes by groups, not walls: slots 70 and 71 make one enemy.
    EXPECT_EQ(enemy->haveEnemy, 1);
    EXPECT_FALSE(plat->e2->walls[0]->activeSelf()) << "ring 2 has no enemies";
}

TEST_F(LevelTest, FreezeStopsTheRingsFor5Point8SecondsAndTheyResumeWhereTheyStopped) {
    writeModel("box", 3, 2, 3);
    play("box", 4);
    runFor(1.0);
    enemy->freeze();
    // Read after freeze() but before another frame, so these are the exact angles the rings must
    // hold.
    const float y1 = enemy->e1->euler.y, y2 = enemy->e2->euler.y;
    // Shows that the ring had moved during the first second; otherwise the equality checks below
    // could pass on a ring that never turns.
    EXPECT_NE(y1, 0.0f);
    int iceShown = 0;
    for (auto& ice : plat->e1->icesAnimator)
        if (ice && ice->gameObject()->activeSelf()) ++iceShown;
    EXPECT_EQ(iceShown, 12);
    runFor(5.05);
    EXPECT_EQ(enemy->freezeStat, 2);
    // Now 5.75 s into the freeze, just short of its end, so the angles must still be exactly
    // equal.
    runFor(0.7);
    EXPECT_EQ(enemy->e1->euler.y, y1);
    EXPECT_EQ(enemy->e2->euler.y, y2);
    // Now 5.95 s in. The rings turn again while freezeStat is -1, a stage of its own before it
    // returns to 0 and the ice is gone.
    runFor(0.2);
    EXPECT_EQ(enemy->freezeStat, -1);
    EXPECT_GT(enemy->e1->euler.y, y1);
    EXPECT_LT(enemy->e1->euler.y, y1 + 0.2f) << "no jump ahead after the freeze";
    // Ring 2 turns the opposite way, so its angle falls.
    EXPECT_LT(enemy->e2->euler.y, y2);
    runFor(1.3);
    EXPECT_EQ(enemy->freezeStat, 0);
    for (auto& ice : plat->e1->icesAnimator)
        if (ice) { EXPECT_FALSE(ice->gameObject()->activeSelf()); }
}

TEST_F(LevelTest, BombsTakeTheWallInTheLineOfFireFirstThenRing1ThenRing2) {
    writeModel("box", 3, 2, 3);
    play("box", 2);
    ASSERT_TRUE(enemy->skillBoomBegin());
    EXPECT_EQ(enemy->haveEnemy, 0) << "counted gone at the throw";
    EXPECT_EQ(enemy->skillBoomsList.back().way, 1);
    EXPECT_EQ(enemy->skillBoomsList.back().npcIndex, 36);
    // dead goes to 2 when the bomb is thrown and to 1 once it has landed.
    EXPECT_EQ(enemy->e1->dead[0], 2);
    eng::GameObject* bomb = enemy->skillBoomsList.back().obj.get();
    ASSERT_NE(bomb, nullptr);
    runFor(0.7);
    EXPECT_EQ(enemy->e1->dead[0], 1);
    EXPECT_FALSE(bomb->activeInHierarchy()) << "the spent bomb stays over where the wall was";
    // The enemy covers slots 34 to 38, with npcIndex 36 in its middle. The three bonus slots on
    // either side must go with it.
    for (int s = 34; s < 39; ++s) EXPECT_FALSE(plat->e1->walls[s]->activeSelf());
    for (int s : {31, 32, 33, 39, 40, 41}) EXPECT_FALSE(plat->e1->walls[s]->activeSelf()) << "flank " << s;
    EXPECT_FALSE(enemy->skillBoomBegin());
    EXPECT_TRUE(eng::Log::contains("没有可以炸毁的"));
    runFor(4.5);
    EXPECT_TRUE(enemy->skillBoomsList.empty());

    // Nothing in the line of fire: ring 1's enemies go first, ring 2's last.
    play("box", 4);
    std::vector<int> ways;
    // No frame runs between the throws, so all four bombs are in the air together. Each must pick
    // a new target, because an enemy already aimed at no longer counts.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(enemy->skillBoomBegin()) << i;
        ways.push_back(enemy->skillBoomsList.back().way);
    }
    EXPECT_EQ(ways, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_FALSE(enemy->skillBoomBegin());
    runFor(0.7);
    EXPECT_EQ(enemy->e1->aliveCount() + enemy->e2->aliveCount(), 0);
}

TEST_F(LevelTest, LeavingTheLevelClearsRingsAndBombsAndSlidesTheLauncherDown) {
    writeModel("box", 3, 4, 3);
    play("box", 4);
    runFor(0.5);
    model->fireDown();
    runUntil([&] { return model->iNext >= 12; }, 5.0);
    model->fireUp();
    runFor(0.5);
    const float high = model->shooter->transform.localPosition.y;
    // Makes sure the launcher has climbed; without this the low position at the end would prove
    // nothing.
    EXPECT_GT(high, 0.2f);
    enemy->skillBoomBegin();
    model->returnToMain(LevelEndReason::Home);
    // Bombs and walls must be gone as soon as returnToMain returns, since no frame has run yet.
    // The launcher's slide needs the 4 s below.
    EXPECT_TRUE(enemy->skillBoomsList.empty());
    for (auto& w : plat->e1->walls) EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(model->lastFailStat, LevelEndReason::Home);
    runFor(4.0);
    EXPECT_LT(model->shooter->transform.localPosition.y, 0.05f);
}

// Three platforms facing 0, 90, 90; the launcher travels in two legs to 20 units behind the next.
TEST_F(LevelTest, LauncherTravelsInTwoLegsToTheNextPlatform) {
    glm::vec3 last(0.0f);
    std::vector<glm::vec3> at;
    // Each position is worked out from the one before, so the order of the pairs matters.
    for (auto [no, yaw] : {std::pair{0, 0.0f}, {1, 90.0f}, {2, 90.0f}}) at.push_back(last = NetLiving::pingtaiPosition(yaw, no, last));
    EXPECT_NEAR(glm::distance(at[0], glm::vec3(0, 0, 20)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(at[1], glm::vec3(40, 0, 20)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(at[2], glm::vec3(80, 0, 20)), 0.0f, 1e-4f);

    eng::GameObject* next = LevelPool::take(TemplateList::inst->taiziPerfab, &root->gameGroundRoot->transform);
    next->transform.localPosition = at[1];
    next->transform.setLocalEulerAngles(glm::vec3(0, 90, 0));
    CGame* travel = hero.playerRoot->getComponent<CGame>();
    travel->resetPos();
    travel->move(next);
    EXPECT_EQ(travel->movestat, 1);
    const double legs = runUntil([&] { return travel->movestat == 0; }, 5.0);
    // Two legs of 1 / 0.6 s each, about 3.33 s in total, with three frames of slack.
    EXPECT_NEAR(legs, 2.0 / 0.6, 3.0 / 60);
    eng::Transform& launcher = travel->shooter->transform;
    EXPECT_NEAR(glm::distance(launcher.position(), glm::vec3(20, 0, 20)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(launcher.forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-3f);

    // Leaving during the travel stops the launcher where it is.
    travel->resetPos();
    travel->move(next);
    // One second is still inside the first leg, which lasts about 1.67 s.
    runFor(1.0);
    travel->breakContinue();
    const glm::vec3 stopped = launcher.position();
    runFor(1.0);
    EXPECT_EQ(launcher.position(), stopped);
}

TEST_F(LevelTest, ABrokenEnemyRowIsLoggedWithItsIdAndTheLevelStillPlays) {
    enemyXML r;
    r.id = 31;
    // Both distances are 0, so the segments have no length; the row must be mended and still give
    // finite angles.
    leveltest::ring(r.n1List, r.speed1List, r.dis1List, {{10, 14, 1, 0}}, {10, 10}, {0, 0});
    root->enemyXMLDict.add(31, r);
    writeModel("box", 3, 2, 3);
    play("box", 31);
    EXPECT_TRUE(eng::Log::contains("[CEnemy] enemy row 31"));
    runFor(0.5);
    model->fireDown();
    runUntil([&] { return model->iNext >= 3; }, 3.0);
    EXPECT_GE(model->iNext, 3);
    EXPECT_TRUE(std::isfinite(enemy->e1->euler.y));
}

TEST(EnemyMotion, ShippedEnemyRowsKeepTheTableRules) {
    std::ifstream in(std::string(VP_SOURCE_DIR) + "/assets/xml/en/enemy.xml", std::ios::binary);
    if (!in) GTEST_SKIP() << "no enemy table in the sources";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ConfigTables t;
    ASSERT_TRUE(t.readEnemyXMLDict(text)) << t.tableError;
    for (const auto& [id, row] : t.enemyXMLDict) {
        for (int way = 1; way <= 2; ++way) {
            EnemyData e;
            std::string fault;
            // Shipped rows must pass without mending, so here the result of setLists counts,
            // unlike in the broken-row test.
            const bool ok = way == 1 ? e.setLists(row.n1List, row.speed1List, row.dis1List, &fault)
                                     : e.setLists(row.n2List, row.speed2List, row.dis2List, &fault);
            EXPECT_TRUE(ok) << "row " << id << " ring " << way << ": " << fault;
        }
    }
}

// A wall hit by a bomb flashes white with sparks; with reduced motion it takes the calm tint.
TEST_F(LevelTest, ReducedMotionHitWallsTakeACalmTintInsteadOfTheFlash) {
    writeModel("box", 3, 2, 3);
    for (bool calm : {false, true}) {
        Accessibility::setReduceMotion(calm);
        play("box", 2);
        enemy->showWhite(1, 0, leveltest::kFireSlot);
        int shown = 0, withSparks = 0;
        for (const auto& w : plat->e1->walls)
            for (const auto& c : w->children()) {
                if (!c->activeSelf() || c->name != (calm ? "targetBoomCalm" : "targetBoom")) continue;
                ++shown;
                withSparks += c->getComponent<eng::ParticleSystem>() != nullptr;
            }
        // Without this a run that found no effect would pass the calm case as 0 == 0.
        EXPECT_GT(shown, 0) << calm;
        EXPECT_EQ(withSparks, calm ? 0 : shown) << calm;
    }
    // The setting is static and outlives the test, so it is put back for the tests that follow.
    Accessibility::setReduceMotion(false);
}
