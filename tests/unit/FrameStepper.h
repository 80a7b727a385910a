#pragma once
// Runs the engine's frame loop at the fixed headless step, for fixtures that drive a scene.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

struct FrameStepper {
    static void frame() {
        eng::Engine::frame(1.0f / 60.0f);
        eng::Engine::endFrame();
    }
    static void runFor(double seconds) {
        const double until = eng::Time::now + seconds - 1e-6;
        while (eng::Time::now < until) frame();
    }
    // Runs frames until `done` or `limit` seconds; returns the game time it became true, or -1.
    template <class F>
    static double runUntil(F done, double limit) {
        const double until = eng::Time::now + limit;
        while (eng::Time::now < until) {
            frame();
            if (done()) return eng::Time::now;
        }
        return -1.0;
    }
};
