#pragma once
// A scene with the pool and a fixed 1/60 s clock for the effect and sound tests.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/fx/CEffectPools.h"
#include "tests/unit/FrameStepper.h"

struct FxFixture : ::testing::Test, FrameStepper {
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
};
