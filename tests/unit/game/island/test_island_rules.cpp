// The island's board rules on a real island scene (no renderer): square rounding, footprint
// validity, the rotate check at the board's edge, the board's limits, the daily income, and a
// saved footprint that no longer fits.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/fx/TemplateList.h"
#include "game/island/FingerGestureController.h"
#include "game/island/GroundNode.h"
#include "game/island/IslandController.h"
#include "game/island/IslandScene.h"
#include "game/island/PlacingVoxelModel.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "tests/unit/FrameStepper.h"

namespace {

// Each test gets its own scene, tables and player, and `c` is taken from the scene that
// buildIslandScene makes. Members are destroyed in reverse order, so `scene`, declared first,
// outlives `root` and `hero`.
struct IslandRules : ::testing::Test, FrameStepper {
    eng::Scene scene{"island"};
    std::unique_ptr<gameRoot> root;
    NetLiving hero;
    IslandController* c = nullptr;

    void SetUp() override {
        eng::Time::reset();
        eng::Log::clear();
        eng::Scene::setCurrent(&scene);
        root = std::make_unique<gameRoot>();
        gameRoot::inst = root.get();
        // Each row gives id, diamond, columns and rows. The income test counts on the amounts 8
        // and 12; footprint tests pass their own sizes to model(), which need not match the row.
        for (auto [id, d, w, z] : {std::tuple{1, 5, 1, 1}, {2, 8, 2, 1}, {3, 12, 1, 3}}) {
            islandXML e;
            e.id = id;
            e.diamond = d;
            e.sizeXZ = {w, z};
            e.model = "m" + std::to_string(id);
            root->islandXMLDict.add(id, e);
            root->islandKeys.push_back(id);
        }
        hero.configTables = root.get();
        hero.userData.initData();
        eng::GameObject::create("TemplateList")->addComponent<TemplateList>();
        eng::GameObject* island = buildIslandScene();
        c = island->getComponent<IslandController>();
        c->InitIsLand(&hero);
        frame();
    }
    void TearDown() override {
        // These statics outlive the fixture while the objects behind them die with it, so without
        // the resets they would dangle between tests.
        eng::Scheduler::clear();
        eng::Scene::setCurrent(nullptr);
        gameRoot::inst = nullptr;
        IslandController::Instance = nullptr;
    }
    // A model holder without a mesh: footprint rules only.
    PlacingVoxelModel* model(int idx, int w, int d) {
        eng::GameObject* go = eng::GameObject::create("m", &c->voxelModels->transform);
        auto* m = go->addComponent<PlacingVoxelModel>();
        m->idx = idx;
        // w counts columns and d counts rows; idx is the key of the model's record in islandDict.
        m->SetSize(w, d, 1.0f);
        frame();  // its first frame (start) has run
        return m;
    }
};

TEST_F(IslandRules, BoardOriginAndSquareRounding) {
    EXPECT_FLOAT_EQ(c->chessboardLocalXMin, -4.0f);
    EXPECT_FLOAT_EQ(c->chessboardLocalZMin, -4.0f);
    // The row comes from z and the column from x, each as the rounded offset from -4: x 0.49 and z
    // 0.5 give 4.49 and 4.5, so row 5, column 4. Nothing is clamped, so x -4.6 yields column -1.
    struct Case { glm::vec3 local; SquareIndex want; } cases[] = {
        {{-4, 0, -4}, {0, 0}},      {{4, 0, 4}, {8, 8}},       {{-3.5f, 0, -3.5f}, {1, 1}},  // half-way: higher
        {{-3.51f, 0, -4.49f}, {0, 0}}, {{0.49f, 0, 0.5f}, {5, 4}}, {{-4.6f, 0, 0}, {4, -1}},
    };
    for (const Case& k : cases) EXPECT_EQ(c->GetChessboardSquareIndex(k.local), k.want) << k.local.x << "," << k.local.z;
    // The lowest centre a 3 x 1 footprint can have: half of its two extra squares moves x from -4
    // to -3, while z stays at -4.
    EXPECT_EQ(c->GetAreaLimitCoordinate(3, 1), glm::vec2(-3.0f, -4.0f));
}

TEST_F(IslandRules, FootprintValidityInItsOrder) {
    // Row test, then column test, then every node free and owned.
    EXPECT_TRUE(c->ChessboardAreaValidJudgement({8, 8}, {1, 1}));
    // The start is row then column but the size is columns then rows, so the two pairs run in
    // opposite order.
    EXPECT_FALSE(c->ChessboardAreaValidJudgement({8, 8}, {2, 1}));  // column 9
    EXPECT_FALSE(c->ChessboardAreaValidJudgement({8, 0}, {1, 2}));  // row 9
    // This is the second square of the 2 x 1 footprint: one claimed node refuses the whole area
    // even though its start is free.
    c->node(0, 1)->isOccupied = true;
    EXPECT_FALSE(c->ChessboardAreaValidJudgement({0, 0}, {2, 1}));
    c->node(0, 1)->isOccupied = false;
    // The unowned square is the middle of rows and columns 3 to 5, so a check of the corners alone
    // would miss it.
    c->node(4, 4)->isBuy = false;
    EXPECT_FALSE(c->ChessboardAreaValidJudgement({3, 3}, {3, 3}));
    EXPECT_TRUE(c->ChessboardAreaValidJudgement({0, 0}, {3, 3}));
}

// A new model goes to the free footprint nearest the board's centre, front row then left first
// on a tie; locked land is passed over.
TEST_F(IslandRules, NewModelGoesToTheFreeFootprintNearestTheCentre) {
    PlacingVoxelModel* a = model(2, 2, 1);
    ASSERT_TRUE(c->FindValidGroundNodes(a));
    // Two columns cannot be centred on column 4: starts 3 and 4 both lie half a square off, and
    // the left one wins.
    EXPECT_EQ(a->currentStartIndex, (SquareIndex{4, 3}));
    a->OccupyCurrentArea(false);
    EXPECT_TRUE(hero.userData.islandDict.contains(2));
    PlacingVoxelModel* b = model(1, 1, 1);
    ASSERT_TRUE(c->FindValidGroundNodes(b));
    // With (4, 3) and (4, 4) taken, (3, 4), (4, 5) and (5, 4) are all one step away, and the
    // lowest row wins.
    EXPECT_EQ(b->currentStartIndex, (SquareIndex{3, 4}));
    b->OccupyCurrentArea(false);
    for (int r = 0; r < 9; ++r)
        for (int col = 0; col < 9; ++col)
            if (r < 6 && col < 6) c->node(r, col)->isBuy = false;
    PlacingVoxelModel* big = model(3, 2, 2);
    ASSERT_TRUE(c->FindValidGroundNodes(big));
    // Rows 3-4 and columns 6-7 have their centre at (3.5, 6.5), a squared distance of 0.25 + 6.25
    // = 6.5 from (4, 4). Starts (4, 6), (6, 3) and (6, 4) tie with it and lose on the row.
    EXPECT_EQ(big->currentStartIndex, (SquareIndex{3, 6}));
}

TEST_F(IslandRules, LastColumnRotateRefusedAndTurnsKeepFootprintRecordAndNodesTogether) {
    PlacingVoxelModel* tall = model(3, 1, 3);
    // The model fills rows 0 to 2 of the last column and would need three columns once turned. The
    // 1 x 1 below may turn even in the corner, as its footprint stays the same.
    tall->OccupyArea({0, 8}, false);
    EXPECT_FALSE(tall->RotateEnableStateCheck());
    PlacingVoxelModel* sq = model(1, 1, 1);
    sq->OccupyArea({8, 8}, false);
    EXPECT_TRUE(sq->RotateEnableStateCheck());

    // A 2 x 1 model turned four times in place: after each turn the claimed nodes, the start and
    // the record agree, on the board.
    PlacingVoxelModel* w = model(2, 2, 1);
    w->OccupyArea({4, 3}, false);
    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(w->RotateEnableStateCheck());
        w->StartRotate(nullptr);
        // Frames are run so that the turn can finish before its result is read; rotationState then
        // goes 1, 2, 3, 0.
        runFor(0.25);
        EXPECT_EQ(w->rotationState, turn % 4);
        const IslandData& rec = *hero.userData.islandDict.tryGet(2);
        // The record's pos_x holds the row and pos_y the column.
        EXPECT_EQ(rec.pos_x, w->currentStartIndex.row);
        EXPECT_EQ(rec.pos_y, w->currentStartIndex.column);
        EXPECT_EQ(rec.rot, w->rotationState);
        // A turn swaps 2 x 1 and 1 x 2, so the product stays 2; a claim left over from the
        // previous footprint would make the list longer.
        EXPECT_EQ(static_cast<int>(w->groundNodeList.size()), w->sizeX * w->sizeZ);
        for (auto& n : w->groundNodeList) {
            EXPECT_EQ(n->belongedModel.get(), w);
            EXPECT_GE(n->rowIndex, w->currentStartIndex.row);
            EXPECT_LT(n->rowIndex, w->currentStartIndex.row + w->sizeZ);
        }
    }
    EXPECT_EQ(w->sizeX, 2);
    EXPECT_EQ(w->sizeZ, 1);
}

// Place checks the land again: a model floating over squares that another model claimed
// meanwhile stays floating, unsaved, and can still be moved.
TEST_F(IslandRules, PlaceRefusesLandTakenMeanwhile) {
    PlacingVoxelModel* fresh = model(1, 1, 1);
    ASSERT_TRUE(c->FindValidGroundNodes(fresh));
    c->gameState(GameState::ModelCreating);
    c->currentSelectedModel = fresh;
    PlacingVoxelModel* saved = model(2, 2, 1);
    // The 1 x 1 floats at the centre, (4, 4), which does not stop the saved 2 x 1 from claiming
    // (4, 4) and (4, 5).
    const SquareIndex taken = fresh->currentStartIndex;
    saved->currentStartIndex = taken;
    // positionState is 1 for a placed model and 0 for a floating one.
    saved->positionState = 1;
    saved->InitStateFromSavedData();
    c->OnPlaceButtonClick();
    EXPECT_EQ(fresh->positionState, 0);
    EXPECT_FALSE(hero.userData.islandDict.contains(1));
    EXPECT_EQ(c->gameState(), GameState::ModelCreating);
    EXPECT_EQ(c->node(taken.row, taken.column)->belongedModel.get(), saved);
    // Moved onto free land, it places.
    fresh->PreOccupyArea({0, 0}, true);
    c->OnPlaceButtonClick();
    EXPECT_EQ(fresh->positionState, 1);
    EXPECT_TRUE(hero.userData.islandDict.contains(1));
}

TEST_F(IslandRules, IncomeReplacesAnUncollectedAmount) {
    hero.userData.lastislandDiamond = 30;
    // computIslandDiamond works on root->HeroPlayer, which is a different object from the
    // fixture's hero.
    root->HeroPlayer.reset();
    root->computIslandDiamond();  // no player: nothing
    EXPECT_EQ(hero.userData.lastislandDiamond, 30);
    root->HeroPlayer = std::make_unique<NetLiving>();
    NetLiving& p = *root->HeroPlayer;
    p.userData.initData();
    p.userData.lastislandDiamond = 30;
    root->computIslandDiamond();  // nothing placed: unchanged
    EXPECT_EQ(p.userData.lastislandDiamond, 30);
    p.userData.islandDict.add(2, IslandData{2, 0, 0, 0, 0});
    p.userData.islandDict.add(3, IslandData{3, 0, 0, 2, 0});
    root->computIslandDiamond();
    // Models 2 and 3 bring 8 + 12 = 20; added to the uncollected 30 it would be 50.
    EXPECT_EQ(p.userData.lastislandDiamond, 20);
    EXPECT_EQ(static_cast<const std::vector<int>&>(p.userData.islandDiamondObjIdx), (std::vector<int>{2, 3}));
    EXPECT_GT(p.userData.lastislandDay, 0);
}

TEST_F(IslandRules, SavedFootprintThatNoLongerFitsKeepsTheModel) {
    PlacingVoxelModel* first = model(1, 1, 1);
    first->OccupyArea({8, 0}, false);
    // Square (8, 0) is held by `first`, a 2 x 1 at (8, 8) would reach column 9, and (-3, 40) is
    // off the board in both directions.
    struct Case { SquareIndex saved; int rot; } cases[] = {{{8, 0}, 0}, {{8, 8}, 0}, {{-3, 40}, 1}};
    for (const Case& k : cases) {
        hero.userData.islandDict.erase(2);
        hero.userData.islandDict.add(2, IslandData{2, 0, k.saved.row, k.saved.column, k.rot});
        PlacingVoxelModel* m = model(2, 2, 1);
        m->currentStartIndex = k.saved;
        m->positionState = 1;
        m->rotationState = k.rot;
        // An odd rotation lies across, so the 2 x 1 must be sized 1 x 2 before its footprint is
        // restored.
        if (k.rot % 2) m->SetSize(1, 2, 1.0f);
        ASSERT_TRUE(c->RestoreSavedFootprint(m));
        // The record has to follow the model to its new start, or the next load would begin from
        // the unusable place again.
        const IslandData& rec = *hero.userData.islandDict.tryGet(2);
        EXPECT_TRUE(c->SquareIndexValidCheck(m->currentStartIndex));
        EXPECT_EQ(rec.pos_x, m->currentStartIndex.row);
        EXPECT_EQ(rec.pos_y, m->currentStartIndex.column);
        for (auto& n : m->groundNodeList) EXPECT_EQ(n->belongedModel.get(), m);
        m->ClearAllGroundNodeState();
        eng::GameObject::destroyImmediate(m->gameObject());
        c->allPlacingVoxelModelList.clear();
    }
}

}  // namespace

namespace {
// The quality switch shows one of the island's two water planes.
TEST_F(IslandRules, QualitySwitchesTheWaterPlanes) {
    attachIslandScene(root.get(), c->gameObject());
    ASSERT_TRUE(root->waterHight && root->waterLower);
    hero.userData.setQuality(1);
    EXPECT_TRUE(root->waterHight->activeSelf());
    EXPECT_FALSE(root->waterLower->activeSelf());
    hero.userData.setQuality(0);
    EXPECT_FALSE(root->waterHight->activeSelf());
    EXPECT_TRUE(root->waterLower->activeSelf());
}

// Zoom and slide are clamped on every assignment; the zoom percent runs 0 to 1.
TEST_F(IslandRules, ZoomAndSlideClamps) {
    FingerGestureController* g = c->fingerGestureController.get();
    // Zoom -145 is percent 0 and -50 is percent 1; -200 and -40 are pulled to those ends.
    struct Case { float set, want, percent; } zooms[] = {{-200, -145, 0}, {-40, -50, 1}, {-50, -50, 1}};
    for (const Case& k : zooms) {
        g->currentZoomAmount(k.set);
        EXPECT_FLOAT_EQ(g->currentZoomAmount(), k.want);
        EXPECT_FLOAT_EQ(g->CalculateCurrentZoomPercent(), k.percent);
    }
    // x and y are each held within 15 of zero, and z is dropped: 5 comes back as 0.
    g->currentMoveAmount({20, -30, 5});
    EXPECT_EQ(g->currentMoveAmount(), glm::vec3(15, -15, 0));
}
}  // namespace
