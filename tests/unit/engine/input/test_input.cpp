/*
 * Feeds simulated pointer gestures and raw key, button and finger events through whole engine
 * frames and checks what Input reports after each one. Pointer spreads a tap, drag or pinch over
 * several frames, so the tests step until the phase they want appears. Clock, input and pointer
 * are static and are reset before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"

using namespace eng;

namespace {
struct InputFixture : ::testing::Test {
    Scene scene{"input"};
    void SetUp() override {
        Time::reset();
        Scene::setCurrent(&scene);
        Input::reset();
        Pointer::clear();
        Input::install();
    }
    // The scene is a member of the fixture, so it must stop being current before it is destroyed.
    void TearDown() override { Scene::setCurrent(nullptr); }
    void frame() {
        Engine::frame(1.0f / 60.0f);
        Engine::endFrame();
    }
};
}  // namespace

TEST_F(InputFixture, AQuickTapIsSeenAsPressThenRelease) {
    Pointer::tap({100, 200});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFixture, DragMovesOneFingerAcrossFramesAndPinchSpreadsTwo) {
    Pointer::drag({0, 0}, {60, 0}, 0.1f);
    frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    float lastX = 0;
    int frames = 0;
    // The count is tested first so that GetTouch(0) has a touch to read, and the limit of 30 stops
    // a drag that never ends. A drag of 0.1 s takes 6 frames, and about one more for the release.
    while (Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended && frames < 30) {
        frame();
        ++frames;
        EXPECT_GE(Input::GetTouch(0).position.x, lastX);
        lastX = Input::GetTouch(0).position.x;
    }
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(60, 0));
    EXPECT_NEAR(frames, 7, 1);
    EXPECT_FALSE(Pointer::busy());

    Pointer::pinch({500, 500}, 2.0f, 0.1f);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    const float d0 = glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    while (Pointer::busy()) frame();
    const float d1 = glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_NEAR(d1 / d0, 2.0f, 1e-3);
    EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f, glm::vec2(500, 500));
}

TEST_F(InputFixture, KeysAndFocusLossRelease) {
    Input::key(KeyCode::Escape, true);
    Input::mouseButton(0, true, {5, 5});
    Input::fingerDown(7, {1, 1});
    frame();
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::GetMouseButton(0));
    frame();
    // Back is reported only in the frame the key goes down, while GetKey stays true as long as it
    // is held.
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::releaseAll();
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A forced release ends a finger as Canceled, not Ended, so it can be told from a real lift.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}
