#pragma once
// Scales a screen's body to the display: a phone narrower than the body's design width (9:19.5
// and beyond) shrinks it to fit, and a tablet grows it into its wider screen, as far as the
// screen's height lets it, so pop-ups and cards are not phone-width strips on a 3:4 display.
#include "engine/core/Object.h"

namespace ScreenFit {
// The scale a body `designWidth` x `designHeight` canvas units gets on the current screen (a
// height of 0: only the width counts), at most `most`.
float scaleFor(float designWidth, float designHeight = 0.0f, float most = 1.25f);
void fitBody(eng::Transform& body, float designWidth, float designHeight = 0.0f, float most = 1.25f);
// The prefab component { "ScreenFit": { "width": W, "height": H, "max": M } }: fits its object
// whenever it is shown.
void RegisterPrefab();
}  // namespace ScreenFit
