#pragma once
// Reading data-folder files by URL. The coroutine form is `co_await eng::Fetch(url)`
// (core/Sequence.h); this is the read itself.
// Owns reading and the data folder's bounds; it must not return a file outside the data folder.
#include <string>

#include "engine/core/Sequence.h"

namespace eng {

// Accepts "file://<abs path>" or a plain path. Refuses (logged) anything that resolves outside
// the data folder or the resources folder.
FetchResult fetchNow(const std::string& url);

// The file-system path a URL names, or "" when it is refused.
std::string resolveDataUrl(const std::string& url, std::string* why = nullptr);

bool readWholeFile(const std::string& path, std::string& out);

// Parts of the data folder that arrive after the game starts (the browser downloads the model
// pictures after the first frame): a URL under a held folder is not read until it is released.
// Parts of the data the browser downloads only when they are wanted (a language's pictures and
// font): starts the download of the data package NAME (NAME.data, unpacked into the file system
// by its loader NAME.data.js) unless it is on its way; callers wait for one of its files. The
// desktop has every file on disk: nothing to do.
void requestDataPackage(const std::string& name);
void holdDataFolder(const std::string& folder);
void releaseDataFolder(const std::string& folder);
bool dataArrived(const std::string& url);

}  // namespace eng
