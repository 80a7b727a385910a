// The model source language: shapes, layers, colours, errors, and the VOX file it writes.
#include <gtest/gtest.h>

#include "game/level/MVImporter.h"
#include "game/level/VoxModelSource.h"

namespace {

// Reports a failed compile with its line and message as a non-fatal failure and still returns the
// result, so the caller's own checks run as well.
VoxModelSource::Result compile(const std::string& text) {
    auto r = VoxModelSource::Compile(text);
    EXPECT_TRUE(r.ok) << r.line << ": " << r.error;
    return r;
}

// Counts cells holding exactly this value; an empty cell holds 0, so passing 0 would count the
// empty ones.
int count(const MVGrid3& g, int c) { return static_cast<int>(std::count(g.cells.begin(), g.cells.end(), c)); }

}  // namespace

TEST(VoxSource, ShapesPaintInOrderAndNoneCarves) {
    auto r = compile(
        "# a hollow box with a ball inside\n"
        "size 5 5 5\n"
        "color wall #102030\n"
        "color ball #ff0000 @9   # fixed slot\n"
        "box 0 0 0 4 4 4 wall\n"
        "box 1 1 1 3 3 3 none\n"
        "sphere 2 2 2 1 ball\n");
    // The 5 x 5 x 5 box fills 125 cells and the 3 x 3 x 3 carve empties 27 of them, leaving a
    // shell of 98. The ball is painted last and lies inside the hollow, so it takes nothing from
    // the shell.
    EXPECT_EQ(count(r.voxels, 1), 125 - 27);
    EXPECT_EQ(count(r.voxels, 9), 7);  // centre and its six neighbours
    EXPECT_EQ(r.voxels.at(2, 2, 2), 9);
    EXPECT_EQ(r.voxels.at(1, 1, 1), 0);
    EXPECT_EQ(r.cubes, 98 + 7);
    // A cell value n takes its colour from palette entry n - 1: wall got value 1 and entry 0, ball
    // asked for @9 and fills entry 8. A colour given without alpha is opaque.
    EXPECT_EQ(r.palette[0], (std::array<uint8_t, 4>{0x10, 0x20, 0x30, 0xff}));
    EXPECT_EQ(r.palette[8], (std::array<uint8_t, 4>{0xff, 0, 0, 0xff}));
    // Untouched entries keep the default palette.
    EXPECT_EQ(r.palette[1][0], 0xff);
    EXPECT_EQ(r.palette[1][2], 0xcc);
}

TEST(VoxSource, CylindersRunAlongTheirAxis) {
    auto up = compile("size 5 6 5\ncolor c #ffffff\ncylinder 2 1 2 1 4 c\n");
    // Radius 1 gives five cells per slice, the centre and its four side neighbours. Starting at y
    // = 1 with height 4, it covers y = 1 to 4, so y = 0 and y = 5 stay empty.
    EXPECT_EQ(count(up.voxels, 1), 5 * 4);
    EXPECT_EQ(up.voxels.at(2, 0, 2), 0);
    EXPECT_EQ(up.voxels.at(3, 4, 2), 1);
    EXPECT_EQ(up.voxels.at(2, 5, 2), 0);
    auto side = compile("size 6 5 5\ncolor c #ffffff\ncylinder x 0 2 2 1 6 c\n");
    // With the leading x the length runs along x: 6 slices from x = 0 reach x = 5, the last cell
    // of the grid.
    EXPECT_EQ(count(side.voxels, 1), 5 * 6);
    EXPECT_EQ(side.voxels.at(5, 3, 2), 1);
}

TEST(VoxSource, LayerRowsRunFromTheBackAndDotsKeepCells) {
    auto r = compile(
        "size 3 3 2\n"
        "color a #ff0000\n"
        "color b #00ff00\n"
        "box 0 0 0 2 2 1 b\n"
        "key x a\n"
        "key - none\n"
        "layer 1 2\n"
        "    x.-\n"
        "    .x\n"
        "end\n");
    // The colours take values in the order they are defined, a = 1 and b = 2. The two numbers
    // after layer are a range of heights, so the same rows land at y = 1 and at y = 2.
    EXPECT_EQ(r.voxels.at(0, 1, 1), 1);  // first row is the back, z = 1
    EXPECT_EQ(r.voxels.at(2, 2, 1), 0);  // '-' carves
    EXPECT_EQ(r.voxels.at(1, 2, 1), 2);  // '.' keeps
    EXPECT_EQ(r.voxels.at(1, 1, 0), 1);
    EXPECT_EQ(r.voxels.at(0, 0, 1), 2);  // layer 0 untouched
}

TEST(VoxSource, ErrorsNameTheirLine) {
    const struct {
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"box 0 0 0 1 1 1 x\n", 1, "'size' must come before 'box'"},
        {"# nothing\n", 1, "no 'size' line"},
        {"size 4 4 257\n", 1, "each size must be 1 to 256"},
        {"size 4 4 4\nsize 4 4 4\n", 2, "'size' given twice"},
        {"size 4 4 4\ncolor c #ff00\n", 2, "colour must be #rrggbb or #rrggbbaa, not '#ff00'"},
        {"size 4 4 4\ncolor c #ff0000\ncolor c #00ff00\n", 3, "colour 'c' defined twice"},
        {"size 4 4 4\ncolor c #ff0000 @3\ncolor d #ff0000 @3\n", 3, "palette index @3 already used"},
        {"size 4 4 4\n\nbox 0 0 0 1 1 1 blue\n", 3, "unknown colour 'blue'"},
        {"size 4 4 4\ncolor c #ff0000\nbox 0 0 0 4 1 1 c\n", 3, "box reaches outside the grid"},
        {"size 4 4 4\ncolor c #ff0000\nbox 0 0 0 1 1 c\n", 3, "expected: box X0 Y0 Z0 X1 Y1 Z1 COLOUR"},
        {"size 4 4 4\ncolor c #ff0000\nsphere 1 1 1 x c\n", 3, "a sphere value must be a number, not 'x'"},
        {"size 4 4 4\nlayer 0\n..\n", 2, "layer without 'end'"},
        {"size 2 2 2\nlayer 0\n...\nend\n", 3, "layer row is longer than the grid is wide (2)"},
        {"size 2 2 1\nlayer 0\n..\n..\nend\n", 4, "layer has more rows than the grid is deep (1)"},
        {"size 2 2 2\nlayer 0\nq.\nend\n", 3, "no key for 'q'"},
        {"size 2 2 2\nend\n", 2, "'end' without 'layer'"},
        {"size 2 2 2\nwall 1\n", 2, "unknown command 'wall'"},
    };
    for (const auto& c : cases) {
        auto r = VoxModelSource::Compile(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

TEST(VoxSource, WrittenFileReadsBackInGameAxes) {
    // Three different sizes and boxes in opposite corners make a swapped or mirrored axis show up
    // when the cells are compared. The second box names slot 7 directly, without a color line, so
    // entry 6 must come back as the default colour.
    auto r = compile("size 3 4 2\ncolor top #ffffff80\nbox 2 3 1 2 3 1 top\nbox 0 0 0 0 0 0 @7\n");
    const std::string bytes = VoxModelSource::WriteVOX(r.voxels, r.palette);
    auto c = MVImporter::LoadVOXFromData(bytes, true, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sizeX, 3);
    EXPECT_EQ(c->sizeY, 4);
    EXPECT_EQ(c->sizeZ, 2);
    EXPECT_EQ(c->voxelChunk.voxels.cells, r.voxels.cells);
    // The alpha byte 0x80 is 128, which the loader turns into 128 / 255.
    EXPECT_EQ(c->palatte[0], glm::vec4(1, 1, 1, 128 / 255.0f));
    EXPECT_EQ(c->palatte[6], MVMainChunk::defaultPalatte[6]);
    EXPECT_EQ(c->versionNumber(), 150);
}
