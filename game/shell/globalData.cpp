/*
 * Picks the game's language, Chinese or English, from the system language.
 */
#include "game/shell/globalData.h"

#include "engine/platform/SystemLanguage.h"

std::string globalData::langForSystem(const std::string& systemLanguage) {
    return eng::isChineseLanguage(systemLanguage) ? "zh" : "en";
}
