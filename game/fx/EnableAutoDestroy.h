#pragma once
// Every time its object is shown: after `dealyTime`, switches itself off and hands the object
// back to its pool (or destroys it when not pooled).
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

class EnableAutoDestroy : public eng::Component {
public:
    int ResGID = 0;
    bool PutInPools = true;
    float dealyTime = 0.1f;

    void onEnable() override;

private:
    eng::Seq later();
};
