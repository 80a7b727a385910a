#pragma once
// Holds a frame rate exactly: every frame ends on a deadline one period after the previous one,
// so a sleep that wakes late is made up by the next, and the waits are not rounded to whole
// milliseconds (a 16 ms wait for 60 fps runs at 62).
// Owns the waiting only; what runs in a frame is the caller's.
#include <chrono>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Waits until the current frame's deadline at `fps` frames a second; returns at once for
    // fps <= 0. A frame later than a whole period starts the schedule again from now, so a
    // stall is not followed by a burst of frames.
    void wait(int fps);

    // Frames waited for since the schedule last started, and when it started.
    long long frames() const { return frames_; }
    Clock::time_point started() const { return start_; }

private:
    Clock::time_point next_{};
    Clock::time_point start_{};
    int fps_ = 0;
    long long frames_ = 0;
};

}  // namespace eng
