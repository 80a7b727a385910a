#pragma once
// The frame loop seam. The desktop runs its own loop holding the target frame rate; the
// browser calls back once per animation frame and never lets a loop block, so `run` returns at
// once there. Either way whatever the frame needs must live on the heap, not on the caller's
// stack. Owns frame timing only; what a frame does is the caller's.
#include <functional>

namespace eng {

class FrameLoop {
public:
    // Calls `frame` with the real time since the previous frame (at most kMaxStep) until it
    // returns false, then `done` once. The rate is Time::targetFrameRate (0: as fast as the
    // display allows), or kIdleRate while `idle` is set. With a `fixedStep` every frame is
    // given that step instead and the next one starts at once (the browser still waits for
    // the page's next animation frame).
    static void run(std::function<bool(float dt)> frame, std::function<void()> done);
    // True when `run` returns only after the loop ended (the desktop).
    static bool blocks();

    // Seconds of game time per frame, independent of real time (headless and test runs, which
    // stay deterministic and run faster than real time); 0: real time.
    static inline float fixedStep = 0.0f;
    // Minimised or hidden: the game steps slowly and draws nothing.
    static inline bool idle = false;
    static constexpr int kIdleRate = 10;
    // A long stall (a debugger, a dragged window, a background tab) must not fling the game
    // forward.
    static constexpr float kMaxStep = 0.1f;
};

}  // namespace eng
