#pragma once
// Scales a screen's body to the display: tablets take the game's smaller tablet scale, and a
// phone narrower than the body's design width (9:19.5 and beyond) shrinks it to fit.
#include "engine/core/Object.h"

namespace ScreenFit {
// The scale a body `designWidth` canvas units wide gets on the current screen.
float scaleFor(float designWidth);
void fitBody(eng::Transform& body, float designWidth);
}  // namespace ScreenFit
