#pragma once
// Every screen and pop-up opens by scaling its body from nothing to full size in 0.2 s with the
// "uiopen" sound, and closes with "uiclose". Every screen pops through these, never tweening or
// scaling itself; one that must know when a pop is over passes `done`.
#include <functional>

#include "engine/core/Object.h"

namespace ScreenPop {

constexpr float duration = 0.2f;

// Shows `screen` and pops `body` (the screen itself when null) in from scale 0; `done` runs once
// it is at full size (not when a closing cancels the pop).
void open(eng::GameObject* screen, eng::GameObject* body = nullptr, bool sound = true,
          std::function<void()> done = {});

// Plays "uiclose" and hides `screen`; `body` is left at full scale for the next opening.
void close(eng::GameObject* screen, eng::GameObject* body = nullptr, bool sound = true);

// Plays "uiclose", shrinks `body` to nothing in 0.2 s, then hides `screen` (body back at full
// scale) and calls `hidden`. An opening in the meantime cancels it.
void popOut(eng::GameObject* screen, eng::GameObject* body = nullptr, std::function<void()> hidden = {});

}  // namespace ScreenPop
