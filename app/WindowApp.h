#pragma once
#include "app/Options.h"

namespace vp {
// The game in a window; returns the process exit status.
int runWindowed(const Options& opt);
}
