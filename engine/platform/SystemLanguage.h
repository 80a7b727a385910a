#pragma once
// The device's language. Owns detection and the override only; choosing the game's texts is the
// game's.
#include <string>

namespace eng {

// The device's preferred language as a code like "zh", "zh-Hant", "en-GB"; overridable with
// --lang. Empty when the platform gives none.
std::string systemLanguage();
void setSystemLanguageOverride(const std::string& code);
// True when --lang named the language.
bool systemLanguageOverridden();
// True for Chinese in any script or region.
bool isChineseLanguage(const std::string& code);

}  // namespace eng
