#include "app/GameLoop.h"

#include "app/ScriptCommands.h"
#include "app/UiScript.h"
#include "app/Scenes.h"
#include "app/WindowApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLanguage.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {
std::function<void()> g_render;
int g_fatal = 0;
std::string g_fatalMessage;
}  // namespace

void setRenderHook(std::function<void()> hook) { g_render = std::move(hook); }

void bootGame(const Options& opt) {
    if (!opt.home.empty()) eng::Paths::setPrivateFolder(opt.home);
    if (!opt.data.empty()) eng::Paths::setDataFolder(opt.data);
    if (!opt.lang.empty()) eng::setSystemLanguageOverride(opt.lang);
    eng::Log::setFile(eng::Paths::logFile());
    eng::Log::info("data folder " + eng::Paths::dataFolder());
    eng::AdService::instance().configure(opt.ads);
    installUi();  // before any scene: the pooled message template must be registered
    registerScenes();
    registerScriptCommands();
    registerScreenScriptCommands();
    eng::SceneManager::loadSceneNow("logo");
}

void stepFrame(float dt) {
    // The host's ad SDK runs beside the game on its own clock.
    eng::AdService::instance().tick(dt);
    eng::Engine::frame(dt);
    if (g_render) g_render();
    eng::Engine::endFrame();
    if (!g_fatal && gameRoot::inst && gameRoot::inst->loadFailed) {
        g_fatal = 2;
        g_fatalMessage = gameRoot::inst->loadError.empty() ? eng::Log::firstError() : gameRoot::inst->loadError;
    }
}

void shutdownGame() { eng::SceneManager::unloadAll(); }

int fatalStatus() { return g_fatal; }
const std::string& fatalMessage() { return g_fatalMessage; }

}  // namespace vp
