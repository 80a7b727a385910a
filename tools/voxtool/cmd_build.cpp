// voxtool build SOURCE -o FILE.vox: compiles a model source (MODEL_LANGUAGE.md) into a VOX file.
#include <cstdio>

#include "engine/platform/AtomicFile.h"
#include "game/level/MVImporter.h"
#include "game/level/VoxModelSource.h"
#include "tools/voxtool/Commands.h"

namespace voxtool {

// Returns 2 for wrong arguments, 1 when reading, compiling, checking or writing fails, and 0 once
// the file is in place.
int cmdBuild(const Args& args) {
    std::string src, out;
    // Source and option may come in either order. A second source word, or -o with nothing after
    // it, clears both names and ends the loop, which leads to the usage message.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (src.empty() && args[i] != "-o")
            src = args[i];
        else
            src.clear(), out.clear(), i = args.size();
    }
    if (src.empty() || out.empty()) {
        std::fprintf(stderr, "usage: voxtool build SOURCE -o FILE.vox\n");
        return 2;
    }
    std::string text;
    if (!readFile(src, text)) return 1;
    const VoxModelSource::Result r = VoxModelSource::Compile(text);
    if (!r.ok) {
        std::fprintf(stderr, "%s:%d: %s\n", src.c_str(), r.line, r.error.c_str());
        return 1;
    }
    const std::string bytes = VoxModelSource::WriteVOX(r.voxels, r.palette);
    // What we write must read back as the same model.
    auto check = MVImporter::LoadVOXFromData(bytes, false, false, ModelBudget::FileFormat());
    if (!check || check->voxelChunk.voxels.cells != r.voxels.cells) {
        std::fprintf(stderr, "voxtool: internal error: %s does not read back\n", out.c_str());
        return 1;
    }
    std::string err;
    // Writing comes last, after the bytes have been read back and compared, so a model that fails
    // any earlier step leaves an existing output file untouched.
    if (!eng::writeFileAtomic(out, bytes, &err)) {
        std::fprintf(stderr, "voxtool: cannot write %s: %s\n", out.c_str(), err.c_str());
        return 1;
    }
    std::printf("%s: %d x %d x %d, %d cubes\n", out.c_str(), r.voxels.sx, r.voxels.sy, r.voxels.sz, r.cubes);
    return 0;
}

}  // namespace voxtool
