// The platform log stays bounded over long play: repeats folded, the file rotated at its cap,
// the in-memory copy a ring of the newest lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "game/services/CommomUtils.h"

namespace {

// Drives the process-wide log through its static calls and checks what reaches the file, the
// memory copy and the stored first error. Log state outlives a test, so each test begins with a
// LogFile, which makes a folder named by process id, mutes the echo and clears the log. Its
// destructor points the log at another target and restores the echo before the folder is removed.
struct LogFile {
    std::string dir = (std::filesystem::temp_directory_path() / ("vp_log_" + std::to_string(::getpid()))).string();
    std::string path = dir + "/voxpaint.log";
    LogFile() {
        std::filesystem::create_directories(dir);
        eng::Log::setEcho(false);
        eng::Log::clear();
    }
    ~LogFile() {
        eng::Log::setFile("");
        eng::Log::setEcho(true);
        // With an error_code a failed removal is ignored; the other overload would throw out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string text(const std::string& p) {
        std::string s;
        eng::readWholeFile(p, s);
        return s;
    }
};

TEST(LogBounds, RepeatedLinesAreFoldedIntoOneSummary) {
    LogFile f;
    eng::Log::setFile(f.path);
    eng::Log::info("start");
    // The first warning is written and the other 500 are counted; their summary keeps the level of
    // the folded line.
    for (int i = 0; i < 501; ++i) eng::Log::warning("vibrate 15 ms (no haptic device)");
    eng::Log::info("next");
    eng::Log::info("next");
    // No different line follows the second "next", so its summary is still due when the file is
    // about to be read.
    eng::Log::flush();
    EXPECT_EQ(f.text(f.path),
              "[I] start\n[W] vibrate 15 ms (no haptic device)\n[W] \xE2\x80\xA6 repeated 500 times\n[I] next\n"
              "[I] \xE2\x80\xA6 repeated 1 time\n");
    // Summaries count as lines in memory too: 504 calls leave five entries.
    EXPECT_EQ(eng::Log::lines().size(), 5u);
}

TEST(LogBounds, FileRotatesAtItsCapKeepingOnePreviousFile) {
    LogFile f;
    const long long cap = 4096;
    eng::Log::setFile(f.path, cap);
    // These lines come to about 52,890 bytes, nearly thirteen times the cap, so one rotation is
    // not enough.
    for (int i = 0; i < 1000; ++i) eng::Log::info("line " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(static_cast<long long>(std::filesystem::file_size(f.path)), cap);
    EXPECT_LE(static_cast<long long>(std::filesystem::file_size(f.path + ".1")), cap);
    EXPECT_NE(f.text(f.path).find("line 999"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(f.path + ".2"));
    // A restart appends to the current file and rotates it once it is full.
    eng::Log::setFile(f.path, cap);
    // About 6,090 bytes, more than the cap even for an empty file.
    for (int i = 0; i < 100; ++i) eng::Log::info("after restart " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(static_cast<long long>(std::filesystem::file_size(f.path)), cap);
}

TEST(LogBounds, MemoryCopyKeepsTheNewestLines) {
    LogFile f;
    eng::Log::error("first error");
    // The numbers keep lines from folding, so the error and the first 100 lines are pushed out.
    for (size_t i = 0; i < eng::Log::kMemoryLines + 100; ++i) eng::Log::info("line " + std::to_string(i));
    const auto lines = eng::Log::lines();
    EXPECT_EQ(lines.size(), eng::Log::kMemoryLines);
    EXPECT_EQ(lines.back(), "[I] line " + std::to_string(eng::Log::kMemoryLines + 99));
    EXPECT_FALSE(eng::Log::contains("first error"));
    EXPECT_EQ(eng::Log::firstError(), "first error");  // the headless runner still exits with it
}

TEST(LogBounds, VibrationWithoutADeviceIsSaidOncePerDuration) {
    LogFile f;
    for (int shot = 0; shot < 50; ++shot) {
        CommomUtils::Vibrator(15);
        eng::Log::info("shot " + std::to_string(shot));  // other lines between, so folding alone would not do
    }
    int said = 0;
    for (const auto& l : eng::Log::lines()) said += l.find("vibrate 15 ms") != std::string::npos;
    // Zero passes too, for a machine that does have haptics.
    EXPECT_LE(said, 1);
}

}  // namespace
