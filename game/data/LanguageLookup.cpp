// The lookups against the game root's table, apart from the formatting so tools and fuzz
// targets can use that without a game root.
#include "game/data/Language.h"
#include "game/shell/gameRoot.h"
#include "game/shell/globalData.h"

std::string Language::GetLang(int id, const std::vector<LangArg>& args) {
    if (!gameRoot::inst) return "";
    return GetLang(gameRoot::inst->langXML, id, args);
}

std::string Language::LangImagePath(const std::string& name) {
    return "images/lang/" + globalData::lang + "/" + name;
}
