#pragma once
// The private folder's backing store. On the desktop the folder is a real folder and there is
// nothing to do. In the browser it is a folder in memory kept in IndexedDB: `load` fills it
// before the game starts and `flush` writes it back after a save and when the page is hidden
// or closed.
// Owns the store behind the private folder; paths inside it are Paths'.
#include <functional>
#include <string>

namespace eng::Storage {

// Makes `folder` the private folder and calls `ready` once its saved content is there (at once
// on the desktop). `ok` is false when the store could not be read; the game then starts empty.
void load(const std::string& folder, std::function<void(bool ok)> ready);
// Writes the folder back. Calls made while a write is under way are folded into one more.
void flush();

}  // namespace eng::Storage
