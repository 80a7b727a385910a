#pragma once
// A whole MagicaVoxel scene as one model: every visible model of the file placed by the
// scene graph (translations, rotations, groups; hidden nodes and layers left out), then
// reduced to its visible shell and, when it is too big for a level, resampled down by whole
// voxels. Each model's voxels are read through the game's own reader.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/MVGrid3.h"

namespace voximport {

// Why a file makes no model; the numbers are the codes a refusal is reported with.
enum class VoxRefusal : int {
    None = 0,
    NotVox = 1,      // no 'VOX ' header
    Damaged = 2,     // chunks or scene graph that do not read
    OverLimits = 3,  // past the format's limits (file size, voxels placed)
    Empty = 4,       // no visible voxel
    OverBudget = 5,  // more than the budget even at the largest resampling factor
};
// The short name of a refusal for logs and reports ("not-vox", "damaged", ...).
const char* refusalName(VoxRefusal r);

// Coarsest resampling: past it a cube stands for too much of the model to still look like it.
constexpr int kMaxResampleFactor = 16;

struct VoxScene {
    struct Voxel {
        int x, y, z;  // game axes (y up), any origin
        uint8_t c;    // colour index 1..255
    };
    std::vector<Voxel> voxels;                       // later models paint over earlier ones
    std::array<std::array<uint8_t, 4>, 256> palette{};  // entry c - 1 for colour index c
    int models = 0;                                  // models placed
    VoxRefusal refusal = VoxRefusal::None;           // set by read

    // False with the reason in `error` for a file that is not a readable VOX scene.
    bool read(std::string_view file, std::string& error);
};

// Cubes of `grid` that can be seen from outside: a filled cell next to an empty cell that
// the outside reaches (solid insides and sealed hollows go).
MVGrid3 visibleShell(const MVGrid3& grid);

// The voxels resampled into cells of `factor` voxels a side (a cell is filled when any of
// its voxels is; it takes the colour most of them have, the lower index on a tie), cut to
// the filled box.
MVGrid3 resample(const std::vector<VoxScene::Voxel>& voxels, int factor);

struct Reduced {
    MVGrid3 grid;
    int factor = 1;  // voxels of the file per cube a side
    int cubes = 0;
    bool fits = false;  // within maxCubes and maxSide
};
// The visible shell at the smallest whole factor that brings it to `maxCubes` cubes and
// `maxSide` cells a side; at `maxFactor` when none up to it does (then `fits` is false).
Reduced reduceToFit(const std::vector<VoxScene::Voxel>& voxels, int maxCubes, int maxSide,
                    int maxFactor = kMaxResampleFactor);

// A file made into a level model: scene, shell, resampling and the level budget, as the content
// tool and the player's own models both take it.
struct LevelModel {
    VoxRefusal refusal = VoxRefusal::Damaged;
    std::string why;  // for the log when refused
    MVGrid3 grid;
    std::array<std::array<uint8_t, 4>, 256> palette{};
    int factor = 1;
    int cubes = 0;
};
LevelModel importLevelModel(std::string_view file);

}  // namespace voximport
