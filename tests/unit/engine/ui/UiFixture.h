/*
 * Gives each UI test a current scene, a known screen size and fresh pointer state, then restores
 * the shared globals so that the next test starts alike. Tests build a tree from JSON, find parts
 * by name, and check their pixel corners or send taps at pixel positions.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Prefab.h"

// A scene with the screen at a given pixel size; parts are built from JSON.
struct UiTest : ::testing::Test {
    std::unique_ptr<eng::Scene> scene;

    void SetUp() override { useScreen(1080, 1920); }
    void useScreen(int w, int h) {
        // A later call within a test keeps the scene and its objects, so a resize can be checked
        // on a live tree.
        if (!scene) {
            scene = std::make_unique<eng::Scene>("ui-test");
            eng::Scene::setCurrent(scene.get());
        }
        eng::Screen::width = w;
        eng::Screen::height = h;
        eng::ui::Layout::build(nullptr, w, h);
        eng::ui::EventSystem::reset();
    }
    void TearDown() override {
        // Tweens go before the scene, so none is left to act on destroyed objects.
        eng::tween::Tweens::killAll();
        eng::ui::EventSystem::reset();
        scene.reset();
        eng::Scene::setCurrent(nullptr);
        eng::Screen::width = 1080;
        eng::Screen::height = 1920;
        eng::ui::Layout::build(nullptr, 1080, 1920);
    }
    eng::GameObject* build(const char* json) { return eng::ui::Prefab::build(eng::ui::Json::parse(json)); }
    eng::GameObject* part(eng::GameObject* root, const char* name) {
        eng::GameObject* g = eng::ui::findPart(root, name);
        // A missing part fails the test without stopping it; the caller still receives null.
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    // Pixel corners of a part: top-left and bottom-right.
    std::pair<glm::vec2, glm::vec2> pixelRect(eng::GameObject* go) {
        auto* rt = eng::ui::RectTransform::of(go);
        eng::ui::Rect r = rt->rect();
        glm::mat4 m = eng::ui::Layout::toPixels(go);
        // Local y grows upwards and pixel y downwards, so the top-left corner takes max.y.
        glm::vec2 a(m * glm::vec4(r.min.x, r.max.y, 0, 1)), b(m * glm::vec4(r.max.x, r.min.y, 0, 1));
        return {a, b};
    }
    bool tapAt(glm::vec2 px, int id = 0) {
        using namespace eng::ui;
        EventSystem::pointer({id, PointerPhase::Down, px});
        return EventSystem::pointer({id, PointerPhase::Up, px});
    }
};
