#pragma once
// One square of the island board.
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class PlacingVoxelModel;

class GroundNode : public eng::Component {
public:
    int rowIndex = 0;
    int columnIndex = 0;
    bool isOccupied = false;
    bool isBuy = false;
    eng::Ref<PlacingVoxelModel> belongedModel;
    eng::Ref<eng::MeshRenderer> selfRenderer;
    // Index into the controller's node materials last given (-1 before the first).
    int materialIndex = -1;

    void awake() override;

    // 0 or 4 (owned or not) plus the checkerboard parity.
    int restingMaterial() const { return (isBuy ? 0 : 4) + (rowIndex + columnIndex) % 2; }
    void SetMaterial(int index);
    void SetRestingMaterial() { SetMaterial(restingMaterial()); }
    // Free, no model, resting look.
    void ResetNode();
    // Free and owned: a model may stand here.
    bool Available() const { return !isOccupied && isBuy; }

private:
    void findRenderer();
};
