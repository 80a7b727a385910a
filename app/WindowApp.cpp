#include "app/WindowApp.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/GameLoop.h"
#include "app/Screenshots.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FpsMeter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Screen.h"
#include "game/gallery/UIFavorite.h"
#include "engine/ui/UiDrawList.h"

namespace vp {

namespace {
// What a windowed run holds besides the run itself: it outlives runWindowed in the browser,
// whose frame loop returns at once.
struct WindowSession {
    eng::Window window;
    std::unique_ptr<eng::GLRenderer> renderer;
    eng::ui::UiDrawList ui;
    bool fixedStep = false;
    bool drawn = false;  // this frame was drawn and is to be shown
    std::chrono::steady_clock::time_point lastDrawn{};
    int frames = 0;
};

// On the fixed-step clock the game runs faster than real time, and drawing every frame would
// make it slower again (a software GL needs tens of milliseconds for a large window). A frame is
// drawn when a screenshot waits for it, when a camera renders into a texture that the game reads
// back, and otherwise a 30th of a second after the last was shown, so the window still shows
// the game.
bool wantDrawn(WindowSession& s) {
    if (!s.fixedStep || shots::pending()) return true;
    for (const eng::Camera* cam : eng::Camera::allCameras())
        if (cam->targetTexture && cam->targetTexture->readable) return true;
    return std::chrono::steady_clock::now() - s.lastDrawn >= std::chrono::milliseconds(33);
}

void drawFrame(WindowSession& s) {
    s.drawn = false;
    if (eng::FrameLoop::idle || !wantDrawn(s)) return;
    s.drawn = true;
    const int w = eng::Screen::width, h = eng::Screen::height;
    eng::ui::buildUiDrawList(s.ui, w, h);
    eng::FpsMeter* meter = eng::FpsMeter::active;
    s.renderer->fpsOverlay = meter && meter->show ? meter->fps() : -1;
    s.renderer->renderFrame(w, h, &s.ui);
    shots::frameDrawn(*s.renderer);
    s.renderer->present(s.window.drawableWidth(), s.window.drawableHeight());
}

void endWindowed(WindowSession& s) {
    shots::setWindowRenderer(nullptr);
    eng::Screen::drawsFrames = false;
    s.renderer.reset();
    // The window and SDL stay up until the process ends: closing them unloads the GL driver
    // and the system libraries, which the leak checker then cannot account for.
    s.window.hide();
}

int startWindowed(const Options& opt) {
    auto session = std::make_shared<WindowSession>();
    WindowSession& s = *session;
    auto run = std::make_shared<GameRun>();
    run->opt = opt;
    eng::WindowConfig cfg;
    cfg.width = opt.width > 0 ? opt.width : 540;
    cfg.height = opt.height > 0 ? opt.height : 960;
    // On the fixed-step clock frames are shown as fast as the driver takes them.
    s.fixedStep = opt.fixedStep;
    if (opt.fixedStep) cfg.vsync = false;
    std::string err;
    if (!s.window.open(cfg, &err)) {
        std::fprintf(stderr, "voxpaint: cannot open a window: %s\n", err.c_str());
#ifdef __EMSCRIPTEN__
        EM_ASM(if (Module["onNoWindow"]) Module["onNoWindow"]());
#endif
        return 1;
    }
    s.renderer = std::make_unique<eng::GLRenderer>();
    shots::setWindowRenderer(s.renderer.get());
    eng::Screen::drawsFrames = true;

    if (!loadRunScript(*run)) return 1;
    bootGame(opt);
    eng::Log::info("renderer " + s.renderer->info() + ", window " + std::to_string(eng::Screen::width) + "x" +
                   std::to_string(eng::Screen::height));

    s.window.onFocus = [](bool focused) {
        if (eng::Scene* sc = eng::Scene::current()) sc->root()->sendFocus(focused);
    };
    s.window.onPause = [](bool paused) {
        eng::FrameLoop::idle = paused;
        if (eng::Scene* sc = eng::Scene::current()) sc->root()->sendPause(paused);
    };
    // A .vox file dropped on the window goes to "My models".
    s.window.onDropFile = [](const std::string& path) { UIFavorite::AddModelFile(path); };
    setRenderHook([&s] { drawFrame(s); });
    run->beforeFrame = [&s] { return s.window.pollEvents(); };
    run->afterFrame = [&s] {
        if (s.drawn) {
            s.window.swap();
            // Counted from when the frame is out: a slow draw must not leave no time for the game.
            s.lastDrawn = std::chrono::steady_clock::now();
        }
        // The sound device opens once the first frame is up (it takes a while in a browser), still
        // before the player's first touch, which is what lets the page start its audio context.
        if (++s.frames == 2) eng::Audio::init();
    };
    run->finished = [session] { endWindowed(*session); };
    return runGameLoop(run);
}
}  // namespace

int runWindowed(const Options& opt) {
    // In the browser the private folder comes from the page's store, which answers later.
    auto status = std::make_shared<int>(0);
    eng::Storage::load(opt.home, [status, opt](bool) { *status = startWindowed(opt); });
    return *status;
}

}  // namespace vp
