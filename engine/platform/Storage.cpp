/*
 * Sets the private folder unless the name is empty, then reports success before `load` returns.
 */
#include "engine/platform/Storage.h"

#include "engine/platform/Paths.h"

namespace eng::Storage {

void load(const std::string& folder, std::function<void(bool ok)> ready) {
    if (!folder.empty()) Paths::setPrivateFolder(folder);
    if (ready) ready(true);
}

void flush() {}

}  // namespace eng::Storage
