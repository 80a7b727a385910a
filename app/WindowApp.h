#pragma once
// The game in a window: opens it, draws each frame through the GL renderer and presents it.
// The frame loop itself is GameLoop's; the window, its input and GL are the engine's.
#include "app/Options.h"

namespace vp {
// Returns the process exit status.
int runWindowed(const Options& opt);
}  // namespace vp
