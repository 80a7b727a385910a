/*
 * Turns input events that arrive at any time into one stable state per frame. The feeding calls
 * only append to a queue; beginFrame clears the one-frame flags, then replays the queue into
 * touches, buttons and keys, and the query functions read the result. The replay stops early when
 * a finger or mouse button would change twice in one frame, and what is left waits, in order, for
 * the next. Feeding an event also installs the frame hook that runs beginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"

namespace eng {

namespace {
struct Event {
    enum Kind { Down, Move, Up, Cancel, MouseBtn, MouseMove, Wheel, Key } kind;
    int id = 0;        // finger, button or key
    bool down = false;
    glm::vec2 pos{0.0f}, rel{0.0f};
};

struct State {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    std::array<bool, 3> buttons{}, buttonsDown{}, buttonsUp{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{}, keysDown{}, keysUp{};
    glm::vec2 mouse{0.0f}, mouseDelta{0.0f}, scroll{0.0f};
    bool installed = false;
};

State& st() {
    static State s;
    return s;
}

void push(Event e) {
    Input::install();
    st().queue.push_back(e);
}

// Finds the live touch of a finger. A finished touch stays listed until the next frame, so one id
// can appear twice; skipping it sends moves and lifts to the new touch. The pointer holds only
// until the touch list grows or shrinks.
Touch* findTouch(int id) {
    for (Touch& t : st().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

size_t keyIndex(KeyCode k) { return std::min(static_cast<size_t>(k), static_cast<size_t>(KeyCode::Count) - 1); }
}  // namespace

void Input::beginFrame() {
    // Scripted fingers feed the queue first, so their events join this same frame's replay.
    Pointer::step(Time::unscaledDeltaTime);
    State& s = st();
    // Last frame's ended touches go; the rest rest until they move.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.mouseDelta = s.scroll = glm::vec2(0.0f);

    std::vector<int> changed;  // fingers that began or ended this frame
    auto touchedThisFrame = [&](int id) { return std::find(changed.begin(), changed.end(), id) != changed.end(); };
    while (!s.queue.empty()) {
        const Event e = s.queue.front();
        // A second press or lift of a finger must wait, or it would overwrite the first before the
        // game could read it. With Down and Up of finger 3 queued together, Down is applied, Up
        // stops the loop and shows on the next frame. Events behind it wait too, which keeps their
        // order.
        if ((e.kind == Event::Down || e.kind == Event::Up || e.kind == Event::Cancel) && touchedThisFrame(e.id)) break;
        // Likewise one press or release per button and frame. Keys have no such stop: one pressed
        // and released between two frames sets both keysDown and keysUp and ends up not held.
        if (e.kind == Event::MouseBtn && e.id >= 0 && e.id < 3 && (s.buttonsDown[e.id] || s.buttonsUp[e.id])) break;
        s.queue.pop_front();
        switch (e.kind) {
        case Event::Down: {
            // A press of a finger that is still down closes the old touch as cancelled. The old
            // one stays ahead of the new one in the list, so readers going in order see the cancel
            // first.
            if (Touch* old = findTouch(e.id)) old->phase = TouchPhase::Canceled;
            Touch t;
            t.fingerId = e.id;
            t.position = t.startPosition = e.pos;
            t.phase = TouchPhase::Began;
            s.touches.push_back(t);
            changed.push_back(e.id);
            break;
        }
        case Event::Move:
            if (Touch* t = findTouch(e.id)) {
                // Several moves in one frame add up: x going from 10 to 14 to 20 gives a delta of
                // 10.
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                // A touch that began this frame keeps Began, so an early move does not hide the
                // press.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            break;
        case Event::Up:
        case Event::Cancel:
            if (Touch* t = findTouch(e.id)) {
                t->deltaPosition += e.pos - t->position;
                if (e.kind == Event::Up) t->position = e.pos;
                t->phase = e.kind == Event::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                changed.push_back(e.id);
            }
            break;
        case Event::MouseBtn:
            if (e.id >= 0 && e.id < 3) {
                // Only a real change sets a flag; a repeated press of a held button is no new
                // press.
                if (e.down != s.buttons[e.id]) (e.down ? s.buttonsDown : s.buttonsUp)[e.id] = true;
                s.buttons[e.id] = e.down;
            }
            s.mouse = e.pos;
            break;
        case Event::MouseMove:
            s.mouse = e.pos;
            s.mouseDelta += e.rel;
            break;
        case Event::Wheel: s.scroll += e.pos; break;
        case Event::Key: {
            const size_t k = keyIndex(static_cast<KeyCode>(e.id));
            if (e.down && !s.keys[k]) s.keysDown[k] = true;
            if (!e.down && s.keys[k]) s.keysUp[k] = true;
            s.keys[k] = e.down;
            break;
        }
        }
    }
}

void Input::install() {
    if (st().installed) return;
    st().installed = true;
    Engine::addFrameStartHook([] { Input::beginFrame(); });
}

void Input::reset() {
    State& s = st();
    // The frame hook stays registered, so the flag must survive. Otherwise the next install would
    // add a second hook and beginFrame would run twice a frame.
    const bool inst = s.installed;
    s = State{};
    s.installed = inst;
}

int Input::touchCount() { return static_cast<int>(st().touches.size()); }
Touch Input::GetTouch(int i) {
    const auto& t = st().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
const std::vector<Touch>& Input::touches() { return st().touches; }

// Fingers count as the left button, as on a phone.
bool Input::GetMouseButton(int b) {
    if (b < 0 || b > 2) return false;
    if (st().buttons[b]) return true;
    if (b == 0)
        for (const Touch& t : st().touches)
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
    return false;
}

bool Input::GetMouseButtonDown(int b) {
    if (b < 0 || b > 2) return false;
    if (st().buttonsDown[b]) return true;
    if (b == 0)
        for (const Touch& t : st().touches)
            if (t.phase == TouchPhase::Began) return true;
    return false;
}

bool Input::GetMouseButtonUp(int b) {
    if (b < 0 || b > 2) return false;
    if (st().buttonsUp[b]) return true;
    // Lifting one of several fingers is no release; that is reported only once neither a finger
    // nor the left button is held.
    if (b == 0 && !GetMouseButton(0))
        for (const Touch& t : st().touches)
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
    return false;
}

glm::vec2 Input::mousePosition() {
    // The first touch stands in for the mouse unless the left button is held.
    if (!st().buttons[0] && !st().touches.empty()) return st().touches.front().position;
    return st().mouse;
}
glm::vec2 Input::mouseDelta() { return st().mouseDelta; }
glm::vec2 Input::mouseScrollDelta() { return st().scroll; }

bool Input::GetKey(KeyCode k) { return st().keys[keyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) { return st().keysDown[keyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return st().keysUp[keyIndex(k)]; }

void Input::fingerDown(int id, glm::vec2 p) { push({Event::Down, id, true, p}); }
void Input::fingerMove(int id, glm::vec2 p) { push({Event::Move, id, true, p}); }
void Input::fingerUp(int id, glm::vec2 p) { push({Event::Up, id, false, p}); }
void Input::fingerCancel(int id) { push({Event::Cancel, id, false, {}}); }
void Input::mouseButton(int b, bool down, glm::vec2 p) { push({Event::MouseBtn, b, down, p}); }
void Input::mouseMove(glm::vec2 p, glm::vec2 rel) { push({Event::MouseMove, 0, false, p, rel}); }
void Input::wheel(glm::vec2 d) { push({Event::Wheel, 0, false, d}); }
void Input::key(KeyCode k, bool down) { push({Event::Key, static_cast<int>(k), down, {}}); }

// Queues lifts instead of clearing the state, so the game sees proper cancels and releases when
// the queue is next replayed.
void Input::releaseAll() {
    State& s = st();
    for (const Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) push({Event::Cancel, t.fingerId, false, {}});
    for (int b = 0; b < 3; ++b)
        if (s.buttons[b]) push({Event::MouseBtn, b, false, s.mouse});
    for (size_t k = 0; k < s.keys.size(); ++k)
        if (s.keys[k]) push({Event::Key, static_cast<int>(k), false, {}});
}

}  // namespace eng
