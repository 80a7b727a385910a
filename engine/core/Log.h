#pragma once
// The platform log: every line goes to stderr, to an optional log file, and to an in-memory
// copy that scripts and tests read back. Texts are UTF-8 and written verbatim.
//
// Long play must not grow it without bound: a run of identical lines is written once and then
// summarised ("… repeated N times"), the file is rotated at a size cap (one previous file kept,
// "<file>.1"), and the in-memory copy keeps only the newest lines.
// Safe to call from any thread: each line reaches every sink whole.
// Owns the log's sinks; it must not depend on any other engine module, since all of them log.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {
constexpr size_t kMemoryLines = 4096;
constexpr long long kFileBytes = 1 << 20;

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// The newest lines (at most kMemoryLines), each as "[I] text" / "[W] text" / "[E] text".
std::vector<std::string> lines();
// The first error logged since start (or the last clear); the headless runner exits with it.
std::string firstError();
bool contains(std::string_view text);
void clear();
// Appends to `path` ("" closes); rotates it to "<path>.1" once it passes `capBytes`.
void setFile(const std::string& path, long long capBytes = kFileBytes);
void setEcho(bool toStderr);
// Writes the summary of a pending run of repeated lines now (at exit, before reading the file).
void flush();
}  // namespace Log

}  // namespace eng
