#include "game/data/globalData.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/SystemLanguage.h"
#include "game/data/Languages.h"

std::string globalData::langForSystem(const std::string& systemLanguage) {
    // "zh_TW.UTF-8", "pt-BR", "de_DE@euro": subtags split on - or _, the encoding dropped.
    std::string code = systemLanguage.substr(0, systemLanguage.find_first_of(".@"));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return c == '_' ? '-' : std::tolower(c); });
    std::vector<std::string> tags;
    for (size_t at = 0; at <= code.size();) {
        const size_t end = std::min(code.find('-', at), code.size());
        tags.push_back(code.substr(at, end - at));
        at = end + 1;
    }
    const std::string& primary = tags.front();
    if (eng::isChineseLanguage(systemLanguage)) {
        // A script named says it; else the traditional regions.
        bool traditional = false;
        for (size_t i = 1; i < tags.size(); ++i) {
            if (tags[i] == "hans") return "zh";
            if (tags[i] == "hant" || tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") traditional = true;
        }
        return traditional ? "zh-Hant" : "zh";
    }
    if (primary == "pt") return "pt-BR";
    if (primary != "zh" && isGameLanguage(primary)) return primary;
    // A full code of ours as --lang names it ("zh-Hant", "pt-BR").
    for (const GameLanguage& l : gameLanguages()) {
        std::string lower = l.code;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == code) return l.code;
    }
    return "en";
}
