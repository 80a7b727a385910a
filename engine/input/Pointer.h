#pragma once
// Synthetic fingers for scripts and the desktop stand-ins for multi-touch: taps, presses,
// drags and pinches played out frame by frame into Input, as a real hand would produce them.
// One gesture at a time, in the order asked; points are in drawable pixels.
// Owns the scripted fingers; it must feed Input like a device would and never call the UI
// directly.
#include <glm/glm.hpp>

namespace eng::Pointer {

// Finger ids of synthetic touches (clear of device fingers and the mouse finger 0).
constexpr int kScriptFinger = 1000;
constexpr int kSecondFinger = 1001;

void tap(glm::vec2 p);
void press(glm::vec2 p);
void release(glm::vec2 p);
// With `lift` false the finger stays down at `to` until lift().
void drag(glm::vec2 from, glm::vec2 to, float seconds, bool lift = true);
void lift();
// Two fingers around `centre`, their distance scaled by `scale` over `seconds`.
void pinch(glm::vec2 centre, float scale, float seconds = 0.25f);

// Two fingers side by side sliding together from `from` to `to` (a two-finger pan).
void pan(glm::vec2 from, glm::vec2 to, float seconds);

// Right-button drag on desktop: two fingers side by side that move together.
void panBegin(glm::vec2 p);
void panMove(glm::vec2 p);
void panEnd(glm::vec2 p);

bool busy();
void clear();
// Feeds this frame's synthetic events (Input::beginFrame calls it first).
void step(float dt);

}  // namespace eng::Pointer
