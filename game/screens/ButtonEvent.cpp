#include "game/screens/ButtonEvent.h"

#include "engine/core/Time.h"
#include "game/screens/OneStoreItem.h"

void ButtonEvent::LongPress(bool held) {
    if (held) {
        IsStart = true;
        stepsThisPress_ = 0;
        fwait = eng::Time::now - kRepeat;  // due at once: the first step comes next frame
        return;
    }
    // A tap shorter than a frame still counts once.
    if (IsStart && stepsThisPress_ == 0) step();
    IsStart = false;
}

void ButtonEvent::update() {
    if (!IsStart) return;
    if (eng::Time::now - fwait < kRepeat - 1e-6) return;  // frame times do not add up exactly
    fwait = eng::Time::now;
    step();
}

void ButtonEvent::step() {
    ++stepsThisPress_;
    OneStoreItem* row = onestore.get();
    if (!row) return;
    if (m_nType == 0) row->OnSubItem();
    else if (m_nType == 1) row->OnAddItem();
}
