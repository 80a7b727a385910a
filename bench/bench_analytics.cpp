// One analytics call on the game thread: the record is serialised and handed to the worker,
// which writes the queue file off the frame. Target: under 5 us per call.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/platform/AnalyticsQueue.h"
#include "game/services/CAnalytics.h"

namespace {

std::string queuePath() {
    const std::string d = std::filesystem::temp_directory_path().string() + "/vp_bench_analytics";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d + "/analytics_queue.jsonl";
}

void BM_AnalyticsEventCall(benchmark::State& state) {
    eng::AnalyticsSettings s;
    s.maxQueuedEvents = 1u << 30;  // measure the call, not the cap's rewrite
    eng::AnalyticsQueue::shared().start(queuePath(), s);
    analyticRelife r;
    r.idx = 12;
    r.type = 1;
    r.reason = 1;
    r.prog = 64;
    for (auto _ : state) CAnalytics::WriteAnalytic("relife", r);
    // The loop's clock has stopped: the worker's writes are not part of the call.
    eng::AnalyticsQueue::shared().flush();
    state.counters["queued"] = static_cast<double>(eng::AnalyticsQueue::shared().queueLength());
    eng::AnalyticsQueue::shared().stop();
}
BENCHMARK(BM_AnalyticsEventCall)->Iterations(20000);

void BM_AnalyticsUserProperty(benchmark::State& state) {
    eng::AnalyticsSettings s;
    s.maxQueuedEvents = 1u << 30;
    eng::AnalyticsQueue::shared().start(queuePath(), s);
    int n = 0;
    for (auto _ : state) CAnalytics::WriteSingleAttrib("jilinum", ++n);
    eng::AnalyticsQueue::shared().stop();
}
BENCHMARK(BM_AnalyticsUserProperty)->Iterations(20000);

}  // namespace
