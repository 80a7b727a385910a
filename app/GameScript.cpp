#include "app/GameScript.h"

#include "app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "game/data/SaveDump.h"
#include "game/shell/gameRoot.h"
#include "game/shell/globalData.h"

namespace vp {

void registerGameScriptCommands() {
    registerSaveDump();
    // wait-loaded [TIMEOUT]: runs the game until the loading sequence has finished.
    ScriptRunner::registerCommand("wait-loaded", [](const std::vector<std::string>& a, std::string& err) {
        double timeout = 0;
        if (!ScriptRunner::parseTimeout(a, 0, 60.0, timeout)) {
            err = "expects [TIMEOUT]";
            return false;
        }
        ScriptRunner::waitUntil([] { return gameRoot::inst && (gameRoot::inst->loadFinished || gameRoot::inst->loadFailed); },
                                timeout, "the end of loading");
        return true;
    });
    // send OBJECT METHOD [TEXT]: a host message, delivered at the next frame.
    ScriptRunner::registerCommand("send", [](const std::vector<std::string>& a, std::string& err) {
        if (a.size() < 2) {
            err = "expects OBJECT METHOD [TEXT]";
            return false;
        }
        eng::Messages::post(a[0], a[1], a.size() > 2 ? a[2] : "");
        return true;
    });
    // pause / resume / focus-lost / focus-gained: the app lifecycle as the host sends it.
    auto lifecycle = [](const char* name, int kind) {
        ScriptRunner::registerCommand(name, [kind](const std::vector<std::string>&, std::string&) {
            if (eng::Scene* s = eng::Scene::current()) {
                if (kind < 2)
                    s->root()->sendPause(kind == 0);
                else
                    s->root()->sendFocus(kind == 3);
            }
            return true;
        });
    };
    lifecycle("app-pause", 0);
    lifecycle("app-resume", 1);
    lifecycle("focus-lost", 2);
    lifecycle("focus-gained", 3);

    ScriptRunner::registerDumpSection("root", [] {
        nlohmann::ordered_json j;
        j["lang"] = globalData::lang;
        if (gameRoot* r = gameRoot::inst) {
            j["loadFinished"] = r->loadFinished;
            j["loadFailed"] = r->loadFailed;
            j["loadError"] = r->loadError;
            j["langCount"] = r->langXML.size();
            j["cameraField"] = r->mainCameraFov;
            j["onlineTime"] = r->onlineTime;
            j["gameZone"] = r->gameZone;
        }
        return j;
    });
    ScriptRunner::registerDumpSection("audio", [] {
        const eng::Audio::Stats& a = eng::Audio::stats();
        return nlohmann::ordered_json{
            {"available", eng::Audio::available()}, {"buffers", a.buffers}, {"plays", a.plays}, {"errors", a.errors}};
    });
}

}  // namespace vp
