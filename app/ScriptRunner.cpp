// The script runner: the command table, reading arguments by their kinds, the core commands
// (waits, dump, log, quit) and running lines. It must not know any subsystem's commands; those add
// their rows from app/*Script.cpp.
#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Fetch.h"
#include "game/data/NumText.h"

namespace vp {
namespace {
// Created on first use, so sections can be registered at any time. A vector rather than a map
// keeps the order of registration, which dumps and help follow.
std::vector<std::pair<std::string, ScriptRunner::DumpSection>>& sections() {
    static std::vector<std::pair<std::string, ScriptRunner::DumpSection>> s;
    return s;
}

// What the current line waits for before the next one runs.
struct Pending {
    // A point in game time; negative means no wait.
    double until = -1;
    // An absolute frame number, not a count; 0 means no wait.
    long long frames = 0;
    std::function<bool()> condition;
    // Measured in real time, unlike until, so a condition still times out when game time stands
    // still.
    double deadline = 0;
    std::string what;
};
// Shared by the whole process: the static wait functions write it and tick() reads and clears it.
Pending g_pending;
bool g_quit = false;  // set by `quit`, taken by the running line

// Binary mode writes line ends as they are on every platform.
bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    f << text;
    return true;
}

// Used for the limits in range errors. Whole numbers print without a decimal part, so 1e9 becomes
// 1000000000; the bound of 1e15 keeps the cast well inside a long long. Other values are shortened
// to float first.
std::string numberText(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return NumText::floatText(static_cast<float>(v));
}

void addCoreCommands(std::vector<ScriptCommand>& t) {
    using A = ScriptArg;
    t.push_back({"wait", {A::seconds("SECONDS")}, "run the game for that many seconds of game time",
                 [](ScriptArgs& a, std::string&) {
                     ScriptRunner::waitGameSeconds(a.number(0));
                     return true;
                 }});
    t.push_back({"frames", {A::integer("N", 0, 1e9)}, "run the game for N frames", [](ScriptArgs& a, std::string&) {
                     ScriptRunner::waitFrames(a.integer(0));
                     return true;
                 }});
    // A handler gets only its arguments and an error string, not the runner, so it raises this
    // flag and runLine() copies it into the runner.
    t.push_back({"quit", {}, "stop", [](ScriptArgs&, std::string&) {
                     g_quit = true;
                     return true;
                 }});
    t.push_back({"dump", {A::file()}, "write a JSON snapshot of the game",
                 [](ScriptArgs& a, std::string& e) {
                     // A broken byte in some text must not cost the whole dump.
                     const std::string text =
                         ScriptRunner::dumpJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
                     return writeText(a.text(0), text + "\n", e);
                 }});
    t.push_back({"log", {A::file()}, "write the platform log so far", [](ScriptArgs& a, std::string& e) {
                     std::string text;
                     for (auto& l : eng::Log::lines()) text += l + "\n";
                     return writeText(a.text(0), text, e);
                 }});
    t.push_back({"expect-log", {A::text("TEXT")}, "fail unless the log holds TEXT", [](ScriptArgs& a, std::string& e) {
                     if (eng::Log::contains(a.text(0))) return true;
                     e = "the log has no \"" + a.text(0) + "\"";
                     return false;
                 }});
}

// The runner's own commands head the table whatever registers next.
std::vector<ScriptCommand>& table() {
    static std::vector<ScriptCommand> t = [] {
        std::vector<ScriptCommand> core;
        addCoreCommands(core);
        return core;
    }();
    return t;
}

}  // namespace

ScriptArg ScriptArg::integer(std::string name, double lo, double hi) {
    ScriptArg a;
    a.kind = Kind::Int;
    a.name = std::move(name);
    a.lo = lo;
    a.hi = hi;
    return a;
}
ScriptArg ScriptArg::number(std::string name, double lo, double hi) {
    ScriptArg a = integer(std::move(name), lo, hi);
    a.kind = Kind::Number;
    return a;
}
ScriptArg ScriptArg::seconds(std::string name) {
    ScriptArg a = number(std::move(name), 0, 1e300);
    a.kind = Kind::Seconds;
    return a;
}
ScriptArg ScriptArg::target() {
    ScriptArg a;
    a.kind = Kind::Target;
    a.name = "NAME|X Y";
    return a;
}
ScriptArg ScriptArg::file(std::string name) {
    ScriptArg a;
    a.kind = Kind::File;
    a.name = std::move(name);
    return a;
}
ScriptArg ScriptArg::word(std::vector<std::string> words, std::string name) {
    ScriptArg a;
    a.kind = Kind::Word;
    a.words = std::move(words);
    a.name = std::move(name);
    return a;
}
ScriptArg ScriptArg::text(std::string name) {
    ScriptArg a;
    a.name = std::move(name);
    return a;
}
// A group below 1 is raised to 1, because readArgs() divides by it. With a group of 2, four words
// are accepted and five are refused.
ScriptArg ScriptArg::rest(std::string name, int group) {
    ScriptArg a;
    a.kind = Kind::Rest;
    a.name = std::move(name);
    a.group = group < 1 ? 1 : group;
    return a;
}
// Returns a changed copy, so it can be chained onto a factory, as in
// seconds("TIMEOUT").orElse(30.0). Words are matched to arguments by position, so optional
// arguments belong at the end.
ScriptArg ScriptArg::orElse(double value) const {
    ScriptArg a = *this;
    a.optional = true;
    a.fallback = value;
    return a;
}

// The form used in usage lines: an unnamed word argument with "0" and "1" shows as 0|1, an
// optional TIMEOUT as [TIMEOUT].
std::string ScriptArg::shown() const {
    std::string s = name;
    if (s.empty())
        for (const std::string& w : words) {
            if (!s.empty()) s += '|';
            s += w;
        }
    return optional ? "[" + s + "]" : s;
}

// A name already in the table has its row replaced in place, so names stay unique and the help
// order does not change. Adding can move the rows in memory, so a pointer from find() must not be
// used after it; a command therefore must not add commands while it runs.
void ScriptRunner::add(ScriptCommand command) {
    for (ScriptCommand& c : table())
        if (c.name == command.name) {
            c = std::move(command);
            return;
        }
    table().push_back(std::move(command));
}

const std::vector<ScriptCommand>& ScriptRunner::commands() { return table(); }

const ScriptCommand* ScriptRunner::find(const std::string& name) {
    for (const ScriptCommand& c : commands())
        if (c.name == name) return &c;
    return nullptr;
}

std::string ScriptRunner::usage(const ScriptCommand& c) {
    std::string s = c.name;
    for (const ScriptArg& a : c.args) {
        s += ' ';
        s += a.shown();
    }
    return s;
}

std::string ScriptRunner::helpTable() {
    // A bare | would end the table cell, so NAME|X Y is written as NAME\|X Y.
    auto cell = [](const std::string& t) {
        std::string out;
        for (char ch : t) out += ch == '|' ? std::string("\\|") : std::string(1, ch);
        return out;
    };
    std::string s = "| command | meaning |\n|---|---|\n";
    for (const ScriptCommand& c : commands()) {
        std::string help = c.help;
        // The section names are read at this moment, so only sections registered before the call
        // are listed.
        if (c.name == "dump") {
            help += ":";
            const auto names = dumpSectionNames();
            for (size_t i = 0; i < names.size(); ++i) help += std::string(i ? ", `" : " `") + names[i] + "`";
        }
        s += "| `" + cell(usage(c)) + "` | " + cell(help) + " |\n";
    }
    return s;
}

// Walks the argument specs and the words side by side. i counts specs and at counts words; they
// drift apart because a point uses two words and Rest uses all that are left. On failure why holds
// the reason, and out may be partly filled.
bool ScriptRunner::readArgs(const ScriptCommand& c, const std::vector<std::string>& words, ScriptArgs& out,
                            std::string& why) {
    out.values_.assign(c.args.size(), {});
    out.usage_.clear();
    size_t at = 0;
    auto isNumber = [](const std::string& w) {
        double v = 0;
        return NumText::toDouble(w, v);
    };
    for (size_t i = 0; i < c.args.size(); ++i) {
        const ScriptArg& spec = c.args[i];
        ScriptArgs::Value& v = out.values_[i];
        // Set before the word is looked at, so an optional argument left out reads as its fallback
        // while given stays false.
        v.num = spec.fallback;
        if (at >= words.size()) {
            if (spec.optional) continue;
            why = spec.shown() + " is missing";
            return false;
        }
        const std::string& w = words[at];
        v.given = true;
        v.text = w;
        const std::string quoted = spec.name + " \"" + w + "\"";
        switch (spec.kind) {
            case ScriptArg::Kind::Int: {
                int n = 0;
                if (!NumText::toInt(w, n)) {
                    why = quoted + " is not a whole number";
                    return false;
                }
                v.num = n;
                break;
            }
            case ScriptArg::Kind::Number:
                if (!NumText::toDouble(w, v.num)) {
                    why = quoted + " is not a number";
                    return false;
                }
                break;
            case ScriptArg::Kind::Seconds:
                if (!NumText::toDouble(w, v.num) || v.num < 0) {
                    why = quoted + " is not a number of seconds";
                    return false;
                }
                break;
            case ScriptArg::Kind::Target:
                // Two numbers in a row make a point, anything else a name. "120 300" becomes the
                // point (120, 300) with both words as its text; "btnNext", or a single number at
                // the end of the line, stays a name.
                if (at + 1 < words.size() && isNumber(w) && isNumber(words[at + 1])) {
                    double x = 0, y = 0;
                    NumText::toDouble(w, x);
                    NumText::toDouble(words[at + 1], y);
                    v.isPoint = true;
                    v.point = {static_cast<float>(x), static_cast<float>(y)};
                    v.text = w + " " + words[at + 1];
                    // Steps over the y value; the common step at the end of the loop covers the x
                    // value.
                    ++at;
                }
                break;
            case ScriptArg::Kind::Word: {
                // Stores the position in the list, not the text, so handlers can use it as a
                // number or an index.
                for (size_t k = 0; k < spec.words.size(); ++k)
                    if (spec.words[k] == w) v.word = static_cast<int>(k);
                if (v.word < 0) {
                    std::string list;
                    for (const std::string& k : spec.words) {
                        if (!list.empty()) list += '|';
                        list += k;
                    }
                    why = (spec.name.empty() ? "\"" + w + "\"" : quoted) + " is not one of " + list;
                    return false;
                }
                break;
            }
            case ScriptArg::Kind::Rest:
                // Takes all remaining words, so an argument declared after Rest would never get
                // one.
                v.list.assign(words.begin() + static_cast<long>(at), words.end());
                at = words.size();
                if (v.list.size() % static_cast<size_t>(spec.group) != 0) {
                    why = spec.name + " takes its words in groups of " + std::to_string(spec.group);
                    return false;
                }
                // Skips the step at the end of the loop, since at already stands past the last
                // word.
                continue;
            case ScriptArg::Kind::File:
                if (w.empty()) {
                    why = spec.name + " is empty";
                    return false;
                }
                break;
            case ScriptArg::Kind::Text: break;
        }
        // Both limits are allowed values. Seconds are not checked here, as their own case above
        // already refuses negative ones.
        if ((spec.kind == ScriptArg::Kind::Int || spec.kind == ScriptArg::Kind::Number) && (v.num < spec.lo || v.num > spec.hi)) {
            why = spec.name + " " + w + " is outside " + numberText(spec.lo) + ".." + numberText(spec.hi);
            return false;
        }
        ++at;
    }
    // Leftover words are an error rather than ignored: "wait 2 3" fails and names "3".
    if (at < words.size()) {
        why = "too many arguments (\"" + words[at] + "\"" + (at + 1 < words.size() ? " ..." : "") + ")";
        return false;
    }
    return true;
}

void ScriptRunner::registerDumpSection(const std::string& name, DumpSection fn) {
    for (auto& s : sections())
        if (s.first == name) {
            s.second = std::move(fn);
            return;
        }
    sections().emplace_back(name, std::move(fn));
}

std::vector<std::string> ScriptRunner::dumpSectionNames() {
    std::vector<std::string> out;
    for (const auto& s : sections()) out.push_back(s.first);
    return out;
}

// Stores the end time, so a second call in the same command replaces the first instead of adding
// to it.
void ScriptRunner::waitGameSeconds(double s) { g_pending.until = eng::Time::now + s; }
void ScriptRunner::waitFrames(int n) { g_pending.frames = eng::Time::frameCount + n; }
void ScriptRunner::waitUntil(std::function<bool()> done, double timeoutSeconds, std::string what) {
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds < 0) timeoutSeconds = 0;  // never wait forever
    g_pending.condition = std::move(done);
    g_pending.deadline = eng::Time::realtimeSinceStartup + timeoutSeconds;
    g_pending.what = std::move(what);
}

// read returns false while there is no value to compare yet, which counts as not reached.
void ScriptRunner::waitForValue(std::function<bool(int& now)> read, int want, double timeoutSeconds, std::string what) {
    waitUntil(
        [read = std::move(read), want] {
            int now = 0;
            return read(now) && now == want;
        },
        timeoutSeconds, std::move(what));
}

nlohmann::ordered_json ScriptRunner::dumpJson() {
    nlohmann::ordered_json j;
    eng::Scene* s = eng::Scene::current();
    j["scene"] = s ? s->name() : "";
    j["time"] = eng::Time::now;
    j["frame"] = eng::Time::frameCount;
    // Sections follow the fixed fields in order of registration. One named "scene", "time" or
    // "frame" would overwrite that field.
    for (auto& [name, fn] : sections()) j[name] = fn();
    return j;
}
// Quotes only switch the meaning of blanks and are dropped, so a "b c" d gives three words: a, b c
// and d. There is no escape for a quote, and an unclosed one runs to the end of the line.
std::vector<std::string> ScriptRunner::splitArgs(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuote = false, have = false;
    for (char c : line) {
        if (c == '"') {
            inQuote = !inQuote;
            // Marks a word as begun even if nothing follows inside the quotes, so "" gives an
            // empty word instead of none.
            have = true;
        } else if (!inQuote && (c == ' ' || c == '\t')) {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) out.push_back(cur);
    return out;
}

// If the file cannot be read, the lines loaded before stay as they are.
bool ScriptRunner::loadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!eng::readWholeFile(path, text)) {
        error = "cannot read script " + path;
        return false;
    }
    loadText(text);
    return true;
}

void ScriptRunner::loadText(const std::string& text) {
    lines_.clear();
    // Editors may start the file with a byte-order mark; it is not part of line 1's command.
    std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string l;
    while (std::getline(in, l)) {
        // getline cuts at the line feed only, so files with Windows line ends keep a carriage
        // return that would stick to the last word.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // Blank lines and comments are stored too, so that index + 1 is the line number an editor
        // shows.
        lines_.push_back(l);
    }
    next_ = 0;
}

// Returns true while the script has more to do, and false once it has ended, failed or quit; after
// that every call returns false. Open waits are checked first, then lines run one after another
// within the same call until one of them sets a wait.
bool ScriptRunner::tick() {
    if (finished_) return false;
    if (g_pending.until >= 0) {
        // The small slack absorbs rounding in the summed game time, so a wait until 3.0 also ends
        // at 2.9999999995 instead of one frame later.
        if (eng::Time::now + 1e-9 < g_pending.until) return true;
        g_pending.until = -1;
    }
    if (g_pending.frames > 0) {
        if (eng::Time::frameCount < g_pending.frames) return true;
        g_pending.frames = 0;
    }
    if (g_pending.condition) {
        // The condition is asked before the deadline is looked at, so one that holds passes even
        // on a late tick, and a timeout of 0 still gets one try.
        if (!g_pending.condition()) {
            if (eng::Time::realtimeSinceStartup > g_pending.deadline) {
                failed_ = true;
                // No line has run since the wait was set, so waitingLine_ still names the line
                // that is waiting.
                error_ = waitingLine_ + ": timed out waiting for " + g_pending.what;
                finished_ = true;
                // The waits are global, so a leftover condition would otherwise hold up the next
                // runner.
                g_pending = {};
                return false;
            }
            return true;
        }
        g_pending.condition = nullptr;
    }
    while (next_ < lines_.size()) {
        // Advanced before the line runs, so the script goes on with the following line after a
        // wait.
        const size_t i = next_++;
        if (!runLine(i)) {
            failed_ = true;
            finished_ = true;
            return false;
        }
        if (quit_) {
            finished_ = true;
            return false;
        }
        // Stops here so that the lines below do not run before the wait is over. If this was the
        // last line, the script ends only once its wait has passed.
        if (g_pending.until >= 0 || g_pending.frames > 0 || g_pending.condition) return true;
    }
    finished_ = true;
    return false;
}

// Strips the comment, splits the words, looks up the command, reads its arguments and runs it. Any
// failure leaves a message in error_ that starts with the line number and command, and returns
// false, which ends the script.
bool ScriptRunner::runLine(size_t index) {
    std::string line = lines_[index];
    if (const size_t hash = line.find('#'); hash != std::string::npos) {
        // A '#' inside quotes is text, not a comment.
        bool inQuote = false;
        // In expect-log "item #1" # note the first # is inside quotes and stays; the line is cut
        // at the second.
        for (size_t k = 0; k < line.size(); ++k) {
            if (line[k] == '"') inQuote = !inQuote;
            if (line[k] == '#' && !inQuote) {
                line = line.substr(0, k);
                break;
            }
        }
    }
    auto words = splitArgs(line);
    // A blank line or one with only a comment succeeds without doing anything.
    if (words.empty()) return true;
    const std::string cmd = words.front();
    words.erase(words.begin());
    waitingLine_ = "script line " + std::to_string(index + 1) + " (" + cmd + ")";
    auto fail = [&](const std::string& e) {
        error_ = waitingLine_ + ": " + e;
        return false;
    };
    const ScriptCommand* c = find(cmd);
    if (!c) return fail("unknown command");
    ScriptArgs args;
    std::string why;
    if (!readArgs(*c, words, args, why)) return fail("usage: " + usage(*c) + ": " + why);
    std::string e;
    // Cleared before each command, so that only a quit raised by this line can stop the script.
    g_quit = false;
    const bool ok = c->run(args, e);
    if (g_quit) quit_ = true;
    // Looked at before the result, so a command that finds its arguments unusable while running is
    // reported with its usage line, like an error from readArgs().
    if (!args.usage_.empty()) return fail("usage: " + usage(*c) + ": " + args.usage_);
    if (!ok) return fail(e.empty() ? "failed" : e);
    return true;
}

}  // namespace vp
