/*
 * Gives the script runner its commands for the video service and the analytics queue, along with
 * two dump sections that report the state of both as JSON. The handlers registered at the end of
 * the code act on shared service singletons, and the dump functions read those same singletons
 * back, so a script can change something and then check it in a dump. The two waiting commands
 * don't loop themselves: they hand a predicate to ScriptRunner::waitUntil.
 */
#include "app/AdsScript.h"

#include <chrono>
#include <thread>

#include "app/ScriptRunner.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AnalyticsQueue.h"
#include "game/shell/CAnalytics.h"
#include "game/services/CMorvel.h"
#include "game/services/RewardVideo.h"
#include "engine/core/Log.h"

namespace vp {
namespace {

// These words are shared by the "video" key of the dump and by wait-video, which compares its
// argument with them. A renamed word must also change in that command's word list, or the wait
// could not match.
const char* stateName(eng::AdService::VideoState s) {
    switch (s) {
        case eng::AdService::VideoState::None: return "none";
        case eng::AdService::VideoState::Loading: return "loading";
        case eng::AdService::VideoState::Ready: return "ready";
        case eng::AdService::VideoState::Playing: return "playing";
    }
    // Any state without a case above reads as "none", so a wait for "none" would match it too.
    return "none";
}

// The ordered JSON type keeps keys in the order they are assigned, so the dump's layout follows
// the order of these lines.
nlohmann::ordered_json adsJson() {
    nlohmann::ordered_json j;
    eng::AdService& s = eng::AdService::instance();
    const CMorvel* m = CMorvel::inst;
    // With no CMorvel instance the three game-side fields fall back to -1, false and false, while
    // the service's own fields are still filled in.
    j["rewardType"] = m ? m->rewardType : -1;
    j["autoPlay"] = m ? m->autoPlay : false;
    j["waiting"] = m ? m->waiting() : false;
    j["video"] = stateName(s.state());
    j["available"] = s.hasRewardVideo();
    j["autoPlayWhenLoaded"] = s.autoPlayWhenLoaded();
    const eng::AdServiceSettings& c = s.settings;
    // This autoPlay is the service's setting; the key of the same name at the top level comes from
    // CMorvel, and the two can differ.
    j["settings"] = {{"available", c.available},     {"loadTime", c.loadTime},     {"fillRate", c.fillRate},
                     {"showFails", c.showFails},     {"videoLength", c.videoLength}, {"earlyClose", c.earlyClose},
                     {"closeDelay", c.closeDelay},   {"autoPlay", c.autoPlay},     {"retryTime", c.retryTime},
                     {"idDelay", c.idDelay}};
    return j;
}

// The flush makes this more than a plain read: taking a dump also pushes pending calls into the
// queue, and it has to happen before any counter below is read.
nlohmann::ordered_json analyticsJson() {
    eng::AnalyticsQueue& q = eng::AnalyticsQueue::shared();
    q.flush();  // so the queue length counts every call made so far
    nlohmann::ordered_json j;
    j["running"] = q.running();
    j["sentThisRun"] = CAnalytics::sentThisRun;
    j["recordedThisRun"] = q.recordedThisRun();
    j["queueLength"] = q.queueLength();
    j["delivered"] = q.delivered();
    j["dropped"] = q.dropped();
    j["rejected"] = q.rejected();
    j["posts"] = q.posts();
    j["uploadFailing"] = q.uploadFailing();
    // True means just that a collector address is set, not that anything answers there;
    // uploadFailing covers that side.
    j["collector"] = !q.settings().url.empty();
    // Starting from an explicit array makes a run without events dump [] instead of null.
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const std::string& n : CAnalytics::recentNames) names.push_back(n);
    j["events"] = names;
    return j;
}

}  // namespace

// Each entry holds a name, the argument list, the help text and a handler. Handlers fetch
// arguments by position in that list, so reordering it means changing the indexes as well.
void registerAdsScriptCommands() {
    using A = ScriptArg;
    ScriptRunner::add({"ads-set", {A::text("KEY"), A::text("VALUE")}, "change one setting of the video service (the `--ads` keys)",
                       [](ScriptArgs& a, std::string&) {
                           // A key or value the service turns down ends in a.usage, whose result
                           // becomes the handler's own.
                           if (eng::AdService::instance().set(a.text(0), a.text(1))) return true;
                           return a.usage("no setting " + a.text(0) + " takes \"" + a.text(1) + "\" (loadTime 2, fillRate 0.5, showFails 1 ...)");
                       }});
    ScriptRunner::add({"ads-reload", {}, "drop the loaded video and load anew", [](ScriptArgs&, std::string&) {
                           eng::AdService::instance().reload();
                           return true;
                       }});
    ScriptRunner::add({"ads-close", {}, "the viewer closes the playing video", [](ScriptArgs&, std::string&) {
                           eng::AdService::instance().closeVideo();
                           return true;
                       }});
    // TIMEOUT may be left out and is then 30 seconds.
    ScriptRunner::add({"wait-video", {A::word({"none", "loading", "ready", "playing"}), A::seconds("TIMEOUT").orElse(30.0)},
                       "run until the video service is in that state", [](ScriptArgs& a, std::string&) {
                           const std::string want = a.text(0);
                           // The word is captured by value, so the predicate doesn't depend on the
                           // handler's locals. It looks at the current state on each check, so a
                           // state that comes and goes between two checks is missed.
                           ScriptRunner::waitUntil([want] { return want == stateName(eng::AdService::instance().state()); },
                                                   a.number(1), "video " + want);
                           return true;
                       }});
    ScriptRunner::add({"reward-video", {A::integer("TYPE")}, "ask for a video of that reward type; logs \"reward video TYPE result R\"",
                       [](ScriptArgs& a, std::string&) {
                           const int type = a.integer(0);
                           // The callback receives just the result, so the type is captured for
                           // the log line. The command itself succeeds whatever the result is.
                           RequestRewardVideo(static_cast<RewardType>(type), [type](int result) {
                               eng::Log::info("reward video " + std::to_string(type) + " result " + std::to_string(result));
                           });
                           return true;
                       }});
    // Batching and queue tests.
    ScriptRunner::add({"analytics-burst", {A::integer("N", 0)}, "N test analytics events at once", [](ScriptArgs& a, std::string&) {
                           // N of 3 sends {"i":0}, {"i":1} and {"i":2}, so the events can be told
                           // apart; N of 0 sends nothing.
                           for (int i = 0; i < a.integer(0); ++i) {
                               const std::string props = "{\"i\":" + std::to_string(i) + "}";
                               CAnalytics::SetThinkTrackEvent("test_burst", &props);
                           }
                           return true;
                       }});
    // The collector is a background worker, so the limit is wall-clock time; the next dump
    // tells whether the queue went out.
    ScriptRunner::add({"wait-analytics-sent", {A::seconds("SECONDS")}, "wait, SECONDS of wall-clock time at most, until the collector took the queue",
                       [](ScriptArgs& a, std::string&) {
                           // Seconds become whole milliseconds: 2.5 gives 2500. The steady clock
                           // is used because it doesn't jump when the system time is changed.
                           const auto until =
                               std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(a.number(0) * 1000));
                           // The limit of 1e9 keeps the runner's own timeout out of the way; the
                           // predicate ends the wait by its own deadline, and so running out of
                           // time isn't reported as a failed wait.
                           ScriptRunner::waitUntil(
                               [until] {
                                   eng::AnalyticsQueue& q = eng::AnalyticsQueue::shared();
                                   q.flush();
                                   if (q.queueLength() == 0) return true;
                                   // Headless frames run back to back, so this short pause gives
                                   // the worker real time to send. The deadline is tested after
                                   // it, so even SECONDS of 0 looks at the queue once.
                                   std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                   return std::chrono::steady_clock::now() > until;
                               },
                               1e9, "analytics queue sent");
                           return true;
                       }});
    ScriptRunner::registerDumpSection("ads", adsJson);
    ScriptRunner::registerDumpSection("analytics", analyticsJson);
}

}  // namespace vp
