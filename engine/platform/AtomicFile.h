#pragma once
// Whole-file replacement on disk. Owns the temporary-and-rename dance only; callers choose the
// paths.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Replaces `path` whole: writes a temporary file in the same folder, flushes it to disk and
// renames it over the target, so a crash leaves either the old or the new content.
bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Generations: `path` holds the newest good copy and generationPath(path, 1) the one before.
std::string generationPath(const std::string& path, int generation);
// Like writeFileAtomic, and the file it replaces becomes the previous generation (renamed, so
// at every moment one whole generation is on disk).
bool writeFileGeneration(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// What readFileGeneration found. `bytes` are those of `loaded` (empty when nothing was good).
struct GenerationRead {
    bool anyFile = false;  // some generation existed on disk
    std::string loaded;
    std::string bytes;
    // One line per generation that existed but was not good: its path, why, and where it went.
    std::vector<std::string> problems;
    // The bytes of the newest generation that was read but refused, for a reader that can
    // salvage part of it.
    std::string refused;
};
// Reads the newest good generation of `path`: each that exists is tried newest first; one that
// cannot be read, is larger than `maxBytes` or that `good` refuses (filling `why`) is moved
// aside to a free "<file>.bad-N" name, never deleted, and the next one is tried.
GenerationRead readFileGeneration(const std::string& path, size_t maxBytes,
                                  const std::function<bool(const std::string& bytes, std::string& why)>& good);

// Removes temporary files that an interrupted writeFileAtomic of `path` left behind.
void removeStaleTemporaries(const std::string& path);

}  // namespace eng
