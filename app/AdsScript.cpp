#include "app/AdsScript.h"

#include "app/ScriptRunner.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AnalyticsQueue.h"
#include "game/services/CAnalytics.h"
#include "game/services/CMorvel.h"

namespace vp {
namespace {

const char* stateName(eng::AdService::VideoState s) {
    switch (s) {
        case eng::AdService::VideoState::None: return "none";
        case eng::AdService::VideoState::Loading: return "loading";
        case eng::AdService::VideoState::Ready: return "ready";
        case eng::AdService::VideoState::Playing: return "playing";
    }
    return "none";
}

nlohmann::ordered_json adsJson() {
    nlohmann::ordered_json j;
    eng::AdService& s = eng::AdService::instance();
    const CMorvel* m = CMorvel::inst;
    j["rewardType"] = m ? m->rewardType : -1;
    j["autoPlay"] = m ? m->autoPlay : false;
    j["waiting"] = m ? m->waiting() : false;
    j["video"] = stateName(s.state());
    j["available"] = s.hasRewardVideo();
    j["autoPlayWhenLoaded"] = s.autoPlayWhenLoaded();
    const eng::AdServiceSettings& c = s.settings;
    j["settings"] = {{"available", c.available},     {"loadTime", c.loadTime},     {"fillRate", c.fillRate},
                     {"showFails", c.showFails},     {"videoLength", c.videoLength}, {"earlyClose", c.earlyClose},
                     {"closeDelay", c.closeDelay},   {"autoPlay", c.autoPlay},     {"retryTime", c.retryTime},
                     {"idDelay", c.idDelay}};
    return j;
}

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
    j["collector"] = !q.settings().url.empty();
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const std::string& n : CAnalytics::recentNames) names.push_back(n);
    j["events"] = names;
    return j;
}

}  // namespace

void registerAdsScriptCommands() {
    // ads-set KEY VALUE: changes one setting of the video service (the --ads keys).
    ScriptRunner::registerCommand("ads-set", [](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 2 || !eng::AdService::instance().set(a[0], a[1])) {
            err = "expects a setting and its value (loadTime 2, fillRate 0.5, showFails 1 ...)";
            return false;
        }
        return true;
    });
    // ads-reload: drops the loaded video and starts a fresh load (a video that comes later).
    ScriptRunner::registerCommand("ads-reload", [](const std::vector<std::string>& a, std::string& err) {
        if (!a.empty()) {
            err = "takes no arguments";
            return false;
        }
        eng::AdService::instance().reload();
        return true;
    });
    // ads-close: the viewer closes the playing video.
    ScriptRunner::registerCommand("ads-close", [](const std::vector<std::string>& a, std::string& err) {
        if (!a.empty()) {
            err = "takes no arguments";
            return false;
        }
        eng::AdService::instance().closeVideo();
        return true;
    });
    // wait-video none|loading|ready|playing [TIMEOUT]
    ScriptRunner::registerCommand("wait-video", [](const std::vector<std::string>& a, std::string& err) {
        if (a.empty() || a.size() > 2) {
            err = "expects none|loading|ready|playing [TIMEOUT]";
            return false;
        }
        const std::string want = a[0];
        const double timeout = a.size() > 1 ? std::atof(a[1].c_str()) : 30.0;
        ScriptRunner::waitUntil([want] { return want == stateName(eng::AdService::instance().state()); }, timeout,
                                "video " + want);
        return true;
    });
    ScriptRunner::registerDumpSection("ads", adsJson);
    ScriptRunner::registerDumpSection("analytics", analyticsJson);
}

}  // namespace vp
