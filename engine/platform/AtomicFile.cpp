/*
 * Replaces files whole and reads back the newer of two generations. Both writers go through
 * replaceWhole, which fills and syncs a temporary file, optionally gives the old content a second
 * name, and only then renames the new file into place. The reader tries the path and then its ".1"
 * neighbour, lets the caller's check judge the bytes and renames what fails out of the way.
 * Temporary names end in the process id, but the clean-up matches any ending, so it must not run
 * while a write of the same path is under way.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/Fetch.h"
#include "engine/platform/Storage.h"

namespace eng {

namespace {
// Declared ahead because keepPrevious falls back on replaceWhole and replaceWhole calls
// keepPrevious; the inner call passes no keepAs, so the recursion stops after one level.
bool replaceWhole(const std::string& path, const std::string& bytes, const std::string* keepAs, std::string* error);

// Makes the current `path` the file `keepAs` while `path` stays in place: a second name for the
// same file where the file system has links, else a copy.
bool keepPrevious(const std::string& path, const std::string& keepAs, std::string* error) {
    // On a first save there is nothing to keep, which counts as success.
    if (::access(path.c_str(), F_OK) != 0) return true;
    // link() refuses a name that exists, so the second name is made under a temporary one and
    // rename() then puts it over the older keepAs in one step.
    const std::string link = keepAs + ".tmp" + std::to_string(::getpid());
    ::unlink(link.c_str());
    if (::link(path.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), keepAs.c_str()) == 0) return true;
        if (error) *error = std::string("keep previous: ") + std::strerror(errno);
        ::unlink(link.c_str());
        return false;
    }
    // No link could be made, so the old bytes are copied, again through a temporary file so that
    // keepAs is never half written. A failure here ends the save with `path` still untouched.
    std::string old;
    if (!readWholeFile(path, old)) {
        if (error) *error = "keep previous: cannot read " + path;
        return false;
    }
    return replaceWhole(keepAs, old, nullptr, error);
}

bool replaceWhole(const std::string& path, const std::string& bytes, const std::string* keepAs, std::string* error) {
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    // The error text is built before unlink, which could overwrite errno.
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    // O_TRUNC clears a leftover of the same name. The target takes over this new file's 0600 mode,
    // whatever mode the old one had.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open");
    size_t off = 0;
    while (off < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("write");
        }
        // write() may take only part of the bytes; the loop goes on from where it stopped.
        off += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a power cut could leave the final name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    // Done only once the new bytes are complete. Until the rename below, `path` and keepAs both
    // hold the old content, so a failure in between loses nothing.
    if (keepAs && !keepPrevious(path, *keepAs, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    const std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    // For a path such as "/save" the folder part is empty and means the root. A folder that cannot
    // be opened or synced is not reported, as the new content is already in place.
    const int dfd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // In the browser the folder lives in memory until written back to the page's store.
    Storage::flush();
    return true;
}
}  // namespace

bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    return replaceWhole(path, bytes, nullptr, error);
}

// For "save", generation 0 is "save" itself and generation 1 is "save.1".
std::string generationPath(const std::string& path, int generation) {
    return generation <= 0 ? path : path + "." + std::to_string(generation);
}

bool writeFileGeneration(const std::string& path, const std::string& bytes, std::string* error) {
    const std::string previous = generationPath(path, 1);
    return replaceWhole(path, bytes, &previous, error);
}

namespace {
// A free "<file>.bad-N" beside `path`; the file is renamed there. Empty when that failed.
std::string moveAside(const std::string& path, std::string& why) {
    // With "save.bad-1" taken, the file becomes "save.bad-2". A failed rename ends the search, and
    // the reason is added to `why` for the caller's problem line.
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".bad-" + std::to_string(n);
        if (::access(aside.c_str(), F_OK) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        why += std::string("; cannot move it aside: ") + std::strerror(errno);
        return {};
    }
    why += "; no free name to move it aside";
    return {};
}
}  // namespace

GenerationRead readFileGeneration(const std::string& path, size_t maxBytes,
                                  const std::function<bool(const std::string& bytes, std::string& why)>& good) {
    namespace fs = std::filesystem;
    GenerationRead out;
    for (int g = 0; g <= 1; ++g) {
        const std::string p = generationPath(path, g);
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link counts as existing and is
        // moved aside as "not a file".
        if (!fs::exists(fs::symlink_status(p, ec))) continue;
        out.anyFile = true;
        std::string why;
        std::string bytes;
        const bool regular = fs::is_regular_file(p, ec);
        const auto size = regular ? fs::file_size(p, ec) : 0;
        // The order matters: the size is checked before anything is read, so an oversized file
        // never reaches memory, and `good` sees only bytes that were read completely.
        if (!regular)
            why = "not a file";
        else if (ec)
            why = "cannot read: " + ec.message();
        else if (size > maxBytes)
            why = std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
        else if (!readWholeFile(p, bytes))
            why = "cannot read";
        else if (good(bytes, why)) {
            out.loaded = p;
            out.bytes = std::move(bytes);
            return out;
        } else if (out.refused.empty()) {
            // The newest generation comes first, so an older one fills this only when nothing was
            // kept before it.
            out.refused = std::move(bytes);
        }
        if (why.empty()) why = "not readable";
        const std::string aside = moveAside(p, why);
        if (!aside.empty()) Storage::flush();  // the browser's store keeps the damaged file too
        out.problems.push_back(p + " (" + why + (aside.empty() ? ")" : ") moved to " + aside));
    }
    return out;
}

// For "queue" this removes "queue.tmp4711" but leaves a bare "queue.tmp". A folder that cannot be
// listed yields no entries, and nothing is removed.
void removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) fs::remove(e.path(), ec);
    }
}

}  // namespace eng
