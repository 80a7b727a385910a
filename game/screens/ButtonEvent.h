#pragma once
// Repeats a store row's + or - step while the button is held: the first step on the first
// frame after the press, then one every 0.1 s.
#include "engine/core/Object.h"

class OneStoreItem;

class ButtonEvent : public eng::Component {
public:
    static constexpr double kRepeat = 0.1;

    eng::Ref<OneStoreItem> onestore;
    int m_nType = -1;  // 1 for +, 0 for -
    double fwait = 0.0;
    bool IsStart = false;

    // The press (true) and release (false) of the button.
    void LongPress(bool held);
    void update() override;
    // Stops the repeat without a release (the row refused a step).
    void stop() { IsStart = false; }

private:
    void step();
    int stepsThisPress_ = 0;
};
