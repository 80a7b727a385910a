#include "engine/core/Log.h"

#include <cstdio>

namespace eng::Log {
namespace {
std::vector<std::string> g_lines;
std::string g_firstError;
FILE* g_file = nullptr;
bool g_echo = true;
}  // namespace

void write(LogLevel level, std::string_view text) {
    const char* tag = level == LogLevel::Error ? "[E] " : level == LogLevel::Warning ? "[W] " : "[I] ";
    std::string line = tag;
    line.append(text);
    if (level == LogLevel::Error && g_firstError.empty()) g_firstError = std::string(text);
    if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_file) {
        std::fprintf(g_file, "%s\n", line.c_str());
        std::fflush(g_file);
    }
    g_lines.push_back(std::move(line));
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

const std::vector<std::string>& lines() { return g_lines; }
const std::string& firstError() { return g_firstError; }

bool contains(std::string_view text) {
    for (const auto& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void clear() {
    g_lines.clear();
    g_firstError.clear();
}

void setFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "ab");
}

void setEcho(bool toStderr) { g_echo = toStderr; }

}  // namespace eng::Log
