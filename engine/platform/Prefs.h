#pragma once
// The key-value preference store: a JSON file in the private folder, written atomically on
// every change. The file is often edited by hand, so each key is read on its own: a bad value
// (not JSON, out of range, the wrong kind) costs only that key, with a warning naming it.
// Owns the preference file; it must not hold anything the save holds.
#include <optional>
#include <string>

namespace eng::Prefs {

void load();  // from <private folder>/prefs.json; called lazily by the accessors
// The same from the file's text (load() and the fuzz target).
void loadText(const std::string& text);
bool hasKey(const std::string& key);
std::string getString(const std::string& key, const std::string& def = "");
int getInt(const std::string& key, int def = 0);
float getFloat(const std::string& key, float def = 0.0f);
// JSON true/false; 0/1 and the texts "true"/"false" as a person writes them.
bool getBool(const std::string& key, bool def = false);
// The value as text the way it was written: a text as is, a number as its digits, a boolean as
// "true"/"false"; nothing (and a warning) for a list, an object or null.
std::optional<std::string> getText(const std::string& key);
void setString(const std::string& key, const std::string& value);
void setInt(const std::string& key, int value);
void setFloat(const std::string& key, float value);
void deleteKey(const std::string& key);
void save();
void reset();  // forget what was loaded (tests, a change of private folder)

}  // namespace eng::Prefs
