/*
 * Keeps a JSON object read from a file and hands out its values as ints or text. `poll` limits how
 * often `pollNow` looks at the file; `pollNow` compares the file's time and size with those last
 * seen, and a changed file that parses as an object replaces the values and calls the subscribers.
 * A missing or refused file leaves the last values in place. The readers work from memory and do
 * not touch the file.
 */
#include "engine/platform/RemoteSettings.h"

#include <sys/stat.h>

#include <charconv>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"

namespace eng::RemoteSettings {
namespace {
nlohmann::json g_values = nlohmann::json::object();
std::map<int, std::function<void()>> g_subscribers;
int g_nextId = 1;
bool g_seen = false;
long long g_mtime = 0, g_size = -1;
// Far in the past, so the first `poll` gets through the half-second limit.
double g_lastPoll = -1e9;
}  // namespace

std::string filePath() { return Paths::privatePath("remote_settings.json"); }

int subscribe(std::function<void()> onUpdate) {
    const int id = g_nextId++;
    g_subscribers[id] = std::move(onUpdate);
    return id;
}

void unsubscribe(int id) { g_subscribers.erase(id); }

void pollNow() {
    struct stat st {};
    if (::stat(filePath().c_str(), &st) != 0) return;  // unreachable: nothing arrives
    // Nanoseconds tell apart two writes within one second: 5 s and 20 ns become 5000000020.
    const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    if (g_seen && mtime == g_mtime && static_cast<long long>(st.st_size) == g_size) return;
    // Stored before the checks below, so a refused file is reported once and not again until its
    // time or size changes.
    g_seen = true;
    g_mtime = mtime;
    g_size = static_cast<long long>(st.st_size);
    if (static_cast<long long>(st.st_size) > kMaxFileBytes) {
        Log::warning("remote settings: " + filePath() + " has " + std::to_string(st.st_size) +
                     " bytes, more than " + std::to_string(kMaxFileBytes) + "; keeping the last values");
        return;
    }
    std::string text;
    if (!readWholeFile(filePath(), text)) return;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::warning("remote settings: " + filePath() + " is not a JSON object; keeping the last values");
        return;
    }
    g_values = std::move(j);
    // Copy: a subscriber may unsubscribe while being told.
    auto subs = g_subscribers;
    for (auto& [id, fn] : subs) fn();
}

void poll() {
    if (Time::realtimeSinceStartup - g_lastPoll < 0.5) return;
    g_lastPoll = Time::realtimeSinceStartup;
    pollNow();
}

bool hasKey(const std::string& key) { return g_values.contains(key); }

bool readInt(const std::string& key, int& out) {
    auto it = g_values.find(key);
    if (it == g_values.end()) return false;
    // Tested first because `is_number_integer` is also true for unsigned values, and a huge one
    // read as `long long` could turn negative. 3000000000 is refused here and `out` stays as it
    // was.
    if (it->is_number_unsigned()) {
        const auto v = it->get<unsigned long long>();
        if (v > static_cast<unsigned long long>(INT32_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        int v = 0;
        // The whole text must be the number: "-7" gives -7, while "12px" stops at the p and is
        // refused.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
        out = v;
        return true;
    }
    return false;
}

bool readString(const std::string& key, std::string& out) {
    auto it = g_values.find(key);
    if (it == g_values.end()) return false;
    if (it->is_string()) out = it->get<std::string>();
    else if (it->is_number()) out = it->dump();
    else return false;
    return true;
}

int getInt(const std::string& key, int def) {
    int v = def;
    return readInt(key, v) ? v : def;
}

std::string getString(const std::string& key, const std::string& def) {
    std::string v;
    return readString(key, v) ? v : def;
}

// `g_nextId` keeps counting, so an id from before the reset cannot remove a later subscriber.
void reset() {
    g_values = nlohmann::json::object();
    g_subscribers.clear();
    g_seen = false;
    g_mtime = 0;
    g_size = -1;
    g_lastPoll = -1e9;
}

}  // namespace eng::RemoteSettings
