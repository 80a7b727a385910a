// The build's UI fonts are cut to the characters of their languages' texts: every character of
// a language's text table, data tables and the prefabs must still have a glyph in its font, and
// every font shows every language's own name (the settings list them all).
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

// The font a language's texts are drawn with (as the logo scene picks it).
fs::path fontOf(const std::string& lang) {
    const fs::path own = fs::path(VP_BINARY_DIR) / "resources/fonts" / ("ui-" + lang + ".ttf");
    return fs::exists(own) ? own : fs::path(VP_BINARY_DIR) / "resources/fonts/ui.ttf";
}

TEST(FontCover, EveryTextOfEachLanguageHasItsGlyphsInItsFont) {
    const fs::path assets = fs::path(VP_SOURCE_DIR) / "assets";
    ASSERT_TRUE(fs::exists(fontOf("en"))) << fontOf("en") << " (built with the data folder)";

    std::map<uint32_t, std::string> shared, names;
    for (const auto& e : fs::recursive_directory_iterator(assets / "prefabs")) {
        if (e.path().extension() != ".json") continue;
        addJsonStrings(nlohmann::json::parse(readFile(e.path())), e.path().string(), shared);
    }
    for (const GameLanguage& l : gameLanguages()) addCodePoints(l.name, "the language list", names);
    ASSERT_EQ(TTF_Init(), 0);
    for (const GameLanguage& l : gameLanguages()) {
        const std::string lang = l.code;
        std::map<uint32_t, std::string> chars = shared;
        chars.insert(names.begin(), names.end());
        std::map<int, std::string> table;
        std::string err;
        const std::string file = std::string("Lang/") + lang + ".xml";
        ASSERT_TRUE(Language::ReadTable(readFile(assets / file), file, table, err)) << err;
        EXPECT_GT(table.size(), 50u);
        for (const auto& [id, text] : table) addCodePoints(text, file + " " + std::to_string(id), chars);
        size_t tables = 0;
        for (const auto& e : fs::recursive_directory_iterator(assets / "xml" / lang)) {
            if (e.path().extension() != ".xml") continue;
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
            for (pugi::xpath_node n : doc.select_nodes("//@*")) addCodePoints(n.attribute().value(), e.path().string(), chars);
            ++tables;
        }
        EXPECT_GE(tables, 5u) << lang;

        TTF_Font* f = TTF_OpenFont(fontOf(lang).c_str(), 24);
        ASSERT_NE(f, nullptr) << lang << ": " << TTF_GetError();
        std::vector<std::string> missing;
        for (const auto& [cp, where] : chars)
            if (!TTF_GlyphIsProvided32(f, cp)) missing.push_back("U+" + std::to_string(cp) + " in " + where);
        // The cut is a cut: a CJK character no text uses is left out.
        EXPECT_FALSE(TTF_GlyphIsProvided32(f, U'龘')) << lang;
        const std::string family = TTF_FontFaceFamilyName(f) ? TTF_FontFaceFamilyName(f) : "";
        TTF_CloseFont(f);
        EXPECT_TRUE(missing.empty()) << lang << ": " << missing.size() << " characters without a glyph, first: "
                                     << (missing.empty() ? "" : missing.front());
        // Kanji in Japanese shapes, Hangul from a Korean face.
        if (lang == "ja") {
            EXPECT_EQ(family, "Noto Sans CJK JP");
        } else if (lang == "ko") {
            EXPECT_EQ(family, "Noto Sans CJK KR");
        }
    }
    // The Latin and Cyrillic languages' font carries no Chinese beyond the languages' names.
    TTF_Font* latin = TTF_OpenFont(fontOf("de").c_str(), 24);
    ASSERT_NE(latin, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(latin, U'Ж'));
    EXPECT_TRUE(TTF_GlyphIsProvided32(latin, U'語'));
    EXPECT_FALSE(TTF_GlyphIsProvided32(latin, U'关'));
    TTF_CloseFont(latin);
    TTF_Quit();
}
