#pragma once
// A loaded VOX file: the voxel grid of its last model, its palette and its version.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "game/level/MVVoxelChunk.h"

class MVMainChunk {
public:
    MVVoxelChunk voxelChunk;
    std::array<glm::vec4, 256> palatte{};  // colour index c uses entry c - 1
    int sizeX = 0, sizeY = 0, sizeZ = 0;  // game axes
    std::array<uint8_t, 4> version{};
    bool hasPalette = true;  // a palette is always present: the file's or the default one

    static const std::array<glm::vec2, 24> defaultUV;
    // MagicaVoxel's default palette shifted by one slot: entry 0 is white.
    static const std::array<glm::vec4, 256> defaultPalatte;

    // 256 x 1 RGBA texture of the palette, point filtered; null without a palette.
    std::shared_ptr<eng::Texture> PaletteToTexture() const;

    int versionNumber() const {
        return version[0] | version[1] << 8 | version[2] << 16 | static_cast<int>(version[3]) << 24;
    }
};
