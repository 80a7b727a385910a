// The private folder in the browser: a folder in memory mirrored to IndexedDB (emscripten's
// IDBFS). Every file is written whole into the store, so an atomic replace in memory stays
// atomic there: the store holds the old save or the new one, never a mix.
#include <emscripten.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Storage.h"

namespace {
std::function<void(bool)> g_ready;
bool g_mounted = false;
bool g_syncing = false;
bool g_again = false;

void startSync();
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void vp_storage_loaded(int ok) {
    if (!ok) eng::Log::warning("private folder: the page's store cannot be read, starting empty");
    g_mounted = true;
    if (auto ready = std::move(g_ready)) ready(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void vp_storage_synced(int ok) {
    g_syncing = false;
    if (!ok) eng::Log::warning("private folder: writing the page's store failed");
    if (g_again) startSync();
}
}

// The reasons go to the console; the game only needs to know it failed.
// clang-format off
EM_JS(void, vp_js_mount, (const char* path), {
    const dir = UTF8ToString(path);
    try {
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn("VoxPaint: private folder: " + e);
        _vp_storage_loaded(0);
        return;
    }
    FS.syncfs(true, (err) => {
        if (err) console.warn("VoxPaint: IndexedDB: " + err);
        _vp_storage_loaded(err ? 0 : 1);
    });
});

EM_JS(void, vp_js_sync, (), {
    FS.syncfs(false, (err) => {
        if (err) console.warn("VoxPaint: IndexedDB: " + err);
        _vp_storage_synced(err ? 0 : 1);
    });
});
// clang-format on

namespace {
void startSync() {
    g_again = false;
    g_syncing = true;
    vp_js_sync();
}
}  // namespace

namespace eng::Storage {

void load(const std::string& folder, std::function<void(bool ok)> ready) {
    Paths::setPrivateFolder(folder.empty() ? "/home/web_user/VoxPaint" : folder);
    g_ready = std::move(ready);
    vp_js_mount(Paths::privateFolder().c_str());
}

void flush() {
    if (!g_mounted) return;
    if (g_syncing) g_again = true;
    else startSync();
}

}  // namespace eng::Storage
