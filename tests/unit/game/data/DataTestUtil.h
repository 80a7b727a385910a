#pragma once
// Shared set-up for the data tests: a fixed time zone and clock, and a temporary folder.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/data/DateTime.h"
#include "game/data/Fun.h"

namespace datatest {

// UTC+8 without daylight saving, so offsets in the texts are fixed.
inline void fixZone() {
    setenv("TZ", "CST-8", 1);
    tzset();
}

inline DateTime at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0, int64_t frac = 0) {
    return DateTime::FromCivil(y, mo, d, h, mi, s, frac, DateTime::Kind::Local);
}

// A private folder of its own, removed afterwards.
struct TempHome {
    std::string dir;
    TempHome() {
        char tmpl[] = "/tmp/vp_data_test.XXXXXX";
        dir = mkdtemp(tmpl);
        eng::Paths::setPrivateFolder(dir);
        eng::Prefs::reset();
    }
    ~TempHome() {
        eng::Prefs::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

}  // namespace datatest
