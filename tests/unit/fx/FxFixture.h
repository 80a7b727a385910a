#pragma once
// A scene with the pool and a fixed 1/60 s clock for the effect and sound tests.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/fx/CEffectPools.h"

struct FxFixture : ::testing::Test {
    eng::Scene scene{"fx"};
    CEffectPools* pools = nullptr;

    void SetUp() override {
        eng::Time::reset();
        eng::Scene::setCurrent(&scene);
        pools = eng::GameObject::create("gameRoot")->addComponent<CEffectPools>();
    }
    void TearDown() override {
        eng::Scheduler::clear();
        eng::Scene::setCurrent(nullptr);
    }
    void frame() {
        eng::Engine::frame(1.0f / 60.0f);
        eng::Engine::endFrame();
    }
    void runFor(double seconds) {
        const double until = eng::Time::now + seconds - 1e-6;
        while (eng::Time::now < until) frame();
    }
    // Runs frames until `done` or `limit` seconds; returns the game time it became true.
    template <class F>
    double runUntil(F done, double limit) {
        const double until = eng::Time::now + limit;
        while (eng::Time::now < until) {
            frame();
            if (done()) return eng::Time::now;
        }
        return -1.0;
    }
};
