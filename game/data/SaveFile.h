#pragma once
// The save file "ud.dat" in the private folder: the record's JSON, scrambled, as UTF-8.
#include <string>

#include "game/data/UserData.h"

class SaveFile {
public:
    static std::string path();
    // The file's bytes for a record.
    static std::string encode(const UserData& u);
    // Replaces the file whole (temporary file, flush, rename); the old file survives a failure.
    static bool write(const std::string& path, const UserData& u, std::string* error = nullptr);
    // The plain JSON text of file bytes (a UTF-8 byte-order mark is skipped).
    static std::string decode(const std::string& fileBytes);
};
