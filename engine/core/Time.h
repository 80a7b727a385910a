#pragma once
// The game clock. `now` is scaled game time; a time scale of 0 pauses it. The window backend
// feeds real frame times, the headless backend a fixed step.
// Owns the clock's numbers; it must not decide how frames are paced (platform/FrameLoop does).
namespace eng {

struct Time {
    static inline double now = 0.0;           // scaled game time, seconds
    static inline float deltaTime = 0.0f;     // scaled frame time
    static inline float unscaledDeltaTime = 0.0f;
    static inline double realtimeSinceStartup = 0.0;
    static inline float timeScale = 1.0f;
    static inline int targetFrameRate = 60;
    static inline long long frameCount = 0;

    // Advances the clock by one frame of `realDt` seconds.
    static void advance(float realDt) {
        unscaledDeltaTime = realDt;
        deltaTime = realDt * timeScale;
        now += deltaTime;
        realtimeSinceStartup += realDt;
        ++frameCount;
    }
    static void reset() {
        now = 0.0;
        deltaTime = unscaledDeltaTime = 0.0f;
        realtimeSinceStartup = 0.0;
        timeScale = 1.0f;
        targetFrameRate = 60;
        frameCount = 0;
    }
};

}  // namespace eng
