/*
 * Gives the game's layer numbers their names in the engine's layer mask table, through one call to
 * nameLayers.
 */
#include "game/shell/GameLayers.h"

#include "engine/physics/Physics.h"

namespace GameLayer {

void nameLayers() {
    eng::LayerMask::SetLayerName(NPC, "NPC");
    eng::LayerMask::SetLayerName(BonusPoint, "BonusPoint");
    eng::LayerMask::SetLayerName(Model, "Model");
    eng::LayerMask::SetLayerName(Ground, "Ground");
}

}  // namespace GameLayer
