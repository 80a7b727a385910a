// voxtool: the content tool for voxel models. Dispatches to the subcommands in Commands.h.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/voxtool/Commands.h"

namespace voxtool {

// Binary mode keeps line endings and zero bytes as they are on disk. When the file cannot be
// opened, out is left untouched and the error is already printed, so callers just return.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "voxtool: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, which goes unchecked: out becomes empty and the read
    // counts as a success.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace voxtool

static void usage(FILE* to) {
    std::fprintf(to, "usage: voxtool COMMAND ...\n");
    for (const auto& c : voxtool::kCommands) std::fprintf(to, "  voxtool %s\n", c.usage);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        usage(stderr);
        return 2;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        usage(stdout);
        return 0;
    }
    // The subcommand gets only what follows its name, so "save decode F" passes {decode, F}, and
    // its result becomes the exit status.
    for (const auto& c : voxtool::kCommands)
        if (!std::strcmp(argv[1], c.name)) return c.run(voxtool::Args(argv + 2, argv + argc));
    std::fprintf(stderr, "voxtool: unknown command '%s'\n", argv[1]);
    usage(stderr);
    return 2;
}
