/*
 * Hooks the game's general set-up and inspection into ScriptRunner: commands that wait for
 * loading, post a host message or replay a pause or focus change, and dump sections that return
 * JSON. registerGameScriptCommands hands over callbacks, which look up gameRoot::inst and the
 * current scene when they run, so registration can come before either exists. State is read
 * straight from the live game and nothing is cached here.
 */
#include "app/GameScript.h"

#include "app/MemoryReport.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/fx/Accessibility.h"
#include "game/shell/SaveDump.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"

namespace vp {

void registerGameScriptCommands() {
    ScriptRunner::registerDumpSection("userData", &userDataDump);
    using A = ScriptArg;
    ScriptRunner::add({"wait-loaded", {A::seconds("TIMEOUT").orElse(60.0)}, "run until the loading sequence has finished",
                       [](ScriptArgs& a, std::string&) {
                           // A failed load ends the wait too, so a script sees the failure at once
                           // instead of sitting out the timeout. Until gameRoot::inst exists the
                           // condition stays false.
                           ScriptRunner::waitUntil(
                               [] { return gameRoot::inst && (gameRoot::inst->loadFinished || gameRoot::inst->loadFailed); },
                               a.number(0), "the end of loading");
                           return true;
                       }});
    // Delivered at the next frame.
    ScriptRunner::add({"send", {A::text("OBJECT"), A::text("METHOD"), A::text("TEXT").orElse()}, "a host SDK message",
                       [](ScriptArgs& a, std::string&) {
                           eng::Messages::post(a.text(0), a.text(1), a.has(2) ? a.text(2) : "");
                           return true;
                       }});
    // The app lifecycle as the host sends it.
    auto lifecycle = [](const char* name, int kind, const char* help) {
        // kind is captured by value because the handler outlives this call of lifecycle.
        ScriptRunner::add({name, {}, help, [kind](ScriptArgs&, std::string&) {
                               // Without a current scene the command does nothing and still
                               // succeeds.
                               if (eng::Scene* s = eng::Scene::current()) {
                                   // Kinds 0 and 1 become sendPause(true) and sendPause(false); 2
                                   // and 3 become sendFocus(false) and sendFocus(true).
                                   if (kind < 2)
                                       s->root()->sendPause(kind == 0);
                                   else
                                       s->root()->sendFocus(kind == 3);
                               }
                               return true;
                           }});
    };
    lifecycle("app-pause", 0, "the app goes to the background");
    lifecycle("app-resume", 1, "the app comes back");
    lifecycle("focus-lost", 2, "the app loses the focus");
    lifecycle("focus-gained", 3, "the app gets the focus back");

    ScriptRunner::registerDumpSection("root", [] {
        nlohmann::ordered_json j;
        // lang does not hang on the game root, so it is reported even before there is one; the
        // keys below appear once it exists.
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
    // The accessibility settings as the game reads them, and the text scale they put into effect.
    ScriptRunner::registerDumpSection("access", [] {
        return nlohmann::ordered_json{{"largeText", Accessibility::largeText()},
                                      {"wallPatterns", Accessibility::wallPatterns()},
                                      {"reduceMotion", Accessibility::reduceMotion()},
                                      {"textScale", eng::ui::Text::sizeScale}};
    });
    ScriptRunner::registerDumpSection("audio", [] {
        const eng::Audio::Stats& a = eng::Audio::stats();
        return nlohmann::ordered_json{
            {"available", eng::Audio::available()}, {"buffers", a.buffers}, {"plays", a.plays}, {"errors", a.errors},
            {"clips", a.playsByClip}};
    });
    ScriptRunner::registerDumpSection("memory", memoryReport);
}

}  // namespace vp
