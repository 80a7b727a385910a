/*
 * Boots the game, steps it frame by frame and shuts it down, for windowed and headless runs alike.
 * runGameLoop gives the engine's frame loop two callbacks: one runs a frame and says whether to go
 * on, the other cleans up at the end. What differs between the modes comes in through the hooks of
 * GameRun and the render hook. A failed load is remembered in file-level state, which the loop
 * turns into the exit status.
 */
#include "app/GameLoop.h"

#include <cstdio>

#include "app/RenderTestScene.h"
#include "app/Scenes.h"
#include "app/ScriptCommands.h"
#include "app/UiScript.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AdService.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLanguage.h"
#include "game/data/Fun.h"
#include "game/shell/GameLayers.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {
// Empty unless a hook is set, in which case stepFrame draws; without it frames run undrawn.
std::function<void()> g_render;
int g_fatal = 0;
std::string g_fatalMessage;
}  // namespace

void setRenderHook(std::function<void()> hook) { g_render = std::move(hook); }

// The order matters: folder overrides come before the log file and data folder are asked for, and
// the clock is set before the first scene can read the time.
void bootGame(const Options& opt) {
    if (!opt.home.empty()) eng::Paths::setPrivateFolder(opt.home);
    if (!opt.data.empty()) eng::Paths::setDataFolder(opt.data);
    if (!opt.lang.empty()) eng::setSystemLanguageOverride(opt.lang);
    eng::Log::setFile(eng::Paths::logFile());
    eng::Log::info("data folder " + eng::Paths::dataFolder());
    eng::AdService::instance().configure(opt.ads);
    // Each c + n is the address of one array element. Without a matching text the real clock stays
    // in use.
    int c[6];
    if (!opt.clock.empty() && std::sscanf(opt.clock.c_str(), "%d-%d-%d %d:%d:%d", c, c + 1, c + 2, c + 3, c + 4, c + 5) == 6)
        Fun::SetClockOverride(DateTime::FromCivil(c[0], c[1], c[2], c[3], c[4], c[5], 0, DateTime::Kind::Local));
    installUi();  // before any scene: the pooled message template must be registered
    GameLayer::nameLayers();
    registerScenes();
    registerRenderTestScene();
    registerScriptCommands();
    // Scripts feed input without any device, so the per-frame input update runs from the start.
    eng::Input::install();
    // Comes last, since the scene must already be registered under this name.
    eng::SceneManager::loadSceneNow("logo");
}

// The video service ticks first, so the game sees its new state in the same frame. Drawing sits
// between the engine's frame and endFrame.
void stepFrame(float dt) {
    // The host's ad SDK runs beside the game on its own clock.
    eng::AdService::instance().tick(dt);
    eng::Engine::frame(dt);
    if (g_render) g_render();
    eng::Engine::endFrame();
    // The check on g_fatal keeps the first failure. If the game gave no message of its own, the
    // first logged error stands in.
    if (!g_fatal && gameRoot::inst && gameRoot::inst->loadFailed) {
        g_fatal = 2;
        g_fatalMessage = gameRoot::inst->loadError.empty() ? eng::Log::firstError() : gameRoot::inst->loadError;
    }
}

// Objects get the quit message while the scene still exists; after unloading there would be nobody
// left to save.
void shutdownGame() {
    // Closing the window or quitting saves as focus loss does.
    if (eng::Scene* sc = eng::Scene::current()) sc->root()->sendQuit();
    eng::SceneManager::unloadAll();
}

int fatalStatus() { return g_fatal; }
const std::string& fatalMessage() { return g_fatalMessage; }

bool loadRunScript(GameRun& run) {
    run.haveScript = !run.opt.script.empty();
    std::string err;
    if (run.haveScript && !run.script.loadFile(run.opt.script, err)) {
        std::fprintf(stderr, "voxpaint: %s\n", err.c_str());
        return false;
    }
    return true;
}

namespace {
// Returning false ends the run. The stdin or bot hook is asked only when there is no script.
bool runFrame(GameRun& r, float dt) {
    if (r.beforeFrame && !r.beforeFrame()) return false;
    if (r.haveScript) {
        // A false tick means either finished or failed; just the failure changes the status.
        if (!r.script.tick()) {
            if (r.script.failed()) {
                std::fprintf(stderr, "voxpaint: %s\n", r.script.error().c_str());
                r.status = 1;
            }
            return false;
        }
    } else if (r.quitAsked && r.quitAsked()) {
        return false;
    }
    // Tested before the step, so a limit of 1 second gives about 60 fixed-step frames. Zero means
    // no limit.
    if (r.opt.seconds > 0 && eng::Time::now >= r.opt.seconds) return false;
    stepFrame(dt);
    // Leaves before afterFrame, so the frame in which loading failed isn't presented.
    if (fatalStatus()) {
        std::fprintf(stderr, "voxpaint: %s\n", fatalMessage().c_str());
        r.status = fatalStatus();
        return false;
    }
    if (r.afterFrame) r.afterFrame();
    return true;
}
}  // namespace

int runGameLoop(std::shared_ptr<GameRun> run) {
    eng::FrameLoop::fixedStep = run->opt.headless || run->opt.fixedStep ? kFixedStep : 0.0f;
    // Both callbacks hold the shared pointer, which keeps the run alive when this function returns
    // before the run is over. At the end the render hook goes first, so nothing draws a scene
    // being unloaded.
    eng::FrameLoop::run([run](float dt) { return runFrame(*run, dt); },
                        [run] {
                            setRenderHook(nullptr);
                            shutdownGame();
                            if (run->finished) run->finished();
                        });
    // Read after the loop, so a status set by the finished hook still counts.
    return eng::FrameLoop::blocks() ? run->status : 0;
}

}  // namespace vp
