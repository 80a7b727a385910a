// The lookups against the game's table, apart from the formatting so tools and fuzz
// targets can use that without a game root.
#include "game/data/Language.h"
#include "engine/render/Resources.h"
#include "game/data/globalData.h"

std::string Language::GetLang(int id, const std::vector<LangArg>& args) {
    const std::map<int, std::string>* table = gameTable ? gameTable() : nullptr;
    if (!table) return "";
    return GetLang(*table, id, args);
}

std::string Language::LangImagePath(const std::string& name) {
    const std::string own = "images/lang/" + globalData::lang + "/" + name;
    if (globalData::lang == "en" || !eng::Resources::resolve(own, {".png"}).empty()) return own;
    // The browser's first download carries the pictures of English and Chinese only; the other
    // languages draw those of the nearest of the two.
    return std::string("images/lang/") + (globalData::lang == "zh-Hant" ? "zh" : "en") + "/" + name;
}
