/*
 * Adds the script commands that act on the screen as a whole: test scene, quality level, drag,
 * pinch and screenshot. Each handler starts its action and, where that takes several frames,
 * leaves a wait with ScriptRunner, so the next script line runs only after the action is over.
 * Gesture points are scaled from window to drawable pixels before they reach the pointer input.
 * Screenshots take one of two paths, depending on whether a window renderer is set.
 */
#include "app/ScreenScript.h"

#include <string>

#include "app/Screenshots.h"
#include "app/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/Pointer.h"
#include "engine/render/Screen.h"

namespace vp {

namespace {
// Script points are window pixels; input works in drawable pixels.
glm::vec2 toPixels(float x, float y) { return glm::vec2(x, y) * eng::Screen::dpiScale; }

// Both waits have to pass, and the runner checks the frame count before the condition. The pointer
// is therefore first asked at least one frame after the gesture was issued. The 60 seconds are
// real time; past them the script fails.
void waitForPointer() {
    ScriptRunner::waitUntil([] { return !eng::Pointer::busy(); }, 60.0, "pointer gesture");
    ScriptRunner::waitFrames(1);
}
}  // namespace

void registerScreenScriptCommands() {
    using A = ScriptArg;
    ScriptRunner::add({"load-render-test", {}, "load the renderer's test scene (a lit model on a ground)", [](ScriptArgs&, std::string&) {
                           eng::SceneManager::loadScene("rendertest");
                           ScriptRunner::waitFrames(2);
                           return true;
                       }});
    // tap, press and release (by part name or point) belong to the UI's script commands.
    ScriptRunner::add({"quality", {A::word({"0", "1"})}, "the quality level: 0 low, 1 high (anti-aliasing and shadows)",
                       [](ScriptArgs& a, std::string&) {
                           eng::QualitySettings::SetQualityLevel(a.word(0));
                           return true;
                       }});
    ScriptRunner::add({"drag", {A::number("X1"), A::number("Y1"), A::number("X2"), A::number("Y2"), A::seconds("SECONDS").orElse(0.3)},
                       "a one-finger drag between window points (a right-drag on desktop)", [](ScriptArgs& a, std::string&) {
                           eng::Pointer::drag(toPixels(a.number(0), a.number(1)), toPixels(a.number(2), a.number(3)),
                                              static_cast<float>(a.number(4)));
                           waitForPointer();
                           return true;
                       }});
    ScriptRunner::add({"pinch", {A::number("X"), A::number("Y"), A::number("SCALE")}, "a two-finger pinch by SCALE (> 0) about a window point (the wheel on desktop)",
                       [](ScriptArgs& a, std::string&) {
                           // A scale of zero or less is refused here with a usage message, before
                           // any gesture starts.
                           if (a.number(2) <= 0) return a.usage("SCALE " + a.text(2) + " is not above 0");
                           eng::Pointer::pinch(toPixels(a.number(0), a.number(1)), static_cast<float>(a.number(2)), 0.3f);
                           waitForPointer();
                           return true;
                       }});
    ScriptRunner::add({"screenshot", {A::file()}, "a PNG of the window (drawn off-screen in a headless run)", [](ScriptArgs& a, std::string& err) {
                           // Off-screen drawing finishes within this call, so it needs no wait and
                           // reports its error straight to the script.
                           if (!shots::inWindow()) return shots::drawOffscreen(a.text(0), err);
                           // In the window the next rendered frame is taken.
                           shots::request(a.text(0));
                           // A shot that could not be saved also ends the wait; its error is in
                           // the log and the script goes on.
                           ScriptRunner::waitUntil([] { return !shots::pending(); }, 30.0, "screenshot");
                           return true;
                       }});
}

}  // namespace vp
