#pragma once
// The soft contact shadow under the level's model: a disc on the platform top as wide as the
// model's footprint, darkening as the model is built, gone with the model.
#include "engine/core/Object.h"

class MVVoxModel;

class ModelShadow : public eng::Component {
public:
    eng::Ref<MVVoxModel> model;
    float maxAlpha = 1.0f;  // the disc's own alpha at full strength (vertex colours carry the shade)

    void lateUpdate() override;

private:
    float shown_ = -1.0f;
};
