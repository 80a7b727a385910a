#pragma once
// The remote-settings service. On desktop it is a JSON object in
// "<private folder>/remote_settings.json"; editing the file is a new fetch, and every change
// raises the update notification. A file present at start counts as the first fetch.
#include <functional>
#include <string>

namespace eng::RemoteSettings {

std::string filePath();
int subscribe(std::function<void()> onUpdate);
void unsubscribe(int id);
// Looks at the file (every half second of game frames); reloads and notifies on a change.
void poll();
void pollNow();

bool hasKey(const std::string& key);
// Numbers may come as JSON numbers or as numeric text.
int getInt(const std::string& key, int def);
std::string getString(const std::string& key, const std::string& def);

void reset();  // forget the file and the subscribers (tests)

}  // namespace eng::RemoteSettings
