#pragma once
// The save file "ud.dat" in the private folder: the record's JSON, scrambled, as UTF-8.
#include <string>
#include <vector>

#include "game/data/UserData.h"
#include "game/data/UserDataJson.h"

class SaveFile {
public:
    static std::string path();
    // The file's bytes for a record.
    static std::string encode(const UserData& u);
    // Replaces the file whole (temporary file, flush, rename); the old file survives a failure
    // and becomes the previous generation ("ud.dat.1").
    static bool write(const std::string& path, const UserData& u, std::string* error = nullptr);
    // The plain JSON text of file bytes (a UTF-8 byte-order mark is skipped).
    static std::string decode(const std::string& fileBytes);
    // A file larger than this is damage and is not read: every byte of the record's JSON text
    // takes at most two in the file, and the record never writes more than the reader takes.
    static constexpr size_t maxFileBytes = 2 * UserDataJson::maxTextBytes;
    // The file's bytes; false when it cannot be read or is larger than maxFileBytes.
    static bool readBytes(const std::string& path, std::string& bytes);

    // The newest generation whose record parses. Each one that does not is moved aside, never
    // deleted; `problems` names them. `text` is the loaded record's JSON, empty when none was.
    struct Loaded {
        bool anyFile = false;
        std::string from;
        std::string text;
        std::vector<std::string> problems;
    };
    static Loaded load(const std::string& path);
};
