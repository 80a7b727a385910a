// libFuzzer target: any text as the text table, every text formatted with the arguments the
// callers pass (none, numbers, texts). Formatting stays bounded by the pattern's own size.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/data/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    eng::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<int, std::string> table;
    std::string error;
    if (!Language::ReadTable(text, "Lang/en.xml", table, error)) {
        // A text pattern on its own: the input itself.
        table = {{1, text}};
    }
    const std::vector<LangArg> argSets[] = {
        {}, {7}, {-2147483647 - 1, 2.5f, "x"}, {1e300, -1e300, 0.02f, std::string(3, 'y')}};
    for (const auto& [id, pattern] : table)
        for (const auto& args : argSets) {
            const std::string out = Language::Format(pattern, args);
            // Widths are clamped; nothing grows past the pattern plus its widest arguments.
            if (out.size() > pattern.size() * (Language::kMaxAlignment + 400) + 4096) __builtin_trap();
        }
    return 0;
}
