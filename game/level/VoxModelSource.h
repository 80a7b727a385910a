#pragma once
// The text model language of `voxtool build`: a grid size, named colours and shapes (boxes,
// spheres, cylinders, character layers) painted in order, compiled to a MagicaVoxel VOX file.
// The language is described in tools/voxtool/MODEL_LANGUAGE.md.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/level/MVGrid3.h"

class VoxModelSource {
public:
    using Palette = std::array<std::array<uint8_t, 4>, 256>;  // entry c - 1 for colour index c

    struct Result {
        bool ok = false;
        int line = 0;  // of the error, 1-based
        std::string error;
        MVGrid3 voxels;  // game axes (y up), 0 = empty, else colour index
        Palette palette{};
        int cubes = 0;
    };

    static Result Compile(std::string_view text);
    // A VOX file (version 150) with SIZE, XYZI and RGBA; voxels in game axes.
    static std::string WriteVOX(const MVGrid3& voxels, const Palette& palette);
};
