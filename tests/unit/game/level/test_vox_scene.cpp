// The importer's scene reading (scene graph, hidden parts, animation frames), visible shell
// and whole-voxel resampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "tests/unit/game/level/VoxBytes.h"
#include "game/level/VoxScene.h"

using namespace voxtest;
using voximport::VoxScene;

namespace {

std::string trn(int id, int child, int layer, const std::vector<std::pair<std::string, std::string>>& frame,
                const std::vector<std::pair<std::string, std::string>>& attrs = {}) {
    return chunk("nTRN", ints({id}) + dict(attrs) + ints({child, -1, layer, 1}) + dict(frame));
}
std::string grp(int id, std::initializer_list<int32_t> kids) {
    return chunk("nGRP", ints({id}) + dict({}) + ints({static_cast<int32_t>(kids.size())}) + ints(kids));
}
std::string shp(int id, int model) { return chunk("nSHP", ints({id}) + dict({}) + ints({1, model}) + dict({})); }

// Voxel positions (game axes) by colour, relative to the lowest corner.
std::map<std::tuple<int, int, int>, int> cells(const VoxScene& s) {
    int lo[3] = {1 << 30, 1 << 30, 1 << 30};
    for (auto& v : s.voxels) lo[0] = std::min(lo[0], v.x), lo[1] = std::min(lo[1], v.y), lo[2] = std::min(lo[2], v.z);
    std::map<std::tuple<int, int, int>, int> out;
    for (auto& v : s.voxels) out[{v.x - lo[0], v.y - lo[1], v.z - lo[2]}] = v.c;
    return out;
}

int filled(const MVGrid3& g) { return int(std::count_if(g.cells.begin(), g.cells.end(), [](uint8_t c) { return c; })); }

}  // namespace

TEST(VoxScene, PlacesModelsByTheSceneGraphAndLeavesHiddenPartsOut) {
    // Model 0: one cube of colour 1. Model 1: a 3-long bar along file x, colour 2, turned so
    // it runs along file y (rotation bits 1 swap x and y), moved up 2 (file z).
    const std::string models = sizeChunk(1, 1, 1) + xyziChunk({{0, 0, 0, 1}}) + sizeChunk(3, 1, 1) +
                               xyziChunk({{0, 0, 0, 2}, {1, 0, 0, 2}, {2, 0, 0, 2}}) + sizeChunk(1, 1, 1) +
                               xyziChunk({{0, 0, 0, 3}});
    const std::string graph = trn(0, 1, -1, {}) + grp(1, {2, 4, 6, 8}) + trn(2, 3, 0, {}) + shp(3, 0) +
                              trn(4, 5, 0, {{"_r", "1"}, {"_t", "0 0 2"}}) + shp(5, 1) +
                              trn(6, 7, 1, {{"_t", "5 0 0"}}) + shp(7, 2) +                  // hidden layer
                              trn(8, 9, 0, {{"_t", "9 0 0"}}, {{"_hidden", "1"}}) + shp(9, 2);  // hidden node
    const std::string layers = chunk("LAYR", ints({0}) + dict({}) + ints({-1})) +
                               chunk("LAYR", ints({1}) + dict({{"_hidden", "1"}}) + ints({-1}));
    VoxScene s;
    std::string why;
    ASSERT_TRUE(s.read(file(models + graph + layers + chunk("MATL", ints({1}) + dict({}))), why)) << why;
    EXPECT_EQ(s.models, 2);
    // Game axes: file z is up (y), file y is depth (z). The bar stands two above the cube, along z.
    const std::map<std::tuple<int, int, int>, int> want = {
        {{0, 0, 1}, 1}, {{0, 2, 0}, 2}, {{0, 2, 1}, 2}, {{0, 2, 2}, 2}};
    EXPECT_EQ(cells(s), want);
}

TEST(VoxScene, WithoutASceneGraphTakesTheLastModelAsTheGameDoes) {
    VoxScene s;
    std::string why;
    ASSERT_TRUE(s.read(file(sizeChunk(2, 2, 2) + xyziChunk({{0, 0, 0, 1}, {1, 1, 1, 1}}) + sizeChunk(1, 1, 1) +
                            xyziChunk({{0, 0, 0, 7}})),
                       why));
    ASSERT_EQ(s.voxels.size(), 1u);
    EXPECT_EQ(s.voxels[0].c, 7);
}

TEST(VoxScene, BrokenScenesAreRefusedWithTheReason) {
    const std::string one = sizeChunk(1, 1, 1) + xyziChunk({{0, 0, 0, 1}});
    const std::pair<std::string, std::string> cases[] = {
        {"PNG", "not a MagicaVoxel file"},
        {file(""), "no model"},
        {file(one + trn(0, 1, -1, {}) + shp(1, 4)), "shows model 4"},
        {file(one + trn(0, 1, -1, {}) + grp(1, {0})), "loops at node 0"},
        {file(one + trn(0, 5, -1, {})), "node 5 is missing"},
        {file(one + trn(0, 1, -1, {{"_r", "3"}}) + shp(1, 0)), "broken rotation"},
        {file(one + trn(0, 1, -1, {}, {{"_hidden", "1"}}) + shp(1, 0)), "no visible voxel"},
        {file(one).substr(0, 30), "runs past"},
    };
    for (const auto& [bytes, reason] : cases) {
        VoxScene s;
        std::string why;
        EXPECT_FALSE(s.read(bytes, why)) << reason;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
}

TEST(VoxScene, VisibleShellDropsSolidInsidesAndSealedHollows) {
    // A 5-cube solid with a sealed hollow cell in the middle of a 3-cube inner block.
    MVGrid3 g(5, 5, 5);
    std::fill(g.cells.begin(), g.cells.end(), 4);
    g.at(2, 2, 2) = 0;
    const MVGrid3 shell = voximport::visibleShell(g);
    EXPECT_EQ(filled(shell), 125 - 27);
    EXPECT_EQ(shell.at(0, 0, 0), 4);
    EXPECT_EQ(shell.at(1, 2, 2), 0);  // next to the sealed hollow, never seen
    // Open the hollow to the outside through a tunnel: its walls show now.
    g.at(2, 2, 0) = g.at(2, 2, 1) = 0;
    EXPECT_EQ(voximport::visibleShell(g).at(1, 2, 2), 4);
}

TEST(VoxScene, ResamplingTakesTheMajorityColourAndTheLowerIndexOnATie) {
    std::vector<VoxScene::Voxel> v = {{0, 0, 0, 5}, {1, 0, 0, 9}, {0, 1, 0, 9},  // cell 0: 9 wins
                                      {2, 0, 0, 8}, {3, 0, 0, 6},                // cell 1: tie, 6
                                      {-1, 0, 0, 3}};                            // cell -1 (floor)
    const MVGrid3 g = voximport::resample(v, 2);
    ASSERT_EQ(g.sx, 3);
    ASSERT_EQ(g.sy, 1);
    EXPECT_EQ(g.at(0, 0, 0), 3);
    EXPECT_EQ(g.at(1, 0, 0), 9);
    EXPECT_EQ(g.at(2, 0, 0), 6);
}

TEST(VoxScene, ReducesToTheSmallestFactorThatFits) {
    auto cube = [](int n) {
        std::vector<VoxScene::Voxel> v;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) v.push_back({x, y, z, 1});
        return v;
    };
    // 20^3: a shell of 2,168 cubes fits as it is; 40^3 (9,128) needs 2; 90^3 needs 5 (at 4
    // its 23-cube shell holds 2,906).
    struct Case {
        int side, factor, cubes;
    } cases[] = {{20, 1, 2168}, {40, 2, 2168}, {90, 5, 1736}};
    for (const Case& c : cases) {
        const voximport::Reduced r = voximport::reduceToFit(cube(c.side), 2708, 256);
        EXPECT_EQ(r.factor, c.factor) << c.side;
        EXPECT_EQ(r.cubes, c.cubes) << c.side;
        EXPECT_EQ(filled(r.grid), r.cubes);
    }
    // A long thin bar is cut by the side limit before the cube limit.
    std::vector<VoxScene::Voxel> bar;
    for (int x = 0; x < 600; ++x) bar.push_back({x, 0, 0, 1});
    const voximport::Reduced r = voximport::reduceToFit(bar, 2708, 256);
    EXPECT_EQ(r.factor, 3);
    EXPECT_EQ(r.grid.sx, 200);
}
