#pragma once
// The record's JSON text as the save file holds it: members in declaration order, int map keys
// as decimal names in insertion order, dates in ISO 8601 with the local offset.
#include <string>

#include "game/data/DateTime.h"
#include "game/data/UserData.h"

class UserDataJson {
public:
    // Texts larger than this, or nested deeper, are refused before parsing.
    static constexpr size_t maxTextBytes = 4u << 20;
    static constexpr int maxDepth = 16;

    static std::string toJson(const UserData& u);
    // False when the text is not a JSON object (or too big or deep); members of the wrong
    // shape are treated as missing.
    static bool fromJson(const std::string& text, UserData& out, std::string* why = nullptr);

    static std::string dateText(const DateTime& d);
    static bool parseDate(const std::string& text, DateTime& out);
};
