#pragma once
// The key-value preference store: a JSON file in the private folder, written atomically on
// every change.
// Owns the preference file; it must not hold anything the save holds.
#include <string>

namespace eng::Prefs {

void load();  // from <private folder>/prefs.json; called lazily by the accessors
bool hasKey(const std::string& key);
std::string getString(const std::string& key, const std::string& def = "");
int getInt(const std::string& key, int def = 0);
float getFloat(const std::string& key, float def = 0.0f);
void setString(const std::string& key, const std::string& value);
void setInt(const std::string& key, int value);
void setFloat(const std::string& key, float value);
void deleteKey(const std::string& key);
void save();
void reset();  // forget what was loaded (tests, a change of private folder)

}  // namespace eng::Prefs
