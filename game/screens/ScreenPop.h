#pragma once
// Every screen and pop-up opens by scaling its body from nothing to full size in 0.2 s with the
// "uiopen" sound, and closes with "uiclose". Screens call these instead of tweening themselves.
#include "engine/core/Object.h"

namespace ScreenPop {

constexpr float duration = 0.2f;

// Shows `screen` and pops `body` (the screen itself when null) in from scale 0.
void open(eng::GameObject* screen, eng::GameObject* body = nullptr, bool sound = true);

// Plays "uiclose" and hides `screen`; `body` is left at full scale for the next opening.
void close(eng::GameObject* screen, eng::GameObject* body = nullptr, bool sound = true);

// The named UI sound through the player's sound table (silent before the player exists).
void playUiSound(const char* name);

}  // namespace ScreenPop
