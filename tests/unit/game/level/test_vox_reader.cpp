// Reading VOX files: the chunk walk, axes, palettes, newer-version chunks and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/level/MVImporter.h"
#include "tests/unit/game/level/VoxBytes.h"

using namespace voxtest;

namespace {

// Builds small VOX files as byte strings in memory, sends them through MVImporter::LoadVOXFromData
// and checks either the returned chunk (sizes, cells, palette) or a null result with its log text.
// This helper leaves the budget argument at its default, so the budget test calls the importer
// directly. The log is shared state: tests that look for a message clear it before loading, or an
// older line could satisfy them.
std::shared_ptr<MVMainChunk> load(const std::string& bytes, bool isobj = false) {
    return MVImporter::LoadVOXFromData(bytes, true, isobj);
}

// Red is the top byte, so 0xffffccff gives (1, 1, 0.8, 1). Palettes are compared with exact float
// equality, so the loader's own byte to float conversion has to give the same values as this
// division by 255.
glm::vec4 rgba(uint32_t v) {  // 0xRRGGBBAA
    return glm::vec4(v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff) / 255.0f;
}

}  // namespace

TEST(VoxReader, SwapsFileAxesIntoGameAxesAndKeepsVersion) {
    // File SIZE (x 2, y 3, z 4): z is up, so the game grid is 2 wide, 4 high, 3 deep.
    auto c = load(file(sizeChunk(2, 3, 4) + xyziChunk({{1, 2, 3, 7}, {0, 0, 0, 1}}), 200));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sizeX, 2);
    EXPECT_EQ(c->sizeY, 4);
    EXPECT_EQ(c->sizeZ, 3);
    EXPECT_EQ(c->versionNumber(), 200);
    const MVGrid3& v = c->voxelChunk.voxels;
    EXPECT_EQ(v.at(1, 3, 2), 7);  // file (1, 2, 3) -> game [x, z, y]
    EXPECT_EQ(v.at(0, 0, 0), 1);
    // Cell value 0 is empty. Of the 24 cells two hold cubes, so 22 zeros prove that no voxel was
    // dropped or written twice under swapped axes.
    EXPECT_EQ(std::count(v.cells.begin(), v.cells.end(), 0), 2 * 4 * 3 - 2);
}

TEST(VoxReader, DefaultPaletteIsMagicaVoxelsShiftedBySlot) {
    // No RGBA chunk is written, which is what makes the loader fall back to the default palette.
    auto c = load(file(sizeChunk(1, 1, 1) + xyziChunk({{0, 0, 0, 1}})));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->palatte, MVMainChunk::defaultPalatte);
    // Published slots 1, 2, 36, 255 (as 0xAABBGGRR: ffffffff, ffccffff, ff0000ff, ff111111).
    EXPECT_EQ(MVMainChunk::defaultPalatte[0], rgba(0xffffffff));  // colour index 1 is white
    // The published value is ffccffff with alpha first and red last; reversing its bytes gives
    // ffffccff here. The next entry, ff0000ff, reads the same in both orders.
    EXPECT_EQ(MVMainChunk::defaultPalatte[1], rgba(0xffffccff));
    EXPECT_EQ(MVMainChunk::defaultPalatte[35], rgba(0xff0000ff));
    EXPECT_EQ(MVMainChunk::defaultPalatte[254], rgba(0x111111ff));
    // Entry k serves colour index k + 1, so the last entry would need index 256, which a one-byte
    // voxel colour cannot hold.
    EXPECT_EQ(MVMainChunk::defaultPalatte[255], rgba(0x00000000));
}

TEST(VoxReader, FilePaletteEntryKServesColourIndexKPlusOne) {
    std::array<uint32_t, 256> pal{};
    // Red counts up and alpha counts down with the slot, so reading one slot off changes both.
    // Entry 2 is 0x0280fffd: red 2, alpha 253, the two bytes checked in the texture below.
    for (int i = 0; i < 256; ++i) pal[i] = static_cast<uint32_t>(i) << 24 | 0x0080ff00u | (255 - i);
    auto c = load(file(sizeChunk(1, 1, 1) + xyziChunk({{0, 0, 0, 3}}) + rgbaChunk(pal)));
    ASSERT_TRUE(c);
    for (int i : {0, 2, 255}) EXPECT_EQ(c->palatte[i], rgba(pal[i])) << i;
    auto tex = c->PaletteToTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 256);
    EXPECT_EQ(tex->height(), 1);
    // Texels are separate colours, so any blending between neighbours would show shades that are
    // in no palette entry.
    EXPECT_EQ(tex->filter, eng::FilterMode::Point);
    // Colour index 3 samples texel 2.
    EXPECT_EQ(tex->image.rgba[2 * 4 + 0], 2);
    EXPECT_EQ(tex->image.rgba[2 * 4 + 3], 253);
}

TEST(VoxReader, KeepsTheLastModelAndSkipsPackAndChildren) {
    const std::string pack = chunk("PACK", ints({2}));
    // SIZE with an unexpected child chunk and padded content: both skipped by their sizes.
    const std::string paddedSize = chunk("SIZE", ints({3, 1, 1, 99}), chunk("JUNK", "abc"));
    auto c = load(file(pack + sizeChunk(1, 1, 1) + xyziChunk({{0, 0, 0, 5}}) + paddedSize +
                       xyziChunk({{2, 0, 0, 9}})));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sizeX, 3);
    EXPECT_EQ(c->voxelChunk.voxels.at(2, 0, 0), 9);
    // The first model had a cube of colour 5 in this cell. An empty cell here shows that the later
    // model replaces the earlier one and is not merged into it.
    EXPECT_EQ(c->voxelChunk.voxels.at(0, 0, 0), 0);
}

TEST(VoxReader, LoadsFilesOfNewerVersionsWithSceneGraphLayersAndMaterials) {
    // Node id, attributes, child id, a reserved -1, layer, frame count, then one dictionary per
    // frame. This frame carries a rotation and a move of 5 along file z, yet the voxel is still
    // expected at its own cell below, since this loader does not apply the scene graph.
    const std::string ntrn = chunk("nTRN", ints({0}) + dict({{"_name", "root"}}) + ints({1, -1, 0, 1}) +
                                               dict({{"_r", "4"}, {"_t", "0 0 5"}}));
    const std::string ngrp = chunk("nGRP", ints({1}) + dict({}) + ints({1, 2}));
    const std::string nshp = chunk("nSHP", ints({2}) + dict({}) + ints({1, 0}) + dict({{"_f", "0"}}));
    const std::string matl = chunk("MATL", ints({1}) + dict({{"_type", "_metal"}, {"_rough", "0.1"}}));
    const std::string layr = chunk("LAYR", ints({0}) + dict({{"_name", "bg"}, {"_hidden", "0"}}) + ints({-1}));
    const std::string robj = chunk("rOBJ", dict({{"_type", "_bloom"}}));
    const std::string rcam = chunk("rCAM", ints({0}) + dict({{"_mode", "pers"}, {"_fov", "45"}}));
    const std::string note = chunk("NOTE", ints({2}) + str("red") + str("sky"));
    std::string imap;
    for (int i = 0; i < 256; ++i) imap += static_cast<char>(i);
    std::array<uint32_t, 256> pal{};
    // All entries are alike, so the check on entry 3 shows that the palette was read among the
    // newer chunks but not which slot it came from; the palette test above covers the slots.
    pal.fill(0x336699ff);
    const std::string body = sizeChunk(2, 2, 2) + xyziChunk({{1, 1, 1, 4}}) + ntrn + ngrp + nshp + layr +
                             rgbaChunk(pal) + chunk("IMAP", imap) + note + matl + robj + rcam;
    auto c = load(file(body, 200));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->voxelChunk.voxels.at(1, 1, 1), 4);
    EXPECT_EQ(c->palatte[3], rgba(0x336699ff));
}

TEST(VoxReader, RealMagicaVoxelFilesLoadWhenPresent) {
    const std::filesystem::path dir = std::filesystem::path(VP_SOURCE_DIR) / "../shared/testdata/vox";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no sample files";
    int loaded = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".vox") continue;
        // Binary mode matters: text mode on Windows would translate line-ending bytes and change
        // the voxel data.
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto c = load(ss.str(), true);
        ASSERT_TRUE(c) << e.path();
        EXPECT_GT(c->sizeX * c->sizeY * c->sizeZ, 0);
        EXPECT_GT(MVImporter::BuildOrder(c->voxelChunk).size(), 0u) << e.path();
        ++loaded;
    }
    // A sample folder without any .vox file fails here, while a missing folder skips the test.
    EXPECT_GT(loaded, 0);
}

// Every damaged file is a logged error and no model.
TEST(VoxReader, RejectsDamagedFilesWithALoggedError) {
    const std::string good = file(sizeChunk(2, 2, 2) + xyziChunk({{0, 0, 0, 1}}));
    std::string mainTooLong = good;
    // Offset 16 follows the magic (4), version (4), MAIN id (4) and content size (4), so it is the
    // low byte of the children size. The two chunks take 24 + 20 = 44 bytes, which becomes 45
    // without a carry.
    mainTooLong[16] = static_cast<char>(mainTooLong[16] + 1);  // MAIN children size one past the file
    // MAIN declares 24 bytes of children, just enough for a SIZE chunk, but the SIZE header claims
    // 76 bytes of content. The file has 112 bytes after that header, so a check against the file
    // end alone would let it through.
    const std::string childPastParent =
        "VOX " + ints({150}) + "MAIN" + ints({0, 12 + 12}) + "SIZE" + ints({12 + 64, 0}) + ints({1, 1, 1}) +
        std::string(100, '\0');  // bytes after MAIN do not make room for the child
    // A full palette is 256 entries of 4 bytes, 1024 in all; this one stops 24 bytes short.
    std::string shortRgba = std::string(1000, '\x7f');
    struct Case {
        const char* name;
        std::string bytes;
        // Matched as a part of the log, so some cases leave out the numbers that follow.
        const char* log;
    } cases[] = {
        {"empty", "", "[MVImport] Truncated file"},
        {"not a VOX file", "RIFF" + ints({150}) + chunk("MAIN", "", sizeChunk(1, 1, 1)), "[MVImport] Not a VOX file: the magic is 'RIFF'"},
        {"header only", "VOX " + ints({150}), "[MVImport] Truncated file"},
        {"not MAIN", "VOX " + ints({150}) + chunk("MAIM", "", ""), "[MVImport] Invalid MainChunk ID, main chunk expected"},
        {"main past end", mainTooLong, "[MVImport] Main chunk runs past the end of the file"},
        {"child past parent", childPastParent, "runs past its parent"},
        {"half a chunk header", file("SIZE" + ints({12})), "[MVImport] Truncated chunk header"},
        {"negative size", file("XYZI" + ints({-4, 0})), "runs past its parent"},
        {"size 257", file(sizeChunk(257, 1, 1)), "[MVImport] Invalid model size 257 x 1 x 1"},
        {"size zero", file(sizeChunk(4, 0, 4)), "[MVImport] Invalid model size 4 x 0 x 4"},
        {"size negative", file(sizeChunk(4, 4, -1)), "[MVImport] Invalid model size"},
        {"short size", file(chunk("SIZE", ints({4, 4}))), "[MVImport] SIZE chunk too short"},
        {"xyzi before size", file(xyziChunk({{0, 0, 0, 1}}) + sizeChunk(1, 1, 1)),
         "[MVImport] XYZI chunk before any SIZE chunk"},
        {"xyzi count past chunk", file(sizeChunk(2, 2, 2) + chunk("XYZI", ints({1000}) + ints({0}))),
         "[MVImport] XYZI chunk declares 1000 voxels"},
        {"short rgba", file(sizeChunk(1, 1, 1) + chunk("RGBA", shortRgba)), "[MVImport] RGBA chunk shorter"},
        {"no model", file(chunk("RGBA", std::string(1024, '\0'))), "[MVImport] No model in the file"},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case with the same text would let the next one
        // pass.
        eng::Log::clear();
        EXPECT_FALSE(load(c.bytes)) << c.name;
        EXPECT_TRUE(eng::Log::contains(c.log)) << c.name;
        EXPECT_FALSE(eng::Log::firstError().empty()) << c.name;
    }
}

// Every model goes through one budget, checked from the headers before the grid is allocated.
TEST(VoxReader, ModelBudgetRefusesOversizedModelsBeforeAllocating) {
    // Fills x first, then y, then z, without duplicates. Cube 2708 lands at (20, 21, 0), inside
    // the 128 x 22 x 1 grid; cube 16384 lands at (0, 0, 1), which is why the larger model needs a
    // second layer.
    auto filled = [](int n) {  // n cubes in rows of 128 (file axes)
        std::vector<V> vs;
        for (int i = 0; i < n; ++i) vs.push_back({i % 128, (i / 128) % 128, i / (128 * 128), 1});
        return vs;
    };
    // At 24 vertices a cube, 2708 cubes need 64,992 vertices and still fit one build mesh of
    // 64,996, while 2709 need 65,016. Both files use the same 2816-cell grid, so the cube count
    // alone decides.
    const std::string level2708 = file(sizeChunk(128, 22, 1) + xyziChunk(filled(2708)));
    const std::string level2709 = file(sizeChunk(128, 22, 1) + xyziChunk(filled(2709)));
    const std::string model16384 = file(sizeChunk(128, 128, 1) + xyziChunk(filled(16384)));
    const std::string model16385 = file(sizeChunk(128, 128, 2) + xyziChunk(filled(16385)));
    // A 256^3 grid declaring every cell, without the 64 MB of voxels behind it.
    const std::string fullGrid = file(sizeChunk(256, 256, 256) + chunk("XYZI", ints({256 * 256 * 256})));
    // One plane more than 128 x 128 x 128, with a single voxel, so the refusal can come from the
    // cell cap and not from the cube cap.
    const std::string bigGrid = file(sizeChunk(129, 128, 128) + xyziChunk({{0, 0, 0, 1}}));
    struct Case {
        const char* name;
        // References, to avoid copying the byte strings; the locals above must outlive the table.
        const std::string& bytes;
        ModelBudget budget;
        const char* refusal;  // nullptr: loads
    } cases[] = {
        {"level at the mesh limit", level2708, ModelBudget::Level(), nullptr},
        {"level past the mesh limit", level2709, ModelBudget::Level(), "[MVImport] Refused: model has 2709 cubes, more than 2708"},
        {"model at its cube cap", model16384, ModelBudget::Model(), nullptr},
        {"model past its cube cap", model16385, ModelBudget::Model(), "[MVImport] Refused: model has 16385 cubes, more than 16384"},
        {"grid past its cell cap", bigGrid, ModelBudget::Model(), "[MVImport] Refused: model grid 129 x 128 x 128 has 2113536 cells"},
        {"full 256^3 declared", fullGrid, ModelBudget::Model(), "[MVImport] XYZI chunk declares 16777216 voxels"},
        {"tools read any size", bigGrid, ModelBudget::FileFormat(), nullptr},
    };
    for (const Case& c : cases) {
        eng::Log::clear();
        auto chunk = MVImporter::LoadVOXFromData(c.bytes, true, false, c.budget);
        // A null chunk must go together with an expected refusal, so this one line checks both the
        // loading and the refused cases.
        EXPECT_EQ(!chunk, c.refusal != nullptr) << c.name;
        if (c.refusal) { EXPECT_TRUE(eng::Log::contains(c.refusal)) << c.name << ": " << eng::Log::firstError(); }
    }
    // The same rule, asked directly (content checks and other loaders).
    std::string why;
    EXPECT_FALSE(MVImporter::CheckModelBudget(256, 256, 256, 256LL * 256 * 256, ModelBudget::Model(), &why));
    // Cells and cubes are both over the limit in this call; the reason has to name the cells.
    EXPECT_NE(why.find("16777216 cells"), std::string::npos) << why;
    // 28,000 cells and 3068 cubes: more cubes than the level budget takes, but within the 16384 of
    // the model budget. The reason pointer may be left out.
    EXPECT_TRUE(MVImporter::CheckModelBudget(35, 40, 20, 3068, ModelBudget::Model()));
}

TEST(VoxReader, EveryTruncationOfAGoodFileFails) {
    std::array<uint32_t, 256> pal{};
    const std::string good =
        file(sizeChunk(3, 3, 3) + xyziChunk({{0, 0, 0, 1}, {2, 2, 2, 2}}) + rgbaChunk(pal) + chunk("nGRP", ints({1, 0, 0})));
    // The whole file must load first, or the loop below would pass for a file that was bad from
    // the start.
    ASSERT_TRUE(load(good));
    // Cuts that fall exactly between chunks, or inside the trailing nGRP chunk after a complete
    // model, must fail too: the children size of MAIN still counts the missing bytes.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(load(good.substr(0, n))) << n;
}

TEST(VoxReader, SkipsVoxelsOutsideTheGridWithALogLine) {
    eng::Log::clear();
    auto c = load(file(sizeChunk(2, 2, 2) + xyziChunk({{1, 1, 1, 3}, {2, 0, 0, 4}, {0, 0, 200, 5}})));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->voxelChunk.voxels.at(1, 1, 1), 3);
    // Eight cells less one cube. A stray voxel written through an unchecked index could land in
    // another cell of the grid, and the count would then drop below 7.
    EXPECT_EQ(std::count(c->voxelChunk.voxels.cells.begin(), c->voxelChunk.voxels.cells.end(), 0), 7);
    EXPECT_TRUE(eng::Log::contains("[MVImport] 2 voxel(s) outside the 2 x 2 x 2 grid skipped"));
}
