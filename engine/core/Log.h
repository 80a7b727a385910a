#pragma once
// The platform log: every line goes to stderr, to an optional log file, and to an in-memory
// copy that scripts and tests read back. Texts are UTF-8 and written verbatim.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Lines so far, each as "[I] text" / "[W] text" / "[E] text".
const std::vector<std::string>& lines();
// The first error logged since start (or the last clear); the headless runner exits with it.
const std::string& firstError();
bool contains(std::string_view text);
void clear();
void setFile(const std::string& path);
void setEcho(bool toStderr);
}  // namespace Log

}  // namespace eng
