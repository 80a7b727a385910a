#pragma once
// The test and automation script: one command a line, '#' comments, arguments split on blanks
// (double quotes keep blanks together). The runner is ticked once before every frame.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vp {

class ScriptRunner {
public:
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    using DumpSection = std::function<nlohmann::ordered_json()>;

    // Extension points for the subsystems (input by name or point, game actions, dumps).
    static void registerCommand(const std::string& name, Command fn);
    static void registerDumpSection(const std::string& name, DumpSection fn);
    // Commands may ask the runner to let the game run before the next line.
    static void waitGameSeconds(double s);
    static void waitFrames(int n);
    // Waits (frame by frame) until `done` is true; fails the script after `timeoutSeconds` of game time.
    static void waitUntil(std::function<bool()> done, double timeoutSeconds, std::string what);

    // Waits until `read` gives `want` (read returns false while there is nothing to read yet).
    static void waitForValue(std::function<bool(int& now)> read, int want, double timeoutSeconds, std::string what);
    // Whole decimal numbers of command arguments.
    static bool parseInt(const std::string& s, int& out);
    // Finite decimal numbers ("nan" and "inf" are refused).
    static bool parseNumber(const std::string& s, double& out);
    // The optional timeout argument at `index`: `fallback` when absent; false when not a finite,
    // non-negative number.
    static bool parseTimeout(const std::vector<std::string>& args, size_t index, double fallback, double& out);

    static nlohmann::ordered_json dumpJson();

    bool loadFile(const std::string& path, std::string& error);
    void loadText(const std::string& text);

    // Runs lines until one asks to wait. Returns false once finished (quit or end of script).
    bool tick();
    bool failed() const { return failed_; }
    bool quitRequested() const { return quit_; }
    const std::string& error() const { return error_; }

    static std::vector<std::string> splitArgs(const std::string& line);

private:
    bool runLine(size_t index);
    std::vector<std::string> lines_;
    size_t next_ = 0;
    bool failed_ = false, quit_ = false, finished_ = false;
    std::string error_;
};

}  // namespace vp
