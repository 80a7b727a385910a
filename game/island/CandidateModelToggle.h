#pragma once
// One entry of the candidate model list.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class CandidateModelToggle : public eng::Component {
public:
    int idx = 0;
    bool gray = false;  // shown but not selectable
    int toggleIndex = 0;
    eng::Ref<eng::ui::RawImage> modelScreenShot;
};
