#pragma once
// The drawable surface the game renders to, in pixels. The window backend updates it on resize;
// the headless runner keeps a fixed portrait size.
// Plain values; only the window backend and the headless runner set them.
namespace eng {

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpiScale = 1.0f;   // drawable pixels per window point
    static inline bool fullScreen = false;
    // A backend draws the scene every frame (a window), so cameras with a target texture fill it.
    static inline bool drawsFrames = false;
};

// 0 low, 1 high. The GL backend reads it every frame (MSAA, shadows).
struct QualitySettings {
    static inline int level = 0;
    static int GetQualityLevel() { return level; }
    static void SetQualityLevel(int l) { level = l <= 0 ? 0 : 1; }
};

}  // namespace eng
