/*
 * Saves drawn frames as PNG files by two routes that share one read-and-write step. In a window, a
 * request leaves a file name and a flag behind, and the next frame-drawn call saves that frame and
 * clears the flag. The off-screen route builds the UI draw list, renders it and saves it before
 * returning, without touching the request.
 */
#include "app/Screenshots.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageIO.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace vp::shots {

namespace {
eng::RenderBackend* g_windowRenderer = nullptr;
std::string g_pendingShot;
// Starts true, so frames drawn before the first request are ignored.
bool g_shotDone = true;

// Members are destroyed in reverse order, so the renderer goes before the GL context it draws
// with.
struct Offscreen {
    std::unique_ptr<eng::OffscreenContext> ctx;
    std::unique_ptr<eng::GLRenderer> renderer;
    eng::ui::UiDrawList ui;
};

bool saveShot(eng::RenderBackend& r, const std::string& file, std::string& err) {
    eng::Image img;
    if (!r.readFrame(img)) {
        err = "screenshot: no frame to read";
        return false;
    }
    if (!eng::savePng(file, img, eng::PngRows::Plain)) {
        err = "screenshot: cannot write " + file;
        return false;
    }
    eng::Log::info("screenshot " + file + " " + std::to_string(img.width) + "x" + std::to_string(img.height));
    return true;
}
}  // namespace

void setWindowRenderer(eng::RenderBackend* renderer) { g_windowRenderer = renderer; }
bool inWindow() { return g_windowRenderer != nullptr; }
eng::RenderBackend* windowRenderer() { return g_windowRenderer; }

bool drawOffscreen(const std::string& file, std::string& err) {
    static Offscreen off;
    // A failed creation leaves this null, so the next shot tries again.
    if (!off.ctx) {
        std::string why;
        off.ctx = eng::OffscreenContext::create(&why);
        if (!off.ctx) {
            err = "screenshot: no off-screen GL (" + why + ")";
            return false;
        }
        off.renderer = std::make_unique<eng::GLRenderer>();
        eng::Log::info("off-screen renderer " + off.renderer->info());
    }
    off.ctx->makeCurrent();
    eng::ui::buildUiDrawList(off.ui, eng::Screen::width, eng::Screen::height);
    off.renderer->renderFrame(eng::Screen::width, eng::Screen::height, &off.ui);
    return saveShot(*off.renderer, file, err);
}

void request(const std::string& file) {
    // Only one name is held: a second request before the next frame replaces the first.
    g_pendingShot = file;
    g_shotDone = false;
}

bool pending() { return !g_shotDone; }

void frameDrawn(eng::RenderBackend& renderer) {
    if (g_shotDone) return;
    std::string err;
    if (!saveShot(renderer, g_pendingShot, err)) eng::Log::error(err);
    // Set after a failed save too, so pending() cannot stay true over an unwritable file.
    g_shotDone = true;
}

}  // namespace vp::shots
