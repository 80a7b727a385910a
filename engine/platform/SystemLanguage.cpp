/*
 * Answers the language code from the override when set, then SDL's first preferred locale, then
 * the locale environment variables, stopping at the first that gives text and returning it as
 * written.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

#include <SDL.h>

namespace eng {
namespace {
std::string g_override;
}

void setSystemLanguageOverride(const std::string& code) { g_override = code; }
bool systemLanguageOverridden() { return !g_override.empty(); }

std::string systemLanguage() {
    if (!g_override.empty()) return g_override;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        if (locales[0].language) {
            code = locales[0].language;
            if (locales[0].country) code += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}

bool isChineseLanguage(const std::string& code) {
    if (code.size() < 2) return false;
    const char a = static_cast<char>(code[0] | 0x20), b = static_cast<char>(code[1] | 0x20);
    // Codes arrive in several spellings: "zh_CN.UTF-8" passes at the underscore, "ZH" by its
    // length, and "zha" fails on its third letter.
    return a == 'z' && b == 'h' && (code.size() == 2 || code[2] == '-' || code[2] == '_' || code[2] == '.');
}

}  // namespace eng
