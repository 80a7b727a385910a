#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Fetch.h"
#include "engine/platform/web/Page.h"

namespace eng::web {
namespace {
std::function<void(bool)> g_onHidden;
bool g_hidden = false;

// Closing a tab can bring both a visibility change and a pagehide; only the first gets through, so
// the listener hears of each change once.
void setHidden(bool hidden) {
    if (hidden == g_hidden) return;
    g_hidden = hidden;
    if (g_onHidden) g_onHidden(hidden);
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    setHidden(e->hidden);
    return EM_FALSE;
}
}  // namespace
}  // namespace eng::web

extern "C" EMSCRIPTEN_KEEPALIVE void vp_page_closing() { eng::web::setHidden(true); }

namespace {
std::vector<std::string> g_lateFolders;
}
// The page ran the late data package: its folders are in the file system now.
extern "C" EMSCRIPTEN_KEEPALIVE void vp_late_data_arrived() {
    // Releases the folders `holdLateData` held; clearing the list makes a repeated call release
    // nothing.
    for (const std::string& f : g_lateFolders) eng::releaseDataFolder(f);
    g_lateFolders.clear();
}

// clang-format off
EM_JS(void, vp_js_watch_page, (), {
    // A closing tab may skip the visibility change; pagehide is the last word.
    window.addEventListener("pagehide", () => _vp_page_closing());
    const toggle = () => {
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else if (document.fullscreenEnabled) document.documentElement.requestFullscreen().catch(() => {});
    };
    Module["toggleFullScreen"] = toggle;
    window.addEventListener("keydown", (e) => {
        if (e.key === "F11") {
            // Keeps the browser's own F11 action from running as well as this toggle.
            e.preventDefault();
            toggle();
        }
    }, true);
});

EM_JS(int, vp_js_has_focus, (), { return document.hasFocus() ? 1 : 0; });
// One folder a line; the loader empties the list once the late package has run.
EM_JS(char*, vp_js_late_folders, (), {
    const text = (Module["lateFolders"] || []).join("\n");
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
EM_JS(int, vp_js_is_full_screen, (), { return document.fullscreenElement ? 1 : 0; });
// The loader fetches its package itself (the page has not downloaded it) and unpacks it into the
// running program's file system. The service worker keeps the package when it passes through it;
// on a first visit the worker may take the page over only later, and then both files are asked
// for again through it (the browser's cache answers), so the next visit has them offline.
EM_JS(void, vp_js_load_package, (const char* name), {
    const base = UTF8ToString(name) + ".data";
    const s = document.createElement("script");
    s.src = base + ".js";
    s.onerror = () => console.warn("VoxPaint: " + s.src + " did not load");
    document.body.appendChild(s);
    const sw = navigator.serviceWorker;
    if (sw && !sw.controller) {
        sw.addEventListener("controllerchange", () => {
            for (const f of [base, base + ".js"]) fetch(f).catch(() => {});
        }, { once: true });
    }
});
// clang-format on

namespace eng::web {

void canvasCssSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

void watchPage(std::function<void(bool hidden)> onHidden) {
    // Stored before the events are hooked up, so the first one finds its listener.
    g_onHidden = std::move(onHidden);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    vp_js_watch_page();
}

bool pageHasFocus() { return vp_js_has_focus() != 0; }

void holdLateData() {
    char* text = vp_js_late_folders();
    std::string all(text);
    // The text was allocated with `_malloc` on the JavaScript side and is freed here once copied.
    std::free(text);
    // Empty lines are skipped: "a\n\nb" holds a and b.
    for (size_t at = 0; at < all.size();) {
        size_t nl = all.find('\n', at);
        if (nl == std::string::npos) nl = all.size();
        if (nl > at) {
            g_lateFolders.push_back(all.substr(at, nl - at));
            eng::holdDataFolder(g_lateFolders.back());
        }
        at = nl + 1;
    }
}
bool isFullScreen() { return vp_js_is_full_screen() != 0; }

void loadDataPackage(const std::string& name) {
    static std::set<std::string> asked;
    if (asked.insert(name).second) vp_js_load_package(name.c_str());
}

}  // namespace eng::web
