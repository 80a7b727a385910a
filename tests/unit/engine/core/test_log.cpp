// The platform log stays bounded over long play: repeats folded, the file rotated at its cap,
// the in-memory copy a ring of the newest lines. Threads logging at once keep their lines whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "game/fx/CommomUtils.h"

namespace {

// Every test builds one of these first. The process id in the directory name keeps test processes
// running side by side out of each other's files. The log is static state shared by the tests, so
// the constructor mutes the echo and clears it, and the destructor turns the echo back on.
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
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // in a destructor would end the process.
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
    // The first warning is written as it stands and the 500 after it are only counted, hence
    // "repeated 500 times" for 501 calls.
    for (int i = 0; i < 501; ++i) eng::Log::warning("vibrate 15 ms (no haptic device)");
    eng::Log::info("next");
    eng::Log::info("next");
    // No different line follows the second "next" to close its run, so the flush has to come
    // before the file is read.
    eng::Log::flush();
    EXPECT_EQ(f.text(f.path),
              "[I] start\n[W] vibrate 15 ms (no haptic device)\n[W] \xE2\x80\xA6 repeated 500 times\n[I] next\n"
              "[I] \xE2\x80\xA6 repeated 1 time\n");
    // Start, warning, summary, next, summary: the memory copy holds the folded form, not 504
    // separate lines.
    EXPECT_EQ(eng::Log::lines().size(), 5u);
}

TEST(LogBounds, FileRotatesAtItsCapKeepingOnePreviousFile) {
    LogFile f;
    const long long cap = 4096;
    eng::Log::setFile(f.path, cap);
    // The number makes each line differ from the last, so nothing folds. The shortest is 51 bytes
    // with tag and newline, so 1000 of them overrun the 4096-byte cap many times.
    for (int i = 0; i < 1000; ++i) eng::Log::info("line " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(static_cast<long long>(std::filesystem::file_size(f.path)), cap);
    EXPECT_LE(static_cast<long long>(std::filesystem::file_size(f.path + ".1")), cap);
    EXPECT_NE(f.text(f.path).find("line 999"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(f.path + ".2"));
    // A restart appends to the current file and rotates it once it is full.
    eng::Log::setFile(f.path, cap);
    // At 60 bytes or more each, 100 lines come to at least 6000 bytes, enough to pass the cap even
    // from an empty file.
    for (int i = 0; i < 100; ++i) eng::Log::info("after restart " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(static_cast<long long>(std::filesystem::file_size(f.path)), cap);
}

TEST(LogBounds, MemoryCopyKeepsTheNewestLines) {
    LogFile f;
    eng::Log::error("first error");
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
    // The bound is not an exact count, so the test also holds if 15 ms was already reported
    // earlier in this process.
    EXPECT_LE(said, 1);
}

// The game thread and the analytics worker log at once: in stderr, the file and the memory copy
// every line arrives whole, each thread's lines in its own order.
TEST(LogThreads, LinesFromSeveralThreadsArriveWhole) {
    LogFile f;
    eng::Log::setFile(f.path);
    const std::string errPath = f.dir + "/stderr.txt";
    // Text still buffered must go to the real stderr before descriptor 2 is pointed at the capture
    // file.
    std::fflush(stderr);
    const int savedErr = ::dup(2);
    const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(savedErr, 0);
    ASSERT_GE(errFd, 0);
    ::dup2(errFd, 2);
    ::close(errFd);
    eng::Log::setEcho(true);
    constexpr int kThreads = 6, kLines = 500;
    const std::string pad(60, '.');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &pad] {
            for (int i = 0; i < kLines; ++i) {
                const std::string text = "thread " + std::to_string(t) + " line " + std::to_string(i) + " " + pad;
                if (i % 3 == 0) eng::Log::warning(text);
                else eng::Log::info(text);
            }
        });
    for (auto& th : threads) th.join();
    eng::Log::setEcho(false);
    // Flushed while descriptor 2 still leads to the capture file, so that late output is not lost
    // to the restored stderr.
    std::fflush(stderr);
    ::dup2(savedErr, 2);
    ::close(savedErr);

    auto check = [&](const std::vector<std::string>& lines, const char* sink) {
        SCOPED_TRACE(sink);
        // next[t] is the line number expected from thread t. Threads may interleave freely, but a
        // lost, doubled or reordered line breaks the match with i.
        std::vector<int> next(kThreads, 0);
        for (const std::string& l : lines) {
            int t = -1, i = -1;
            char tag = 0;
            // 79 characters and the terminator fit exactly. The pad is 60 long, so text run in
            // from another line shows up as a mismatch.
            char rest[80] = {};
            ASSERT_EQ(std::sscanf(l.c_str(), "[%c] thread %d line %d %79s", &tag, &t, &i, rest), 4) << l;
            ASSERT_TRUE(t >= 0 && t < kThreads) << l;
            EXPECT_EQ(tag, i % 3 == 0 ? 'W' : 'I') << l;
            EXPECT_EQ(rest, pad) << l;
            EXPECT_EQ(i, next[t]++) << l;
        }
        for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines) << "thread " << t;
    };
    auto split = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    };
    check(split(f.text(f.path)), "file");
    check(split(f.text(errPath)), "stderr");
    // All 6 x 500 = 3000 lines must still be in the ring, so this needs kMemoryLines to be at
    // least 3000.
    check(eng::Log::lines(), "memory");
}

}  // namespace
