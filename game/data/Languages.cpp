/*
 * Builds the language list once, on first use, by expanding Languages.def through VP_LANG, and
 * matches codes against it exactly.
 */
#include "game/data/Languages.h"

const std::vector<GameLanguage>& gameLanguages() {
    static const std::vector<GameLanguage> all = {
#define VP_LANG(code, name) {code, name},
#include "game/data/Languages.def"
#undef VP_LANG
    };
    return all;
}

bool isGameLanguage(const std::string& code) {
    for (const GameLanguage& l : gameLanguages())
        if (code == l.code) return true;
    return false;
}
