/*
 * Moves the player record between memory and disk: writing serialises it to JSON, scrambles that
 * and replaces the file, while reading is split into fetching the bytes and unscrambling them.
 * Parsing the resulting JSON is left to the caller.
 */
#include "game/data/SaveFile.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "game/data/CChangeStr.h"
#include "game/data/UserDataJson.h"

std::string SaveFile::path() { return eng::Paths::privatePath("ud.dat"); }

std::string SaveFile::encode(const UserData& u) { return CChangeStr::jja(UserDataJson::toJson(u)); }

bool SaveFile::write(const std::string& p, const UserData& u, std::string* error) {
    return eng::writeFileAtomic(p, encode(u), error);
}

std::string SaveFile::decode(const std::string& fileBytes) {
    if (fileBytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return CChangeStr::jje(fileBytes.substr(3));
    return CChangeStr::jje(fileBytes);
}

bool SaveFile::readBytes(const std::string& p, std::string& bytes) {
    std::error_code ec;
    // The size is asked first so an oversized file is never loaded; a missing file sets `ec` and
    // fails here.
    const auto size = std::filesystem::file_size(p, ec);
    return !ec && size <= maxFileBytes && eng::readWholeFile(p, bytes);
}
