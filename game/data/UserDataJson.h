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
    // What one record may hold, read or written. The game's own containers stay far below (one
    // entry per level, island model, skin ...); the caps keep every record the game can write
    // inside maxTextBytes, so a save it writes is always one it reads back.
    static constexpr size_t maxEntries = 4096;      // entries of a list or map of numbers or records
    static constexpr size_t maxTextEntries = 256;   // entries of a list of texts
    static constexpr size_t maxStringBytes = 256;   // UTF-8 bytes of one text
    // Object members of the whole text (the largest record has about 57,000).
    static constexpr size_t maxMembers = 1u << 16;

    static std::string toJson(const UserData& u);
    // False when the text is not a JSON object (or too big or deep); members of the wrong
    // shape are treated as missing.
    static bool fromJson(const std::string& text, UserData& out, std::string* why = nullptr);

    static std::string dateText(const DateTime& d);
    static bool parseDate(const std::string& text, DateTime& out);
};
