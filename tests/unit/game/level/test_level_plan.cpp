// The level numbers the game works out for a model the tables do not list: the same as the
// table generator wrote for every shipped level, and a player's file refused for what it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Fetch.h"
#include "game/data/ConfigTables.h"
#include "game/level/LevelPlan.h"
#include "game/level/VoxScene.h"
#include "tests/unit/game/level/VoxBytes.h"

using namespace voxtest;

namespace {

// The && chain reads the three files before it parses the first one and stops at the first
// failure, so a false result can leave t partly filled.
bool shippedTables(ConfigTables& t) {
    const std::string dir = std::string(VP_SOURCE_DIR) + "/assets/xml/en/";
    std::string enemy, level, mission;
    return eng::readWholeFile(dir + "enemy.xml", enemy) && eng::readWholeFile(dir + "level.xml", level) &&
           eng::readWholeFile(dir + "mission.xml", mission) && t.readEnemyXMLDict(enemy) && t.readLevelXMLDict(level) &&
           t.readmissionXMLDict(mission);
}

TEST(LevelPlan, GivesTheShippedTimeLimitsAndReferenceScores) {
    ConfigTables t;
    if (!std::filesystem::exists(std::string(VP_SOURCE_DIR) + "/assets/xml/en/level.xml")) GTEST_SKIP();
    ASSERT_TRUE(shippedTables(t)) << t.tableError;
    // Ring statistics depend on the enemy row alone, so they are kept per npc and reused by the
    // levels that share a row.
    std::map<int, LevelPlan::RingStats> stats;
    int checked = 0;
    for (const auto& [id, lv] : t.levelXMLDict) {
        if (!stats.count(lv.npc)) stats[lv.npc] = LevelPlan::ringStats(t.enemyXMLDict.at(lv.npc));
        // The formula gives the time of an unlocked level; locked ones carry a fixed number of
        // seconds on top.
        const int extra = lv.locklevel ? LevelPlan::kLockedExtraSeconds : 0;
        EXPECT_EQ(LevelPlan::timeLimit(lv.cubesum, stats[lv.npc], lv.showlevel) + extra, lv.longtime) << "level " << id;
        EXPECT_EQ(LevelPlan::referenceScore(lv.cubesum, stats[lv.npc]), lv.nMaxSorce) << "level " << id;
        ++checked;
    }
    // Guards against a table that parses to few or no rows, which would let the loop pass without
    // checking much.
    EXPECT_GT(checked, 100);
}

TEST(LevelPlan, AModelFollowsTheShippedLevelNearestInCubes) {
    ConfigTables t;
    if (!std::filesystem::exists(std::string(VP_SOURCE_DIR) + "/assets/xml/en/level.xml")) GTEST_SKIP();
    ASSERT_TRUE(shippedTables(t)) << t.tableError;
    const levelXML& first = t.levelXMLDict.at(1);  // mission 1's model, on the empty rings
    levelXML row;
    ASSERT_TRUE(LevelPlan::planLevel(t, first.cubesum, 10, 10, 10, row));
    EXPECT_EQ(row.npc, first.npc);
    // A planned level gets the locked-level seconds as well, on top of the time of the shipped
    // level it follows.
    EXPECT_EQ(row.longtime, first.longtime + LevelPlan::kLockedExtraSeconds);
    EXPECT_EQ(row.nMaxSorce, first.nMaxSorce);
    EXPECT_FLOAT_EQ(row.scale, 0.6f);  // 11.6 / 10 capped
    // The biggest model goes against later, sharper rings and gets more time.
    levelXML big;
    ASSERT_TRUE(LevelPlan::planLevel(t, 2708, 40, 40, 40, big));
    EXPECT_GT(big.longtime, row.longtime);
    EXPECT_GT(big.showlevel, 1);
    EXPECT_LE(big.showlevel, LevelPlan::kLastPlanMission);
    EXPECT_FLOAT_EQ(big.scale, 0.212f);  // 12 / hypot(40, 40)
    // With empty tables there is no shipped level to follow, so planning must report failure.
    EXPECT_FALSE(LevelPlan::planLevel(ConfigTables{}, 10, 1, 1, 1, row));
}

TEST(LevelPlan, FilesThatMakeNoLevelAreRefusedWithTheirReason) {
    using voximport::VoxRefusal;
    std::vector<V> solid;  // 40^3: its shell halves to fit
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            for (int z = 0; z < 40; ++z) solid.push_back({x, y, z, 1 + (x + y + z) % 3});
    // Two specks 6,000 voxels apart: past 256 cells a side even at the coarsest factor.
    auto trn = [](int id, int child, const std::string& t) {
        return chunk("nTRN", ints({id}) + dict({}) + ints({child, -1, -1, 1}) + dict({{"_t", t}}));
    };
    // Shape node that places one model; `model` is the zero-based position of its size and voxel
    // chunks in the file.
    auto shp = [](int id, int model) { return chunk("nSHP", ints({id}) + dict({}) + ints({1, model}) + dict({})); };
    // Scene tree: root transform 0 holds group 1, whose transforms 2 and 4 hold shapes 3 and 5
    // with one voxel each. The shift on node 4 alone sets them 6,000 apart, so the file is tiny
    // but its extent is not.
    const std::string apart = sizeChunk(1, 1, 1) + xyziChunk({{0, 0, 0, 7}}) + sizeChunk(1, 1, 1) +
                              xyziChunk({{0, 0, 0, 8}}) + trn(0, 1, "0 0 0") +
                              chunk("nGRP", ints({1}) + dict({}) + ints({2, 2, 4})) + trn(2, 3, "0 0 0") + shp(3, 0) +
                              trn(4, 5, "6000 0 0") + shp(5, 1);
    struct Case {
        const char* what;
        std::string bytes;
        VoxRefusal want;
    } cases[] = {
        {"png", "\x89PNG\r\n\x1a\n", VoxRefusal::NotVox},
        {"cut short", "VOX \x96\0\0\0MAIN", VoxRefusal::Damaged},
        {"no voxels", file(sizeChunk(4, 4, 4) + xyziChunk({})), VoxRefusal::Empty},
        {"over budget", file(apart), VoxRefusal::OverBudget},
        {"fits halved", file(sizeChunk(40, 40, 40) + xyziChunk(solid)), VoxRefusal::None},
    };
    for (const Case& c : cases) {
        const voximport::LevelModel m = voximport::importLevelModel(c.bytes);
        EXPECT_EQ(m.refusal, c.want) << c.what << ": " << m.why;
        // A refusal must carry a text for the player, whatever its kind.
        if (c.want != VoxRefusal::None) {
            EXPECT_FALSE(m.why.empty()) << c.what;
        }
    }
    // Index 4 is the "fits halved" case, so a new case belongs after it or this index has to
    // change.
    const voximport::LevelModel ok = voximport::importLevelModel(cases[4].bytes);
    EXPECT_EQ(ok.factor, 2);
    // Halving gives a 20-cube whose shell is 20³ - 18³ = 8000 - 5832 = 2168 cubes. At full size
    // the shell would be 40³ - 38³ = 9128, far over what a level takes.
    EXPECT_EQ(ok.cubes, 2168);
}

}  // namespace
