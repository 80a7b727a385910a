// voxtool save decode FILE / save encode JSONFILE FILE: read and craft save files with the
// build's scramble key (or --key N).
#include <cstdio>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "game/data/CChangeStr.h"
#include "tools/voxtool/Commands.h"

namespace voxtool {

namespace {
// Returns 2, so a caller can print the help and fail with that status in one statement.
int saveUsage() {
    std::fprintf(stderr, "usage: voxtool save decode FILE [--key N]\n       voxtool save encode JSONFILE FILE [--key N]\n");
    return 2;
}
}  // namespace

// Sorts the arguments before looking at the subcommand, so --key may stand before, between or
// after the words, and the last one given wins. Exit status 2 means a bad command line, 1 a file
// that could not be read or written.
int cmdSave(const Args& args) {
    Args words;
    int key = CChangeStr::defaultKey;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key") {
            if (i + 1 >= args.size()) return saveUsage();
            const std::string& v = args[++i];
            char* end = nullptr;
            const long k = std::strtol(v.c_str(), &end, 0);
            // Base 0 takes decimal, hex and octal: 0x1F gives 31, 010 gives 8. An empty value
            // needs its own test, because it parses as 0 with end on the terminator.
            if (v.empty() || *end != '\0' || k < 0 || k > 255) {
                std::fprintf(stderr, "voxtool: --key takes a byte, 0 to 255: %s\n", v.c_str());
                return 2;
            }
            key = static_cast<int>(k);
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() == 2 && words[0] == "decode") {
        std::string bytes;
        if (!readFile(words[1], bytes)) return 1;
        // A leading UTF-8 byte order mark is dropped first, or its three bytes would be decoded as
        // data.
        const std::string json = CChangeStr::jje(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes,
                                                 static_cast<uint8_t>(key));
        std::fwrite(json.data(), 1, json.size(), stdout);
        // This newline is not part of the save; encode strips trailing line breaks, so decoded
        // output can be fed back.
        std::fputc('\n', stdout);
        return 0;
    }
    if (words.size() == 3 && words[0] == "encode") {
        std::string json;
        if (!readFile(words[1], json)) return 1;
        while (!json.empty() && (json.back() == '\n' || json.back() == '\r')) json.pop_back();
        std::string err;
        if (!eng::writeFileAtomic(words[2], CChangeStr::jja(json, static_cast<uint8_t>(key)), &err)) {
            std::fprintf(stderr, "voxtool: cannot write %s: %s\n", words[2].c_str(), err.c_str());
            return 1;
        }
        return 0;
    }
    return saveUsage();
}

}  // namespace voxtool
