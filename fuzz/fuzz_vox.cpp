// libFuzzer target: any bytes through the VOX reader, and small models through the mesh builds.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/level/MVImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    eng::Log::clear();
    const std::span<const uint8_t> bytes(data, size);
    // Faces and meshes cost time in proportion to the grid; small grids reach every branch.
    auto plain = MVImporter::LoadVOXFromData(bytes, false, false);
    if (!plain || plain->voxelChunk.voxels.cells.size() > 32 * 32 * 32) return 0;
    for (bool isobj : {false, true}) {
        auto chunk = MVImporter::LoadVOXFromData(bytes, true, isobj);
        if (!chunk) __builtin_trap();  // the same bytes loaded a moment ago
        if (isobj) {
            MVImporter::BuildDisplayMeshes(*chunk, 1.0f);
        } else {
            MVImporter::BuildVoxelMeshes(*chunk, 0.5f, glm::vec3(0));
            MVVoxelChunk& vc = chunk->voxelChunk;
            for (int i : {0, vc.revealableCubes() / 2, vc.revealableCubes() - 1, vc.revealableCubes()}) vc.revealCube(i);
        }
        chunk->PaletteToTexture();
    }
    return 0;
}
