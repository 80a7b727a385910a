#pragma once
#include "engine/core/Scene.h"

namespace vp {
// Registers "logo" and "main" with the scene manager.
void registerScenes();
void buildLogoScene(eng::Scene& s);
void buildMainScene(eng::Scene& s);
}  // namespace vp
