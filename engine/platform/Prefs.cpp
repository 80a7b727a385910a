#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"

namespace eng::Prefs {
namespace {
nlohmann::ordered_json g_store = nlohmann::ordered_json::object();
bool g_loaded = false;
std::string path() { return Paths::privatePath("prefs.json"); }
// Far beyond any real preference file; a larger one is damage.
constexpr size_t maxFileBytes = 1u << 20;
void ensure() {
    if (!g_loaded) load();
}
}  // namespace

void load() {
    g_loaded = true;
    g_store = nlohmann::ordered_json::object();
    // The newest generation that parses; a damaged one is moved aside, not overwritten.
    nlohmann::ordered_json j;
    const GenerationRead r = readFileGeneration(path(), maxFileBytes, [&j](const std::string& text, std::string& why) {
        j = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!j.is_discarded() && j.is_object()) return true;
        why = "not a JSON object";
        return false;
    });
    for (const std::string& bad : r.problems)
        Log::error("prefs: unreadable preference file " + bad +
                   (r.loaded.empty() ? "; starting empty" : "; loaded " + r.loaded));
    if (r.loaded.empty()) return;
    g_store = std::move(j);
}

bool hasKey(const std::string& key) {
    ensure();
    return g_store.contains(key);
}

std::string getString(const std::string& key, const std::string& def) {
    ensure();
    auto it = g_store.find(key);
    return it != g_store.end() && it->is_string() ? it->get<std::string>() : def;
}

int getInt(const std::string& key, int def) {
    ensure();
    auto it = g_store.find(key);
    return it != g_store.end() && it->is_number_integer() ? it->get<int>() : def;
}

float getFloat(const std::string& key, float def) {
    ensure();
    auto it = g_store.find(key);
    return it != g_store.end() && it->is_number() ? it->get<float>() : def;
}

void setString(const std::string& key, const std::string& v) {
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
    g_store = nlohmann::ordered_json::object();
}

}  // namespace eng::Prefs
