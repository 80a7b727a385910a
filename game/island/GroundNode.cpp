/*
 * Holds a board square's occupancy and look, drawing its materials from the island controller's
 * shared array.
 */
#include "game/island/GroundNode.h"

#include "game/island/IslandController.h"

void GroundNode::awake() { findRenderer(); }

void GroundNode::findRenderer() {
    if (selfRenderer) return;
    eng::GameObject* go = gameObject();
    // The visible square is the template's first child, not the node itself.
    if (go && !go->children().empty()) selfRenderer = go->children().front()->getComponent<eng::MeshRenderer>();
}

void GroundNode::SetMaterial(int index) {
    materialIndex = index;
    findRenderer();
    IslandController* c = IslandController::Instance;
    // The index is remembered even when the material cannot be applied.
    if (!selfRenderer || !c || index < 0 || index >= static_cast<int>(c->groundNodeMaterialArray.size())) return;
    selfRenderer->material = c->groundNodeMaterialArray[static_cast<size_t>(index)];
}

void GroundNode::ResetNode() {
    isOccupied = false;
    belongedModel.reset();
    SetRestingMaterial();
}
