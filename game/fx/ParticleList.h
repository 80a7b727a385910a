#pragma once
// Holds references to particle systems for whoever needs them together.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class ParticleList : public eng::Component {
public:
    std::vector<eng::Ref<eng::ParticleSystem>> ps;
};
