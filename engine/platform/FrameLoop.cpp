/*
 * Runs frames on the calling thread until one returns false, measuring each step and then letting
 * the pacer wait out the rest of the period. A fixed step bypasses both the clock and the pacer.
 */
#include "engine/platform/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"

namespace eng {

bool FrameLoop::blocks() { return true; }

void FrameLoop::run(std::function<bool(float dt)> frame, std::function<void()> done) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacer pacer;
    for (;;) {
        if (fixedStep > 0.0f) {
            if (!frame(fixedStep)) break;
            continue;
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // Measured start to start, so the pacer's wait is included; a 2.5 s stall is passed on as
        // 0.1.
        const float dt = static_cast<float>(std::min<double>(kMaxStep, (frameStart - last) / freq));
        last = frameStart;
        if (!frame(dt)) break;
        // Hold the target rate (60, or the island's 30); vsync alone would run at the display's.
        pacer.wait(idle ? kIdleRate : Time::targetFrameRate);
    }
    if (done) done();
}

}  // namespace eng
