#include "engine/render/FpsMeter.h"

#include <cmath>

#include "engine/core/Time.h"

namespace eng {

void FpsMeter::update() {
    // Real time: the meter keeps measuring while the game is paused.
    const double now = Time::realtimeSinceStartup;
    if (since_ < 0.0) since_ = now;
    ++frames_;
    const double span = now - since_;
    if (span < interval) return;
    fps_ = static_cast<int>(std::lround(frames_ / span));
    frames_ = 0;
    since_ = now;
    if (onSample) onSample(fps_);
}

}  // namespace eng
