/*
 * Turns a URL into a path inside the data or resources folder and reads that file whole. fetchNow
 * joins the two steps and logs what fails. Separately, a list of held folders lets callers ask
 * through dataArrived whether a file may be read yet; fetchNow does not consult it, so callers
 * must ask first.
 */
#include "engine/platform/Fetch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/Page.h"
#endif

namespace fs = std::filesystem;

namespace eng {

// The slash check keeps look-alike names out: with root "/g/data", "/g/data/a" passes and
// "/g/database/a" does not. The root must come without a trailing slash, and the root itself is
// not under itself.
static bool under(const fs::path& p, const std::string& root) {
    if (root.empty()) return false;
    const std::string s = p.string();
    return s.size() > root.size() && s.compare(0, root.size(), root) == 0 && s[root.size()] == '/';
}

std::string resolveDataUrl(const std::string& url, std::string* why) {
    std::string path = url;
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    if (path.empty()) {
        if (why) *why = "empty url";
        return "";
    }
    // C file calls end a name at a NUL, so the path checked here would differ from the one opened.
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '\0') {
            if (why) *why = "bad character";
            return "";
        }
    // Names inside a URL must never climb out of the folder they are joined to.
    const fs::path raw(path);
    // Checked before normalising, which would fold ".." away and hide it.
    for (const auto& part : raw)
        if (part == "..") {
            if (why) *why = "'..' in path";
            return "";
        }
    const fs::path norm = raw.lexically_normal();
    if (!norm.is_absolute() || !(under(norm, Paths::dataFolder()) || under(norm, Paths::resourcesFolder()))) {
        if (why) *why = "outside the data folder";
        return "";
    }
    return norm.string();
}

bool readWholeFile(const std::string& path, std::string& out) {
    // A folder opens as a stream on Linux and reads as empty; it is not a readable file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    // Read straight into the result at its size; a file that grows meanwhile reads on to its end.
    const auto size = std::filesystem::file_size(path, ec);
    // Without a known size the buffer starts empty and the tail read below fetches everything.
    std::string data(ec ? 0 : static_cast<size_t>(size), '\0');
    f.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<size_t>(f.gcount()));
    if (f.bad()) return false;
    // The stream is still good only if the full size was read; a file that shrank has hit its end
    // and skips this.
    if (f) {
        std::ostringstream rest;
        rest << f.rdbuf();
        data += rest.str();
    }
    // `out` changes only on success.
    out = std::move(data);
    return true;
}

namespace {
std::vector<std::string>& heldFolders() {
    static std::vector<std::string> held;
    return held;
}
}  // namespace

void requestDataPackage(const std::string& name) {
#ifdef __EMSCRIPTEN__
    web::loadDataPackage(name);
#else
    (void)name;
#endif
}

void holdDataFolder(const std::string& folder) { heldFolders().push_back(folder); }

void releaseDataFolder(const std::string& folder) {
    auto& held = heldFolders();
    // Removes every entry of that name, so one release undoes repeated holds.
    held.erase(std::remove(held.begin(), held.end(), folder), held.end());
}

// A refused URL resolves to "", lies under no held folder and counts as arrived, so a waiting
// caller goes on to fetchNow and gets the error.
bool dataArrived(const std::string& url) {
    if (heldFolders().empty()) return true;
    const std::string path = resolveDataUrl(url);
    for (const std::string& f : heldFolders())
        if (under(fs::path(path), f)) return false;
    return true;
}

FetchResult fetchNow(const std::string& url) {
    FetchResult r;
    r.url = url;
    // Set for failures too; `ok` alone tells success.
    r.read = true;
    std::string why;
    const std::string path = resolveDataUrl(url, &why);
    if (path.empty()) {
        r.error = "refused: " + why;
        Log::error("fetch refused (" + why + "): " + url);
        return r;
    }
    if (!readWholeFile(path, r.bytes)) {
        r.error = "cannot read " + path;
        Log::error("fetch failed: " + url);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace eng
