#pragma once
// The player's accessibility settings, kept in the preferences (not the save: they belong to the
// device and its player) and applied at once. The defaults are the game's usual look.
#include <functional>

namespace Accessibility {

// Texts drawn about a quarter larger wherever their box holds them.
bool largeText();
void setLargeText(bool on);
// No camera shake or screen flashes; screens open and close with a short, small scale.
bool reduceMotion();
void setReduceMotion(bool on);

// Walls drawn with a dark outline and battlements on top, so they differ
// from the model by shape and outline, not only by colour.
bool wallPatterns();
void setWallPatterns(bool on);
// The level scene redraws its walls when the setting changes (one listener: the scene's).
void onWallPatternsChanged(std::function<void()> f);

// Puts the saved settings into effect (start-up).
void apply();

}  // namespace Accessibility
