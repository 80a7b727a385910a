#include "app/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Fetch.h"

namespace vp {
namespace {
std::map<std::string, ScriptRunner::Command>& commands() {
    static std::map<std::string, ScriptRunner::Command> c;
    return c;
}
std::vector<std::pair<std::string, ScriptRunner::DumpSection>>& sections() {
    static std::vector<std::pair<std::string, ScriptRunner::DumpSection>> s;
    return s;
}

// What the current line waits for before the next one runs.
struct Pending {
    double until = -1;
    long long frames = 0;
    std::function<bool()> condition;
    double deadline = 0;
    std::string what;
};
Pending g_pending;

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    f << text;
    return true;
}

}  // namespace

bool ScriptRunner::parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // "nan" and "inf" parse, but no wait or count can use them.
    if (s.empty() || !end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ScriptRunner::parseTimeout(const std::vector<std::string>& args, size_t index, double fallback, double& out) {
    if (index >= args.size()) {
        out = fallback;
        return true;
    }
    return parseNumber(args[index], out) && out >= 0;
}

void ScriptRunner::registerCommand(const std::string& name, Command fn) { commands()[name] = std::move(fn); }

void ScriptRunner::registerDumpSection(const std::string& name, DumpSection fn) {
    for (auto& s : sections())
        if (s.first == name) {
            s.second = std::move(fn);
            return;
        }
    sections().emplace_back(name, std::move(fn));
}

void ScriptRunner::waitGameSeconds(double s) { g_pending.until = eng::Time::now + s; }
void ScriptRunner::waitFrames(int n) { g_pending.frames = eng::Time::frameCount + n; }
void ScriptRunner::waitUntil(std::function<bool()> done, double timeoutSeconds, std::string what) {
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds < 0) timeoutSeconds = 0;  // never wait forever
    g_pending.condition = std::move(done);
    g_pending.deadline = eng::Time::realtimeSinceStartup + timeoutSeconds;
    g_pending.what = std::move(what);
}

void ScriptRunner::waitForValue(std::function<bool(int& now)> read, int want, double timeoutSeconds, std::string what) {
    waitUntil(
        [read = std::move(read), want] {
            int now = 0;
            return read(now) && now == want;
        },
        timeoutSeconds, std::move(what));
}

bool ScriptRunner::parseInt(const std::string& s, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

nlohmann::ordered_json ScriptRunner::dumpJson() {
    nlohmann::ordered_json j;
    eng::Scene* s = eng::Scene::current();
    j["scene"] = s ? s->name() : "";
    j["time"] = eng::Time::now;
    j["frame"] = eng::Time::frameCount;
    for (auto& [name, fn] : sections()) j[name] = fn();
    return j;
}

std::vector<std::string> ScriptRunner::splitArgs(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuote = false, have = false;
    for (char c : line) {
        if (c == '"') {
            inQuote = !inQuote;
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
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines_.push_back(l);
    }
    next_ = 0;
}

bool ScriptRunner::tick() {
    if (finished_) return false;
    if (g_pending.until >= 0) {
        if (eng::Time::now + 1e-9 < g_pending.until) return true;
        g_pending.until = -1;
    }
    if (g_pending.frames > 0) {
        if (eng::Time::frameCount < g_pending.frames) return true;
        g_pending.frames = 0;
    }
    if (g_pending.condition) {
        if (!g_pending.condition()) {
            if (eng::Time::realtimeSinceStartup > g_pending.deadline) {
                failed_ = true;
                error_ = "script line " + std::to_string(next_) + ": timed out waiting for " + g_pending.what;
                finished_ = true;
                g_pending = {};
                return false;
            }
            return true;
        }
        g_pending.condition = nullptr;
    }
    while (next_ < lines_.size()) {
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
        if (g_pending.until >= 0 || g_pending.frames > 0 || g_pending.condition) return true;
    }
    finished_ = true;
    return false;
}

bool ScriptRunner::runLine(size_t index) {
    std::string line = lines_[index];
    if (const size_t hash = line.find('#'); hash != std::string::npos) {
        // A '#' inside quotes is text, not a comment.
        bool inQuote = false;
        for (size_t k = 0; k < line.size(); ++k) {
            if (line[k] == '"') inQuote = !inQuote;
            if (line[k] == '#' && !inQuote) {
                line = line.substr(0, k);
                break;
            }
        }
    }
    auto args = splitArgs(line);
    if (args.empty()) return true;
    const std::string cmd = args.front();
    args.erase(args.begin());
    const std::string where = "script line " + std::to_string(index + 1) + " (" + cmd + "): ";
    auto fail = [&](const std::string& e) {
        error_ = where + e;
        return false;
    };
    double num = 0;
    if (cmd == "wait") {
        if (args.size() != 1 || !parseNumber(args[0], num) || num < 0) return fail("expects SECONDS");
        waitGameSeconds(num);
        return true;
    }
    if (cmd == "frames") {
        if (args.size() != 1 || !parseNumber(args[0], num) || num < 0 || num > 1e9) return fail("expects N");
        waitFrames(static_cast<int>(num));
        return true;
    }
    if (cmd == "quit") {
        quit_ = true;
        return true;
    }
    if (cmd == "dump") {
        if (args.size() != 1) return fail("expects FILE");
        std::string e;
        // A broken byte in some text must not cost the whole dump.
        const std::string text = dumpJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        if (!writeText(args[0], text + "\n", e)) return fail(e);
        return true;
    }
    if (cmd == "log") {
        if (args.size() != 1) return fail("expects FILE");
        std::string text;
        for (auto& l : eng::Log::lines()) text += l + "\n";
        std::string e;
        if (!writeText(args[0], text, e)) return fail(e);
        return true;
    }
    if (cmd == "expect-log") {
        if (args.size() != 1) return fail("expects TEXT");
        if (!eng::Log::contains(args[0])) return fail("the log has no \"" + args[0] + "\"");
        return true;
    }
    auto it = commands().find(cmd);
    if (it == commands().end()) return fail("unknown command");
    std::string e;
    if (!it->second(args, e)) return fail(e.empty() ? "failed" : e);
    return true;
}

}  // namespace vp
