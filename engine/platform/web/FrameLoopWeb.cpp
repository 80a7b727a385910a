// The browser's frame loop: one call per animation frame (none while the page is hidden).
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/FrameLoop.h"

namespace eng {
namespace {
struct LoopState {
    std::function<bool(float)> frame;
    std::function<void()> done;
    double last = 0;      // ms
    double displayMs = 1000.0 / 60.0;  // measured time of one display refresh
    int interval = 1;     // display refreshes per frame
};
LoopState* g_loop = nullptr;

// Main-thread time spent inside frames, for the page's measurements.
struct FrameStats {
    int frames = 0;
    double busyMs = 0, maxMs = 0;
} g_stats;

void tick(void*) {
    LoopState& s = *g_loop;
    const double now = emscripten_get_now();
    const double ms = now - s.last;
    s.last = now;
    // Learn the display's refresh from steady frames (phones run 60, 90 or 120 Hz).
    if (ms > 4.0 && ms < 70.0) s.displayMs += (ms / s.interval - s.displayMs) * 0.05;
    const float dt = FrameLoop::fixedStep > 0.0f ? FrameLoop::fixedStep
                                                 : static_cast<float>(std::min<double>(FrameLoop::kMaxStep, ms / 1000.0));
    const bool more = s.frame(dt);
    const double busy = emscripten_get_now() - now;
    static bool drawnOnce = false;
    if (!drawnOnce) {
        drawnOnce = true;
        EM_ASM(if (Module["onFirstFrame"]) Module["onFirstFrame"]());
    }
    ++g_stats.frames;
    g_stats.busyMs += busy;
    g_stats.maxMs = std::max(g_stats.maxMs, busy);
    if (!more) {
        emscripten_cancel_main_loop();
        std::function<void()> done = std::move(s.done);
        delete g_loop;
        g_loop = nullptr;
        if (done) done();
        return;
    }
    // Hold the target rate by skipping whole refreshes, so frames stay in step with the display
    // (on the fixed step every refresh is a frame).
    const int target = FrameLoop::fixedStep > 0.0f ? 0 : Time::targetFrameRate;
    const int interval = target > 0 ? std::max(1, static_cast<int>(std::lround(1000.0 / target / s.displayMs))) : 1;
    if (interval != s.interval) {
        s.interval = interval;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }
}
}  // namespace

bool FrameLoop::blocks() { return false; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* vp_frame_stats(int reset) {
    static char text[128];
    std::snprintf(text, sizeof text, "{\"frames\":%d,\"busyMs\":%.3f,\"maxMs\":%.3f}", g_stats.frames,
                  g_stats.busyMs, g_stats.maxMs);
    if (reset) g_stats = FrameStats{};
    return text;
}

void FrameLoop::run(std::function<bool(float dt)> frame, std::function<void()> done) {
    delete g_loop;
    g_loop = new LoopState{std::move(frame), std::move(done)};
    g_loop->last = emscripten_get_now();
    emscripten_set_main_loop_arg(tick, nullptr, 0, false);
}

}  // namespace eng
