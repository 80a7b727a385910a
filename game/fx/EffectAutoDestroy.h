#pragma once
// Hands a spawned effect back to its pool (or destroys it) once its particles are over or its
// time is up, checking every 0.1 s.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/ParticleSystem.h"

class EffectAutoDestroy : public eng::Component {
public:
    int ResGID = 0;
    float maxDelayTime = 3.0f;
    float checkInterval = 0.1f;
    bool checkPar = true;
    bool PutInPools = false;

    void start() override;
    // Finishes at once.
    void DoItNow();

private:
    eng::Seq check();
    void finish();
    bool anyAlive();

    std::vector<eng::Ref<eng::ParticleSystem>> systems_;
    double deadline_ = 0.0;
    bool pooled_ = false;
    bool finished_ = false;
};
