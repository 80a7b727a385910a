/*
 * Holds the three folder locations as process-wide strings that the other file code builds its
 * paths from. The data and resources folders are set explicitly or found from the executable,
 * while the private folder is settled on first use.
 */
#include "engine/platform/Paths.h"

#include <filesystem>

#include <SDL.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng::Paths {
namespace {
std::string g_data, g_res, g_private;

std::string findNear(const fs::path& exeDir, const char* name) {
    for (const fs::path& base : {exeDir, exeDir.parent_path()}) {
        std::error_code ec;
        if (fs::is_directory(base / name, ec)) return (base / name).lexically_normal().string();
    }
    // With no such folder in either place, the path beside the executable is returned anyway, so
    // the failure shows up when something is read.
    return (exeDir / name).lexically_normal().string();
}
}  // namespace

void initFromExecutable(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0 ? argv0 : ".", ec);
    const fs::path dir = exe.parent_path();
    // Only fills what is still empty, so a folder set before this call is kept.
    if (g_data.empty()) g_data = findNear(dir, "data");
    if (g_res.empty()) g_res = findNear(dir, "resources");
}

void setDataFolder(const std::string& dir) {
    std::error_code ec;
    // resolveDataUrl compares normalised absolute paths against this by prefix, so a relative
    // folder would never match.
    g_data = fs::absolute(dir, ec).lexically_normal().string();
}

void setResourcesFolder(const std::string& dir) {
    std::error_code ec;
    g_res = fs::absolute(dir, ec).lexically_normal().string();
}

void setPrivateFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    g_private = fs::absolute(dir, ec).lexically_normal().string();
}

const std::string& dataFolder() { return g_data; }
const std::string& resourcesFolder() { return g_res; }

const std::string& privateFolder() {
    if (g_private.empty()) {
        char* p = SDL_GetPrefPath("Morvel", "VoxPaint");
        if (p) {
            std::string s = p;
            // Trailing slashes are stripped because privatePath adds its own.
            SDL_free(p);
            while (!s.empty() && s.back() == '/') s.pop_back();
            setPrivateFolder(s);
        } else {
            setPrivateFolder("./home");
            Log::warning("private folder: no user folder, using ./home");
        }
    }
    return g_private;
}

bool isAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

std::string dataUrl() { return isAndroid() ? g_data : "file://" + g_data; }

std::string privatePath(const std::string& name) { return privateFolder() + "/" + name; }

std::string logFile() {
#ifdef __EMSCRIPTEN__
    return "";
#else
    return privatePath("voxpaint.log");
#endif
}

}  // namespace eng::Paths
