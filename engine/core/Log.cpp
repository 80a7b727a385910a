/*
 * Turns each message into a tagged line and hands it to stderr, the file and a bounded deque.
 * write() compares the line with the last one: an equal line only raises a counter, while a
 * different one first has summarise() emit the pending count, so the summary lands between the run
 * and the line that ended it. The mutex is recursive because setFile() calls flush() while already
 * holding it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace eng::Log {
namespace {
// Background workers (the analytics queue) log too: one lock around the sinks keeps every
// line whole and in one order in each of them.
std::recursive_mutex g_mutex;
std::deque<std::string> g_lines;
std::string g_firstError;
FILE* g_file = nullptr;
std::string g_path;
long long g_fileBytes = 0, g_cap = kFileBytes;
bool g_echo = true;
std::string g_last;       // the last line written
long long g_repeats = 0;  // identical lines after it, not written yet

void rotate() {
    std::fclose(g_file);
    const std::string old = g_path + ".1";
    // rename() onto an existing file fails on some platforms, so the older copy goes first.
    std::remove(old.c_str());
    std::rename(g_path.c_str(), old.c_str());
    g_file = std::fopen(g_path.c_str(), "wb");
    g_fileBytes = 0;
}

void emit(const std::string& line) {
    if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_file) {
        // The + 1 is the newline. With a cap of 100 and 90 bytes written, a 9-character line still
        // fits, while a 10-character one rotates first. An empty file is not rotated, so a line
        // longer than the cap is written whole.
        if (g_fileBytes > 0 && g_fileBytes + static_cast<long long>(line.size()) + 1 > g_cap) rotate();
        if (g_file) {
            std::fprintf(g_file, "%s\n", line.c_str());
            std::fflush(g_file);
            g_fileBytes += static_cast<long long>(line.size()) + 1;
        }
    }
    g_lines.push_back(line);
    while (g_lines.size() > kMemoryLines) g_lines.pop_front();
}

void summarise() {
    if (g_repeats == 0) return;
    const std::string tag = g_last.substr(0, 4);
    emit(tag + "\xE2\x80\xA6 repeated " + std::to_string(g_repeats) + (g_repeats == 1 ? " time" : " times"));
    g_repeats = 0;
}
}  // namespace

void write(LogLevel level, std::string_view text) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    const char* tag = level == LogLevel::Error ? "[E] " : level == LogLevel::Warning ? "[W] " : "[I] ";
    std::string line = tag;
    line.append(text);
    if (level == LogLevel::Error && g_firstError.empty()) g_firstError = std::string(text);
    if (!g_last.empty() && line == g_last) {
        // A long run still shows up now and then, not only when it ends.
        if (++g_repeats >= 100000) summarise();
        return;
    }
    // Must come before g_last changes, since the summary takes its tag from the repeated line.
    summarise();
    emit(line);
    g_last = std::move(line);
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

std::vector<std::string> lines() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    std::vector<std::string> out(g_lines.begin(), g_lines.end());
    // The pending count is added to the returned copy alone; g_repeats stays, so the sinks still
    // get their summary later.
    if (g_repeats > 0)
        out.push_back(g_last.substr(0, 4) + "\xE2\x80\xA6 repeated " + std::to_string(g_repeats) +
                      (g_repeats == 1 ? " time" : " times"));
    return out;
}

std::string firstError() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    return g_firstError;
}

bool contains(std::string_view text) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    for (const auto& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void clear() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_lines.clear();
    g_firstError.clear();
    g_last.clear();
    g_repeats = 0;
}

void flush() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    summarise();
    // With no last line to match, the next message is written in full even if it repeats the
    // previous one.
    g_last.clear();
}

void setFile(const std::string& path, long long capBytes) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    // Runs while the old file is still open, so a pending summary ends up beside the lines it
    // counts.
    flush();
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_path = path;
    g_cap = capBytes > 0 ? capBytes : kFileBytes;
    g_fileBytes = 0;
    if (path.empty()) return;
    g_file = std::fopen(path.c_str(), "ab");
    if (g_file) {
        std::fseek(g_file, 0, SEEK_END);
        g_fileBytes = std::ftell(g_file);
        if (g_fileBytes >= g_cap) rotate();
    }
    // The static registers the handler once, however often the file changes.
    static const bool atExit = (std::atexit([] { flush(); }), true);
    (void)atExit;
}

void setEcho(bool toStderr) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_echo = toStderr;
}

}  // namespace eng::Log
