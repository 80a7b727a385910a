#include "engine/platform/FramePacer.h"

#include <thread>

namespace eng {

void FramePacer::wait(int fps) {
    if (fps <= 0) {
        fps_ = 0;
        return;
    }
    const Clock::duration period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = Clock::now();
    if (fps != fps_ || now - next_ > period) {
        fps_ = fps;
        next_ = start_ = now;
        frames_ = 0;
    }
    next_ += period;
    ++frames_;
    // Sleep through most of the wait; the system may wake us a little late, so the last
    // fraction of a millisecond is waited out by yielding.
    constexpr auto margin = std::chrono::microseconds(300);
    if (next_ - Clock::now() > margin) std::this_thread::sleep_until(next_ - margin);
    while (Clock::now() < next_) std::this_thread::yield();
}

}  // namespace eng
