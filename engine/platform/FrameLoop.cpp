#include "engine/platform/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

bool FrameLoop::blocks() { return true; }

void FrameLoop::run(std::function<bool(float dt)> frame, std::function<void()> done) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(std::min<double>(kMaxStep, (frameStart - last) / freq));
        last = frameStart;
        if (!frame(dt)) break;
        // Hold the target rate (60, or the island's 30); vsync alone would run at the display's.
        const int fpsTarget = idle ? kIdleRate : Time::targetFrameRate;
        if (fpsTarget > 0) {
            const double spent = (SDL_GetPerformanceCounter() - frameStart) / freq;
            const double budget = 1.0 / fpsTarget;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    if (done) done();
}

}  // namespace eng
