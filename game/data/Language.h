#pragma once
// Localised texts by numeric id, with composite formatting ("{0}", "{0:00}", "{{" and "}}").
#include <map>
#include <string>
#include <variant>
#include <vector>

struct LangArg {
    std::variant<long long, double, std::string> v;
    bool single = false;  // a float: printed in its own shortest form (0.02f reads "0.02")
    LangArg(int i) : v(static_cast<long long>(i)) {}
    LangArg(long i) : v(static_cast<long long>(i)) {}
    LangArg(long long i) : v(i) {}
    LangArg(unsigned i) : v(static_cast<long long>(i)) {}
    LangArg(float f) : v(static_cast<double>(f)), single(true) {}
    LangArg(double d) : v(d) {}
    LangArg(const char* s) : v(std::string(s ? s : "")) {}
    LangArg(std::string s) : v(std::move(s)) {}
};

class Language {
public:
    // Widest alignment a placeholder may ask for ("{0,-12}"); wider ones are logged and clamped.
    static constexpr long kMaxAlignment = 256;
    // The game's text table, as the game root gives it (none without a root). A hook rather
    // than an include: the root stands above the texts.
    static inline const std::map<int, std::string>* (*gameTable)() = nullptr;
    // The pattern of `id` from the game's table, formatted; "" when the id or the table is missing.
    static std::string GetLang(int id, const std::vector<LangArg>& args = {});
    // The same against any table (tools and tests).
    static std::string GetLang(const std::map<int, std::string>& table, int id, const std::vector<LangArg>& args);
    // Composite formatting on its own. A placeholder without an argument renders empty and is logged.
    static std::string Format(const std::string& pattern, const std::vector<LangArg>& args);
    // Default text form of a value: ints plain decimal, floats shortest round-trip.
    static std::string ToText(const LangArg& a);
    // Reads a text table (root element "root", one element per text with "id" and "name").
    // False with a line naming `file` for malformed XML, a non-numeric or duplicate id, or a
    // text that is not valid UTF-8.
    static bool ReadTable(const std::string& text, const std::string& file, std::map<int, std::string>& out,
                          std::string& error);
    // "images/lang/{lang}/{name}"
    static std::string LangImagePath(const std::string& name);
};
