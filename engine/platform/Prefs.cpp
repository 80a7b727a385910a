#include "engine/platform/Prefs.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"

namespace eng::Prefs {
namespace {
using Json = nlohmann::ordered_json;
Json g_store = Json::object();
bool g_loaded = false;
std::set<std::string> g_warned;  // keys already reported since the last load
std::string path() { return Paths::privatePath("prefs.json"); }
// Far beyond any real preference file; a larger one is damage.
constexpr size_t maxFileBytes = 1u << 20;
void ensure() {
    if (!g_loaded) load();
}

// Once per key and load: the accessors run every frame in places.
void warnOnce(const std::string& key, const std::string& why) {
    if (g_warned.insert(key).second) Log::warning("prefs: " + key + ": " + why + "; using the default");
}

size_t skipBlanks(const std::string& t, size_t at) {
    while (at < t.size() && (t[at] == ' ' || t[at] == '\t' || t[at] == '\n' || t[at] == '\r')) ++at;
    return at;
}

// The end of the JSON string that opens at `at` (one past its closing quote), or npos.
size_t stringEnd(const std::string& t, size_t at) {
    for (size_t i = at + 1; i < t.size(); ++i) {
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return std::string::npos;
}

// The end of the member value that starts at `at`: the next ',' or '}' outside strings and
// brackets; npos when the text ends first.
size_t valueEnd(const std::string& t, size_t at) {
    int depth = 0;
    for (size_t i = at; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') {
            i = stringEnd(t, i);
            if (i == std::string::npos) return i;
            --i;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if ((c == ',' || c == '}') && depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// Whether the text is a whole object: every member's key and value end before the closing
// brace. A bad value inside is the member reader's to handle; a torn or foreign file is not.
bool wholeObject(const std::string& t) {
    size_t at = skipBlanks(t, t.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);  // an editor's byte-order mark
    if (at >= t.size() || t[at] != '{') return false;
    at = skipBlanks(t, at + 1);
    while (at < t.size() && t[at] != '}') {
        const size_t keyEnd = t[at] == '"' ? stringEnd(t, at) : std::string::npos;
        const size_t colon = keyEnd == std::string::npos ? keyEnd : skipBlanks(t, keyEnd);
        if (colon >= t.size() || t[colon] != ':') return false;
        const size_t to = valueEnd(t, colon + 1);
        if (to == std::string::npos) return false;
        at = skipBlanks(t, to + (t[to] == ',' ? 1 : 0));
    }
    return at < t.size();
}

bool finite(const Json& v) { return !v.is_number_float() || std::isfinite(v.get<double>()); }

}  // namespace

void load() {
    // The newest generation that is a whole object; a torn or foreign one is moved aside, not overwritten.
    // When none does, what reads of the newest is kept member by member.
    const GenerationRead r = readFileGeneration(path(), maxFileBytes, [](const std::string& text, std::string& why) {
        if (wholeObject(text)) return true;
        why = "not a whole JSON object";
        return false;
    });
    for (const std::string& bad : r.problems)
        Log::error("prefs: unreadable preference file " + bad +
                   (r.loaded.empty() ? "; keeping what reads of it" : "; loaded " + r.loaded));
    if (r.loaded.empty() && r.refused.empty()) {
        g_loaded = true;
        g_store = Json::object();
        g_warned.clear();
        return;
    }
    loadText(r.loaded.empty() ? r.refused : r.bytes);
}

// Member by member: a value that does not read keeps the value the key had (its last good
// value, or none, so the accessor's default), and the keys around it are kept.
void loadText(const std::string& text) {
    const Json previous = g_loaded ? g_store : Json::object();
    g_loaded = true;
    g_store = Json::object();
    g_warned.clear();
    size_t at = skipBlanks(text, text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);  // an editor's byte-order mark
    if (at >= text.size()) return;
    if (text[at] != '{') {
        Log::warning("prefs: the preference file is not a JSON object; starting empty");
        return;
    }
    at = skipBlanks(text, at + 1);
    while (at < text.size() && text[at] != '}') {
        const size_t keyEnd = text[at] == '"' ? stringEnd(text, at) : std::string::npos;
        const Json key = keyEnd == std::string::npos ? Json() : Json::parse(text.substr(at, keyEnd - at), nullptr, false);
        size_t colon = keyEnd == std::string::npos ? keyEnd : skipBlanks(text, keyEnd);
        if (!key.is_string() || colon >= text.size() || text[colon] != ':') {
            Log::warning("prefs: the preference file is damaged at byte " + std::to_string(at) +
                         "; the keys after it keep their defaults");
            return;
        }
        const size_t from = colon + 1, to = valueEnd(text, from);
        const std::string name = key.get<std::string>();
        Json v = Json::parse(text.substr(from, (to == std::string::npos ? text.size() : to) - from), nullptr, false);
        if (!v.is_discarded() && finite(v)) {
            g_store[name] = std::move(v);
        } else {
            const auto kept = previous.find(name);
            if (kept != previous.end()) g_store[name] = *kept;
            Log::warning("prefs: bad value for " + name + (kept != previous.end() ? "; its last good value is kept" : "; using the default"));
        }
        if (to == std::string::npos) return;
        at = skipBlanks(text, to + (text[to] == ',' ? 1 : 0));
    }
}

bool hasKey(const std::string& key) {
    ensure();
    return g_store.contains(key);
}

std::string getString(const std::string& key, const std::string& def) {
    ensure();
    auto it = g_store.find(key);
    if (it == g_store.end()) return def;
    if (it->is_string()) return it->get<std::string>();
    warnOnce(key, "not a text");
    return def;
}

int getInt(const std::string& key, int def) {
    ensure();
    auto it = g_store.find(key);
    if (it == g_store.end()) return def;
    if (it->is_number()) {
        const double d = it->get<double>();
        if (d == std::floor(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return it->is_number_integer() ? static_cast<int>(it->get<long long>()) : static_cast<int>(d);
    }
    warnOnce(key, "not a whole number in range");
    return def;
}

float getFloat(const std::string& key, float def) {
    ensure();
    auto it = g_store.find(key);
    if (it == g_store.end()) return def;
    if (it->is_number()) {
        const double d = it->get<double>();
        if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    }
    warnOnce(key, "not a number in range");
    return def;
}

bool getBool(const std::string& key, bool def) {
    ensure();
    auto it = g_store.find(key);
    if (it == g_store.end()) return def;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number() && (it->get<double>() == 0.0 || it->get<double>() == 1.0)) return it->get<double>() == 1.0;
    if (it->is_string() && (*it == "true" || *it == "1")) return true;
    if (it->is_string() && (*it == "false" || *it == "0")) return false;
    warnOnce(key, "not a boolean");
    return def;
}

std::optional<std::string> getText(const std::string& key) {
    ensure();
    auto it = g_store.find(key);
    if (it == g_store.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
    if (it->is_number()) return it->dump();
    warnOnce(key, "not a text, a number or a boolean");
    return std::nullopt;
}

void setString(const std::string& key, const std::string& v) {
    // Loading first matters: otherwise the save below would replace the file with this key alone.
    ensure();
    g_store[key] = v;
    save();
}
void setInt(const std::string& key, int v) {
    ensure();
    g_store[key] = v;
    save();
}
void setFloat(const std::string& key, float v) {
    ensure();
    g_store[key] = v;
    save();
}
void deleteKey(const std::string& key) {
    ensure();
    g_store.erase(key);
    save();
}

void save() {
    std::string err;
    if (!writeFileGeneration(path(), g_store.dump(1), &err)) Log::error("prefs: cannot write " + path() + ": " + err);
}

void reset() {
    g_loaded = false;
    g_store = Json::object();
    g_warned.clear();
}

}  // namespace eng::Prefs
