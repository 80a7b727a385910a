#pragma once
// Counts frames over 0.5 s of real time and hands each measured rate to `onSample` (the
// player record's WriteFps); `show` puts a small counter in the corner of the window.
// Owns the counting; storing the samples is the caller's.
#include <functional>

#include "engine/core/Object.h"

namespace eng {

class FpsMeter : public Component {
public:
    static inline FpsMeter* active = nullptr;

    bool show = false;
    float interval = 0.5f;
    std::function<void(int fps)> onSample;
    int fps() const { return fps_; }

    void onEnable() override { active = this; }
    void onDisable() override {
        if (active == this) active = nullptr;
    }
    void update() override;

private:
    int frames_ = 0;
    double since_ = -1.0;
    int fps_ = 0;
};

}  // namespace eng
