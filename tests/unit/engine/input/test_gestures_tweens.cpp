/*
 * Steps gesture recognisers, tweens and the routing of touches by hand, so that each result
 * depends on chosen times and positions rather than on a real clock. The gesture tests feed
 * touches in, run a frame and then compare the recogniser's state or the states its handler
 * recorded. The tween tests pass time steps straight to Tweens::update, and the last test sends
 * fingers through Input and a scene holding a button. The gesture system, the tweens and the
 * current scene are shared static state, so tests clear what they used before their local objects
 * go away.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Gesture.h"
#include "engine/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace eng;
using namespace eng::input;
using eng::tween::Ease;
namespace Tweens = eng::tween::Tweens;

namespace {

// Keeps the state seen at each handler call, in order, so a test can check states that came and
// went inside one frame. The handler captures this, so the Recorder must stay in place and alive
// while the recogniser can still call it.
struct Recorder {
    std::vector<GestureState> states;
    void attach(GestureRecognizer& r) {
        r.handler = [this](GestureRecognizer& g) { states.push_back(g.state()); };
    }
};

// Recognisers with 100 pixels to the centimetre, stepped frame by frame.
struct GestureTest : ::testing::Test {
    void SetUp() override {
        GestureSystem::clear();
        GestureSystem::setPixelsPerCm(100.0f);
        Time::reset();
    }
    // The scale is static, so it is set again here for tests that run without this fixture.
    void TearDown() override {
        GestureSystem::clear();
        GestureSystem::setPixelsPerCm(63.0f);
    }
    void frame(float dt = 1.0f / 60.0f) {
        // The clock moves before the update, so recognisers that measure time see the new frame's
        // time.
        Time::advance(dt);
        GestureSystem::update();
    }
    template <class T>
    std::shared_ptr<T> make() {
        auto r = std::make_shared<T>();
        GestureSystem::add(r);
        return r;
    }
};

using S = GestureState;

}  // namespace

TEST_F(GestureTest, TapEndsOnAQuickStillReleaseAndFailsOtherwise) {
    auto tap = make<TapRecognizer>();
    Recorder rec;
    rec.attach(*tap);
    // down and up between two updates still counts
    GestureSystem::touchDown(0, {100, 100});
    GestureSystem::touchUp(0, {102, 101});
    frame();
    // One update has to report both states, in this order, though the finger was already up when
    // it ran.
    EXPECT_EQ(rec.states, (std::vector<S>{S::Possible, S::Ended}));

    // At 100 pixels to the centimetre the moves are 0.05 cm and 1 cm. At 60 frames a second, 3
    // frames hold the finger for 0.05 s and 60 frames for a full second.
    struct Case {
        const char* what;
        glm::vec2 upAt;
        int framesHeld;
        bool ends;
    } cases[] = {{"still and quick", {105, 100}, 3, true},
                 {"moved too far", {200, 100}, 3, false},
                 {"held too long", {100, 100}, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec.states.clear();
        frame();
        GestureSystem::touchDown(1, {100, 100});
        for (int i = 0; i < c.framesHeld; ++i) frame();
        GestureSystem::touchMove(1, c.upAt);
        GestureSystem::touchUp(1, c.upAt);
        frame();
        frame();
        ASSERT_FALSE(rec.states.empty());
        EXPECT_EQ(rec.states.front(), S::Possible);
        // Compares two booleans, so the failing cases must end in something other than Ended, not
        // merely lack a tap.
        EXPECT_EQ(rec.states.back() == S::Ended, c.ends);
    }
}

TEST_F(GestureTest, PanHonoursTouchCountsAndTheMovementThreshold) {
    auto one = make<PanRecognizer>();
    one->threshold = 0.5f;  // 50 px
    auto two = make<PanRecognizer>();
    two->minTouches = 2;
    two->maxTouches = 10;
    // A threshold of 0.01 cm is 1 pixel, so the touch count is what holds this pan back while one
    // finger is down.
    two->threshold = 0.01f;
    Recorder r1, r2;
    r1.attach(*one);
    r2.attach(*two);

    GestureSystem::touchDown(0, {100, 100});
    frame();
    GestureSystem::touchMove(0, {130, 100});  // under the threshold
    frame();
    EXPECT_EQ(one->state(), S::Possible);
    // 60 pixels from the touch-down point, past the 50 needed.
    GestureSystem::touchMove(0, {160, 100});
    frame();
    EXPECT_EQ(one->state(), S::Began);
    GestureSystem::touchMove(0, {170, 90});
    frame();
    EXPECT_EQ(one->state(), S::Executing);
    // The move since the previous frame, (170 - 160, 90 - 100), not since the finger went down.
    EXPECT_EQ(one->deltaMove(), glm::vec2(10, -10));
    // a second finger ends the one-finger pan; the two-finger pan may then begin
    GestureSystem::touchDown(1, {300, 100});
    frame();
    EXPECT_EQ(r1.states.back(), S::Ended);
    // The midpoint of the two fingers goes from (235, 95) to (235, 120), far more than the 1 pixel
    // needed.
    GestureSystem::touchMove(0, {170, 120});
    GestureSystem::touchMove(1, {300, 120});
    frame();
    EXPECT_EQ(two->state(), S::Began);
    GestureSystem::touchMove(0, {170, 130});
    GestureSystem::touchMove(1, {300, 130});
    frame();
    EXPECT_EQ(two->deltaMove(), glm::vec2(0, 10));
    GestureSystem::touchUp(0, {170, 130});
    GestureSystem::touchUp(1, {300, 130});
    frame();
    EXPECT_EQ(r2.states.back(), S::Ended);
    // the one-finger pan did not restart on the leftover finger
    EXPECT_EQ(std::count(r1.states.begin(), r1.states.end(), S::Began), 1);
}

TEST_F(GestureTest, PinchReportsTheRatioSinceTheLastUpdateAndRunsWithAllowedPartners) {
    auto pinch = make<PinchRecognizer>();
    auto pan2 = make<PanRecognizer>();
    pan2->minTouches = 2;
    pan2->maxTouches = 2;
    pan2->threshold = 0.01f;
    GestureSystem::touchDown(0, {400, 500});
    GestureSystem::touchDown(1, {600, 500});  // 200 apart
    frame();
    GestureSystem::touchMove(0, {396, 500});
    GestureSystem::touchMove(1, {604, 500});  // 208: 4 % is under the 5 % threshold
    frame();
    EXPECT_EQ(pinch->state(), S::Possible);
    EXPECT_EQ(pan2->state(), S::Possible);  // the centre has not moved
    // 220 / 200 is 1.10, past the 5 % threshold.
    GestureSystem::touchMove(0, {390, 500});
    GestureSystem::touchMove(1, {610, 500});  // 220
    frame();
    EXPECT_EQ(pinch->state(), S::Began);
    // The ratio is taken against the last update, 330 / 220 = 1.5; against the starting distance
    // it would be 1.65. The centre moves 20 pixels, which is over the pan's threshold, so only the
    // running pinch keeps the pan waiting.
    GestureSystem::touchMove(0, {335, 520});
    GestureSystem::touchMove(1, {665, 520});  // 330 = 1.5 x, and the centre moved
    frame();
    EXPECT_EQ(pinch->state(), S::Executing);
    EXPECT_NEAR(pinch->deltaScale(), 1.5f, 1e-4);
    // without permission the pan may not begin while the pinch runs
    EXPECT_EQ(pan2->state(), S::Possible);
    pan2->allowSimultaneous(pinch.get());
    // Both fingers move by the same 20 pixels, so the distance stays 330 and the ratio falls back
    // to 1 while the pan gets its movement.
    GestureSystem::touchMove(0, {335, 540});
    GestureSystem::touchMove(1, {665, 540});
    frame();
    EXPECT_TRUE(pan2->isActive());
    EXPECT_TRUE(pinch->isActive());
    EXPECT_NEAR(pinch->deltaScale(), 1.0f, 1e-4);
    // Lifting one finger is enough to end the pinch, as it needs two.
    GestureSystem::touchUp(1, {665, 540});
    frame();
    EXPECT_EQ(pinch->state(), S::Ended);
}

TEST_F(GestureTest, OwnedRecognisersGoAwayWithTheirOwner) {
    Scene s("g");
    Scene::setCurrent(&s);
    GameObject* owner = GameObject::create("owner");
    auto tap = std::make_shared<TapRecognizer>();
    int calls = 0;
    tap->handler = [&](GestureRecognizer&) { ++calls; };
    GestureSystem::add(tap, owner);
    // The owner goes before the touch arrives. The test still holds tap, so zero calls show that
    // the system no longer feeds the recogniser, not that it was freed.
    GameObject::destroyImmediate(owner);
    GestureSystem::touchDown(0, {1, 1});
    frame();
    EXPECT_EQ(calls, 0);
    Scene::setCurrent(nullptr);
}

TEST(TweenTest, OutSineCurve) {
    const float pi = 3.14159265f;
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) EXPECT_NEAR(tween::evaluate(Ease::OutSine, t), std::sin(t * pi / 2), 1e-6);
    EXPECT_NEAR(tween::evaluate(Ease::OutSine, 0.5f), 0.7071f, 1e-4);  // fast start, slow end
    // Time past the end is held at 1; the bare sine would have come back down to 0 at t = 2.
    EXPECT_EQ(tween::evaluate(Ease::OutSine, 2.0f), 1.0f);
}

TEST(TweenTest, TweensReachTheirTargetsAndCompleteOnce) {
    Scene s("t");
    Scene::setCurrent(&s);
    GameObject* go = GameObject::create("panel");
    auto* rt = go->addComponent<ui::RectTransform>();
    // Starting from zero with a target of one makes the scale equal to the eased fraction.
    go->transform.localScale = glm::vec3(0.0f);
    int done = 0;
    float v = 0;
    // No ease is set here, and the 0.7071 checked below relies on out-sine being the default.
    Tweens::scale(go, glm::vec3(1.0f), 0.2f)->onComplete([&] { ++done; });
    Tweens::anchorPos(rt, {100, -50}, 0.5f)->setEase(Ease::Linear);
    Tweens::rotate(go, {0, 90, 0}, 0.5f);
    // Half a second of delay and one second of running: it ends 1.5 s after the start.
    Tweens::value(0, 10, 1.0f, [&](float x) { v = x; }).get()->setDelay(0.5f);
    Tweens::update(0.1f, 0.1f);
    // half way in time is sin(45 degrees) of the way with out-sine
    EXPECT_NEAR(go->transform.localScale.x, 0.7071f, 1e-3);
    // The total is now 0.25 s. The 0.2 s scale has passed its end and must stop at exactly 1,
    // while the linear move is half way, at x = 50.
    Tweens::update(0.15f, 0.15f);
    EXPECT_FLOAT_EQ(go->transform.localScale.x, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(rt->anchoredPosition().x, 50.0f, 1e-3);
    EXPECT_EQ(v, 0.0f);  // still in its delay
    // Two more seconds outlast the longest tween, and done must stay at 1 through all of these
    // updates.
    for (int i = 0; i < 20; ++i) Tweens::update(0.1f, 0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(rt->anchoredPosition().y, -50.0f, 1e-4);
    EXPECT_NEAR(go->transform.eulerAngles().y, 90.0f, 1e-3);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(Tweens::activeCount(), 0);

    // a paused clock holds game-time tweens; a destroyed target ends its tween quietly
    float x0 = go->transform.localPosition.x;
    auto t = Tweens::localMove(go, glm::vec3(500, 0, 0), 1.0f);
    bool called = false;
    t->onComplete([&] { called = true; });
    // The first argument is the game-time step, zero here; the second is real time, which must not
    // move this tween.
    Tweens::update(0.0f, 0.5f);
    EXPECT_EQ(go->transform.localPosition.x, x0);
    GameObject::destroyImmediate(go);
    // A full second would have finished the move, so a completion call would show up here. Both go
    // and rt are dangling by now and must not be used.
    Tweens::update(1.0f, 1.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t->isActive());
    Tweens::killAll();
    Scene::setCurrent(nullptr);
}

// Touches from Input reach the UI first; one that lands on a button is not also a gesture.
TEST(TouchRouterTest, TouchesOnTheUiAreLeftOutOfGestures) {
    Scene s("route");
    Scene::setCurrent(&s);
    Input::reset();
    ui::Layout::build(nullptr, 1080, 1920);
    GameObject* root = ui::Prefab::build(ui::Json::parse(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
        { "name": "btn", "size": [200, 200], "components": { "Image": {}, "Button": {} } } ] })"));
    int clicks = 0;
    ui::findPart(root, "btn")->getComponent<ui::Button>()->addListener([&] { ++clicks; });
    GestureSystem::clear();
    auto tap = std::make_shared<TapRecognizer>();
    int taps = 0;
    // The handler also runs for other states such as Possible, so only Ended counts as a tap.
    tap->handler = [&](GestureRecognizer& g) { taps += g.state() == GestureState::Ended; };
    GestureSystem::add(tap);
    // GestureSystem::update is not called here, so gestures have to be driven from within these
    // calls, after the UI has had its look at the touches.
    auto frame = [&] {
        Time::advance(1.0f / 60.0f);
        Input::beginFrame();
        s.update();
    };
    Input::fingerDown(3, {540, 960});  // on the button
    frame();
    Input::fingerUp(3, {540, 960});
    frame();
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 0);
    // The 200-pixel button lies around the centre, (540, 960), so this corner is well clear of it.
    Input::fingerDown(4, {100, 100});  // on nothing
    frame();
    Input::fingerUp(4, {100, 100});
    frame();
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 1);
    // The tap's handler refers to the local taps, so it is dropped before the test returns.
    GestureSystem::clear();
    Input::reset();
    Scene::setCurrent(nullptr);
}
