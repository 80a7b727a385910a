// Frame pacing of the desktop loop: the rate held at 60 and 30 fps with 4 ms of work a frame,
// the old whole-millisecond delay (0) against the deadline pacer (1). The "fps" counter is
// frames per second of wall time; "offPct" how far it is from the target, in percent.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <chrono>
#include <cmath>

#include "engine/platform/FramePacer.h"

namespace {

void work(std::chrono::microseconds d) {
    const auto until = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < until) {
    }
}

void BM_FramePacing(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    const bool pacer = state.range(1) != 0;
    eng::FramePacer p;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // The rate over the frames after the first, which only starts the schedule.
    std::chrono::steady_clock::time_point t0;
    long long frame = 0;
    for (auto _ : state) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        work(std::chrono::microseconds(4000));
        if (pacer) {
            p.wait(fps);
        } else {
            const double spent = (SDL_GetPerformanceCounter() - frameStart) / freq, budget = 1.0 / fps;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        if (frame++ == 0) t0 = std::chrono::steady_clock::now();
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double got = (state.iterations() - 1) / secs;
    state.counters["fps"] = got;
    state.counters["offPct"] = 100.0 * (got - fps) / fps;
}
// Three seconds of frames each.
BENCHMARK(BM_FramePacing)->Args({60, 0})->Iterations(180)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePacing)->Args({60, 1})->Iterations(180)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePacing)->Args({30, 0})->Iterations(90)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePacing)->Args({30, 1})->Iterations(90)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
