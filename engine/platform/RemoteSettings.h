#pragma once
// The remote-settings service. On desktop it is a JSON object in
// "<private folder>/remote_settings.json"; editing the file is a new fetch, and every change
// raises the update notification. A file present at start counts as the first fetch.
// Owns the settings object and its notification; what the values mean is the game's.
#include <functional>
#include <string>

namespace eng::RemoteSettings {

std::string filePath();
int subscribe(std::function<void()> onUpdate);
void unsubscribe(int id);
// Looks at the file (every half second of game frames); reloads and notifies on a change.
void poll();
void pollNow();

// Larger files are refused unread (the last values stay): the real service sends a few values.
constexpr long long kMaxFileBytes = 64 * 1024;

bool hasKey(const std::string& key);
// The value of `key` as an int; false when it is absent or not a whole number in range.
bool readInt(const std::string& key, int& out);
// The value of `key` as text (a number as its JSON text); false when absent or of another type.
bool readString(const std::string& key, std::string& out);
// Numbers may come as JSON numbers or as numeric text.
int getInt(const std::string& key, int def);
std::string getString(const std::string& key, const std::string& def);

void reset();  // forget the file and the subscribers (tests)

}  // namespace eng::RemoteSettings
