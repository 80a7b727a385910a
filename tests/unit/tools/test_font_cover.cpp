// The build's UI font is cut to the characters of the game's texts: every character of both
// languages' text tables, data tables and prefabs must still have a glyph in it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "game/data/Languages.h"
#include "game/data/Language.h"

namespace fs = std::filesystem;

namespace {
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Code points of a UTF-8 text, each with the text it came from.
void addCodePoints(const std::string& s, const std::string& where, std::map<uint32_t, std::string>& out) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        if (cp > 0x20 && !out.count(cp)) out[cp] = where + ": \"" + s + "\"";
        i += n;
    }
}

void addJsonStrings(const nlohmann::json& j, const std::string& where, std::map<uint32_t, std::string>& out) {
    if (j.is_string()) addCodePoints(j.get<std::string>(), where, out);
    else if (j.is_structured())
        for (const auto& v : j) addJsonStrings(v, where, out);
}
}  // namespace

TEST(FontCover, EveryTextOfBothLanguagesHasItsGlyphs) {
    const fs::path font = fs::path(VP_BINARY_DIR) / "resources/fonts/ui.ttf";
    const fs::path assets = fs::path(VP_SOURCE_DIR) / "assets";
    ASSERT_TRUE(fs::exists(font)) << font << " (built with the data folder)";

    std::map<uint32_t, std::string> chars;
    for (const GameLanguage& l : gameLanguages()) {
        const std::string lang = l.code;
        std::map<int, std::string> table;
        std::string err;
        const std::string file = std::string("Lang/") + lang + ".xml";
        ASSERT_TRUE(Language::ReadTable(readFile(assets / file), file, table, err)) << err;
        EXPECT_GT(table.size(), 50u);
        for (const auto& [id, text] : table) addCodePoints(text, file + " " + std::to_string(id), chars);
    }
    size_t tables = 0;
    for (const auto& e : fs::recursive_directory_iterator(assets / "xml")) {
        if (e.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
        for (pugi::xpath_node n : doc.select_nodes("//@*")) addCodePoints(n.attribute().value(), e.path().string(), chars);
        ++tables;
    }
    EXPECT_GE(tables, 10u);
    for (const auto& e : fs::recursive_directory_iterator(assets / "prefabs")) {
        if (e.path().extension() != ".json") continue;
        addJsonStrings(nlohmann::json::parse(readFile(e.path())), e.path().string(), chars);
    }
    // Both scripts are really there, so an empty table cannot pass.
    EXPECT_TRUE(chars.count(U'关'));
    EXPECT_TRUE(chars.count(U'L'));

    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* f = TTF_OpenFont(font.c_str(), 24);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    std::vector<std::string> missing;
    for (const auto& [cp, where] : chars)
        if (!TTF_GlyphIsProvided32(f, cp)) missing.push_back("U+" + std::to_string(cp) + " in " + where);
    // The cut is a cut: a CJK character no text uses is left out.
    EXPECT_FALSE(TTF_GlyphIsProvided32(f, U'龘'));
    TTF_CloseFont(f);
    TTF_Quit();
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters without a glyph, first: " << (missing.empty() ? "" : missing.front());
}
