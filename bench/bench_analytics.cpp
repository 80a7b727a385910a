// One analytics call on the game thread: the record is serialised and handed to the worker,
// which writes the queue file off the frame. Target: under 5 us per call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AnalyticsQueue.h"
#include "game/shell/CAnalytics.h"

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

// The process's peak resident memory so far (kB).
long peakRssKb() {
    std::ifstream in("/proc/self/status");
    for (std::string l; std::getline(in, l);)
        if (l.rfind("VmHWM:", 0) == 0) return std::stol(l.substr(6));
    return 0;
}

// Start-up with what an earlier run left in the queue file (0 or 200 MB): what the game thread
// pays is starting the queue and its first call, the same with a huge file as with none; the
// worker reads and caps the file afterwards in bounded memory. Target: start + first call under
// 1 ms at any file size; worker's peak memory growth under 32 MB.
void BM_AnalyticsStartWithQueueFile(benchmark::State& state) {
    const std::string path = queuePath();
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string props = R"({"idx":12,"type":1,"reason":1,"prog":64,"pad":")" + std::string(120, 'x') + R"("})";
        size_t written = 0;
        for (uint64_t i = 0; written < bytes; ++i) {
            const std::string l = R"({"id":"old-)" + std::to_string(i) + R"(","time":"2026-01-01T00:00:00.000Z","kind":"event","name":"relife","properties":)" + props + "}\n";
            std::fwrite(l.data(), 1, l.size(), f);
            written += l.size();
        }
        std::fclose(f);
    }
    const long rssBefore = peakRssKb();
    double loadSeconds = 0;
    for (auto _ : state) {
        eng::AnalyticsQueue::shared().start(path, eng::AnalyticsSettings{});
        CAnalytics::SetThinkTrackEvent("TapToStart", nullptr);
        state.PauseTiming();
        const auto t0 = std::chrono::steady_clock::now();
        eng::AnalyticsQueue::shared().flush();
        loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["queued"] = static_cast<double>(eng::AnalyticsQueue::shared().queueLength());
        state.counters["dropped"] = static_cast<double>(eng::AnalyticsQueue::shared().dropped());
        eng::AnalyticsQueue::shared().stop();
        state.ResumeTiming();
    }
    state.counters["workerLoadSeconds"] = loadSeconds;
    state.counters["peakRssGrowthMB"] = static_cast<double>(peakRssKb() - rssBefore) / 1024.0;
    std::filesystem::remove(path);
}
BENCHMARK(BM_AnalyticsStartWithQueueFile)->Arg(0)->Arg(200)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
