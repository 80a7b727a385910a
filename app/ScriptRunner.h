#pragma once
// The test and automation script: one command a line, '#' comments, arguments split on blanks
// (double quotes keep blanks together). The runner is ticked once before every frame.
//
// Every command is one row of a single table: its name, the kinds of its arguments, a line of
// help and its handler. The runner reads the arguments by their kinds before the handler runs,
// so a line that does not fit its command fails as a usage error naming the line, and handlers
// see checked values. `voxpaint --script-help` prints the table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace vp {

// One argument of a script command: how the help shows it and how the runner reads it.
// Optional arguments come after the required ones.
struct ScriptArg {
    enum class Kind {
        Int,      // a whole number in [lo, hi]
        Number,   // a finite number in [lo, hi]
        Seconds,  // a finite number of seconds, 0 or more
        Target,   // a UI part by name or path, or a window point X Y
        File,     // a file path
        Word,     // one of `words`
        Text,     // any one argument
        Rest,     // the rest of the line, in groups of `group` arguments
    };
    Kind kind = Kind::Text;
    std::string name;                // as the help shows it; a Word without one shows its words
    std::vector<std::string> words;  // Word: the words it takes
    double lo = INT32_MIN, hi = INT32_MAX;
    double fallback = 0;  // an optional number left out
    bool optional = false;
    int group = 1;

    static ScriptArg integer(std::string name, double lo = INT32_MIN, double hi = INT32_MAX);
    static ScriptArg number(std::string name, double lo = -1e300, double hi = 1e300);
    static ScriptArg seconds(std::string name);
    static ScriptArg target();
    static ScriptArg file(std::string name = "FILE");
    static ScriptArg word(std::vector<std::string> words, std::string name = "");
    static ScriptArg text(std::string name);
    static ScriptArg rest(std::string name, int group = 1);
    // The same argument, optional; a left-out number reads as `value`.
    ScriptArg orElse(double value = 0) const;

    std::string shown() const;
};

// The values of one script line, read by their kinds (index i is the command's argument i).
class ScriptArgs {
public:
    bool has(size_t i) const { return i < values_.size() && values_[i].given; }
    int integer(size_t i) const { return static_cast<int>(values_.at(i).num); }
    double number(size_t i) const { return values_.at(i).num; }
    // As written: a File, Word or Text, or a Target's name.
    const std::string& text(size_t i) const { return values_.at(i).text; }
    // Word: the index of the given word in the argument's words.
    int word(size_t i) const { return values_.at(i).word; }
    bool isPoint(size_t i) const { return values_.at(i).isPoint; }
    glm::vec2 point(size_t i) const { return values_.at(i).point; }
    const std::vector<std::string>& rest(size_t i) const { return values_.at(i).list; }
    // A check only the handler can make (a date, say): fails the line as a usage error.
    bool usage(std::string why) {
        usage_ = std::move(why);
        return false;
    }

private:
    friend class ScriptRunner;
    struct Value {
        bool given = false;
        double num = 0;
        std::string text;
        int word = -1;
        bool isPoint = false;
        glm::vec2 point{0.0f};
        std::vector<std::string> list;
    };
    std::vector<Value> values_;
    std::string usage_;
};

struct ScriptCommand {
    std::string name;
    std::vector<ScriptArg> args;
    std::string help;  // one line
    std::function<bool(ScriptArgs& args, std::string& error)> run;
};

class ScriptRunner {
public:
    using DumpSection = std::function<nlohmann::ordered_json()>;

    // A row of the command table; a command of the same name is replaced where it stands.
    static void add(ScriptCommand command);
    static const std::vector<ScriptCommand>& commands();
    static const ScriptCommand* find(const std::string& name);
    // "wait-level FIELD VALUE [TIMEOUT]"
    static std::string usage(const ScriptCommand& c);
    // The table as Markdown rows, as the README shows it.
    static std::string helpTable();

    static void registerDumpSection(const std::string& name, DumpSection fn);
    static std::vector<std::string> dumpSectionNames();

    // Commands may ask the runner to let the game run before the next line.
    static void waitGameSeconds(double s);
    static void waitFrames(int n);
    // Waits (frame by frame) until `done` is true; fails the script once `timeoutSeconds` have
    // passed on the unscaled frame clock (`Time::realtimeSinceStartup`: the sum of the steps
    // the loop feeds, a fixed 1/60 s headless). Not the wall clock, so a wait ends at the same
    // frame on a loaded machine as on an idle one; not scaled game time, so a paused game
    // (time scale 0) cannot hold a script for ever. Waits on outside work (a background worker)
    // keep a wall-clock limit of their own inside `done`.
    static void waitUntil(std::function<bool()> done, double timeoutSeconds, std::string what);

    // Waits until `read` gives `want` (read returns false while there is nothing to read yet).
    static void waitForValue(std::function<bool(int& now)> read, int want, double timeoutSeconds, std::string what);

    static nlohmann::ordered_json dumpJson();

    bool loadFile(const std::string& path, std::string& error);
    void loadText(const std::string& text);

    // Runs lines until one asks to wait. Returns false once finished (quit or end of script).
    bool tick();
    bool failed() const { return failed_; }
    bool quitRequested() const { return quit_; }
    const std::string& error() const { return error_; }

    static std::vector<std::string> splitArgs(const std::string& line);
    // Reads `words` by the command's argument kinds; false with the reason when they do not fit.
    static bool readArgs(const ScriptCommand& c, const std::vector<std::string>& words, ScriptArgs& out, std::string& why);

private:
    bool runLine(size_t index);
    std::vector<std::string> lines_;
    size_t next_ = 0;
    bool failed_ = false, quit_ = false, finished_ = false;
    std::string error_;
    std::string waitingLine_;  // "script line N (cmd)" of the line that set the wait
};

}  // namespace vp
