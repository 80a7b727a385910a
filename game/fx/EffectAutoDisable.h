#pragma once
// Hides its object once its particles are over or its time is up, every time it is shown.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/ParticleSystem.h"

class EffectAutoDisable : public eng::Component {
public:
    float maxDelayTime = 10.0f;
    float checkInterval = 0.1f;
    bool checkPar = true;

    void onEnable() override;

private:
    eng::Seq check();

    std::vector<eng::Ref<eng::ParticleSystem>> systems_;
    bool collected_ = false;
    double deadline_ = 0.0;
};
