/*
 * Turns a player record into scrambled JSON bytes on disk and back again. Saving goes from record
 * to JSON text, scrambles it and writes a new file generation; loading takes the bytes back
 * through decode and a trial parse. Only text that UserDataJson::fromJson has accepted is handed
 * out.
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
    return eng::writeFileGeneration(p, encode(u), error);
}

std::string SaveFile::decode(const std::string& fileBytes) {
    // The mark is no part of the scrambled text, so it is dropped before unscrambling.
    if (fileBytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return CChangeStr::jje(fileBytes.substr(3));
    return CChangeStr::jje(fileBytes);
}

bool SaveFile::readBytes(const std::string& p, std::string& bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    return !ec && size <= maxFileBytes && eng::readWholeFile(p, bytes);
}

SaveFile::Loaded SaveFile::load(const std::string& p) {
    std::string text;
    const eng::GenerationRead r =
        eng::readFileGeneration(p, maxFileBytes, [&text](const std::string& bytes, std::string& why) {
            text = decode(bytes);
            UserData probe;
            if (UserDataJson::fromJson(text, probe, &why)) return true;
            if (why.empty()) why = "not a record";
            return false;
        });
    Loaded out;
    out.anyFile = r.anyFile;
    out.from = r.loaded;
    out.problems = r.problems;
    // When no generation parsed, text may still hold a rejected one's JSON, so it is left out.
    if (!r.loaded.empty()) out.text = std::move(text);
    return out;
}
