#pragma once
// Whole-file replacement on disk. Owns the temporary-and-rename dance only; callers choose the
// paths.
#include <string>

namespace eng {

// Replaces `path` whole: writes a temporary file in the same folder, flushes it to disk and
// renames it over the target, so a crash leaves either the old or the new content.
bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Removes temporary files that an interrupted writeFileAtomic of `path` left behind.
void removeStaleTemporaries(const std::string& path);

}  // namespace eng
