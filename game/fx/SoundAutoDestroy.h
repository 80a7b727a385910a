#pragma once
// Hands a played sound instance back to its pool once it has stopped, or after `maxDelayTime`
// at the latest (long clips are cut), checking every 0.1 s.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

class SoundAutoDestroy : public eng::Component {
public:
    int ResGID = 0;
    bool PutInPools = true;
    float maxDelayTime = 3.0f;
    float checkInterval = 0.1f;
    eng::Ref<eng::AudioSource> source;
    double deleteTime = 0.0;

    void start() override;

private:
    eng::Seq check();
    void finish();
    bool pooled_ = false;
};
