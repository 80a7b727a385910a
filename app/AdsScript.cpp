#include "app/AdsScript.h"

#include <chrono>
#include <thread>

#include "app/ScriptRunner.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AnalyticsQueue.h"
#include "game/services/CAnalytics.h"
#include "game/services/CMorvel.h"
#include "game/services/RewardVideo.h"
#include "engine/core/Log.h"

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
    // reward-video TYPE: asks for a video of reward type TYPE as a screen would; the result
    // is logged as "reward video TYPE result R".
    ScriptRunner::registerCommand("reward-video", [](const std::vector<std::string>& a, std::string& err) {
        int type = 0;
        if (a.size() != 1 || !ScriptRunner::parseInt(a[0], type)) {
            err = "expects a reward type code";
            return false;
        }
        RequestRewardVideo(static_cast<RewardType>(type), [type](int result) {
            eng::Log::info("reward video " + std::to_string(type) + " result " + std::to_string(result));
        });
        return true;
    });
    // analytics-burst N: N test events at once (batching and queue tests).
    ScriptRunner::registerCommand("analytics-burst", [](const std::vector<std::string>& a, std::string& err) {
        int n = 0;
        if (a.size() != 1 || !ScriptRunner::parseInt(a[0], n) || n < 0) {
            err = "expects a count";
            return false;
        }
        for (int i = 0; i < n; ++i) {
            const std::string props = "{\"i\":" + std::to_string(i) + "}";
            CAnalytics::SetThinkTrackEvent("test_burst", &props);
        }
        return true;
    });
    // wait-analytics-sent SECONDS: waits, in real time, until the collector has taken the
    // whole queue (the next dump tells whether it did).
    ScriptRunner::registerCommand("wait-analytics-sent", [](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1) {
            err = "expects a real-time limit in seconds";
            return false;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(std::atof(a[0].c_str()) * 1000));
        ScriptRunner::waitUntil(
            [until] {
                eng::AnalyticsQueue& q = eng::AnalyticsQueue::shared();
                q.flush();
                if (q.queueLength() == 0) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return std::chrono::steady_clock::now() > until;
            },
            1e9, "analytics queue sent");
        return true;
    });
    ScriptRunner::registerDumpSection("ads", adsJson);
    ScriptRunner::registerDumpSection("analytics", analyticsJson);
}

}  // namespace vp
