/*
 * Plays scripted gestures into Input as finger events, one queue entry at a time. The request
 * functions only append an entry, and step() works on the front one, so a gesture starts no
 * earlier than the step after its predecessor was popped. Taps, presses and releases finish in one
 * step; drags, pans and pinches spend one step putting fingers down, then move them by elapsed
 * time until they are done. panBegin(), panMove() and panEnd() bypass the queue and feed Input at
 * once, tied together by g_panning.
 */
#include "engine/input/Pointer.h"

#include <algorithm>
#include <deque>

#include "engine/input/Input.h"

namespace eng::Pointer {

namespace {
constexpr float kPinchHalfSpan = 120.0f;  // pixels from the centre to each finger at the start
// Added on one side and subtracted on the other, so the fingers sit 80 pixels apart and their
// midpoint is exactly the requested point.
constexpr glm::vec2 kPanOffset{40.0f, 0.0f};

struct Gesture {
    enum Kind { Tap, Press, Release, Drag, Pinch, Pan } kind;
    glm::vec2 a{0.0f}, b{0.0f};
    float scale = 1.0f;
    float seconds = 0.0f;
    // Seconds of movement played so far; the step that puts the fingers down does not add to it.
    float t = 0.0f;
    bool begun = false;
    bool lift = true;
};

std::deque<Gesture> g_queue;
bool g_panning = false;
glm::vec2 g_heldAt{0.0f};  // where a drag without lift left its finger

void add(Gesture g) {
    g_queue.push_back(g);
    // Input pulls synthetic events at frame start; make sure it is listening.
    Input::install();
}
}  // namespace

void tap(glm::vec2 p) { add({Gesture::Tap, p, p}); }
void press(glm::vec2 p) { add({Gesture::Press, p, p}); }
void release(glm::vec2 p) { add({Gesture::Release, p, p}); }
void drag(glm::vec2 from, glm::vec2 to, float seconds, bool lift) {
    // The floor of 1/60 second keeps the division by g.seconds in step() away from zero.
    Gesture g{Gesture::Drag, from, to, 1.0f, std::max(seconds, 1.0f / 60.0f)};
    g.lift = lift;
    add(g);
    // Stored when the drag is queued, not when it has played, so lift() may be called straight
    // after drag() and its release still waits its turn behind it.
    if (!lift) g_heldAt = to;
}
void lift() { release(g_heldAt); }
void pinch(glm::vec2 centre, float scale, float seconds) {
    // The scale floor keeps the fingers from meeting or crossing: at 0.01 each ends 1.2 pixels
    // from the centre.
    add({Gesture::Pinch, centre, centre, std::max(scale, 0.01f), std::max(seconds, 1.0f / 60.0f)});
}

void pan(glm::vec2 from, glm::vec2 to, float seconds) {
    add({Gesture::Pan, from, to, 1.0f, std::max(seconds, 1.0f / 60.0f)});
}

void panBegin(glm::vec2 p) {
    g_panning = true;
    Input::fingerDown(kScriptFinger, p - kPanOffset);
    Input::fingerDown(kSecondFinger, p + kPanOffset);
}
void panMove(glm::vec2 p) {
    if (!g_panning) return;
    Input::fingerMove(kScriptFinger, p - kPanOffset);
    Input::fingerMove(kSecondFinger, p + kPanOffset);
}
void panEnd(glm::vec2 p) {
    if (!g_panning) return;
    g_panning = false;
    Input::fingerUp(kScriptFinger, p - kPanOffset);
    Input::fingerUp(kSecondFinger, p + kPanOffset);
}

bool busy() { return !g_queue.empty(); }
void clear() {
    g_queue.clear();
    g_panning = false;
}

void step(float dt) {
    if (g_queue.empty()) return;
    // A reference into the queue, so each branch pops only after its last use of g.
    Gesture& g = g_queue.front();
    switch (g.kind) {
    case Gesture::Tap:
        // Down now, up on the next frame (Input keeps one phase change per frame).
        Input::fingerDown(kScriptFinger, g.a);
        Input::fingerUp(kScriptFinger, g.a);
        g_queue.pop_front();
        return;
    case Gesture::Press:
        Input::fingerDown(kScriptFinger, g.a);
        g_queue.pop_front();
        return;
    case Gesture::Release:
        Input::fingerUp(kScriptFinger, g.a);
        g_queue.pop_front();
        return;
    case Gesture::Drag:
        if (!g.begun) {
            g.begun = true;
            Input::fingerDown(kScriptFinger, g.a);
            return;
        }
        // Clamping makes the last move land exactly on the end point: with 0.25 seconds and a dt
        // of 0.1, t runs 0.1, 0.2, 0.25.
        g.t = std::min(g.seconds, g.t + dt);
        Input::fingerMove(kScriptFinger, glm::mix(g.a, g.b, g.t / g.seconds));
        if (g.t >= g.seconds) {
            if (g.lift) Input::fingerUp(kScriptFinger, g.b);
            g_queue.pop_front();
        }
        return;
    case Gesture::Pan:
        if (!g.begun) {
            g.begun = true;
            Input::fingerDown(kScriptFinger, g.a - kPanOffset);
            Input::fingerDown(kSecondFinger, g.a + kPanOffset);
            return;
        }
        g.t = std::min(g.seconds, g.t + dt);
        {
            const glm::vec2 p = glm::mix(g.a, g.b, g.t / g.seconds);
            Input::fingerMove(kScriptFinger, p - kPanOffset);
            Input::fingerMove(kSecondFinger, p + kPanOffset);
            if (g.t >= g.seconds) {
                Input::fingerUp(kScriptFinger, p - kPanOffset);
                Input::fingerUp(kSecondFinger, p + kPanOffset);
                g_queue.pop_front();
            }
        }
        return;
    case Gesture::Pinch: {
        const glm::vec2 off0(kPinchHalfSpan, 0.0f);
        if (!g.begun) {
            g.begun = true;
            Input::fingerDown(kScriptFinger, g.a - off0);
            Input::fingerDown(kSecondFinger, g.a + off0);
            return;
        }
        g.t = std::min(g.seconds, g.t + dt);
        // A scale of 2 takes each finger from 120 to 240 pixels out, doubling the gap from 240 to
        // 480.
        const glm::vec2 off = off0 * glm::mix(1.0f, g.scale, g.t / g.seconds);
        Input::fingerMove(kScriptFinger, g.a - off);
        Input::fingerMove(kSecondFinger, g.a + off);
        if (g.t >= g.seconds) {
            Input::fingerUp(kScriptFinger, g.a - off);
            Input::fingerUp(kSecondFinger, g.a + off);
            g_queue.pop_front();
        }
        return;
    }
    }
}

}  // namespace eng::Pointer
