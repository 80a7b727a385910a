#pragma once
// A voxel model standing on the island board: the nodes it claims, resting on them or floating
// above them while it is placed or moved, its quarter-turns, the drag that moves it node by node,
// and its saved record (IslandData).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/island/SquareIndex.h"

class GroundNode;
class IslandController;
class NetLiving;

class PlacingVoxelModel : public eng::Component {
public:
    int idx = 0;
    std::string modelName;
    bool selectedState = false;
    int positionState = 0;  // 0 floating over its footprint, 1 resting on it
    int rotationState = 0;  // quarter-turns 0..3
    int sizeX = 1, sizeZ = 1;
    float height = 1.0f;
    SquareIndex currentStartIndex;
    std::vector<eng::Ref<GroundNode>> groundNodeList;
    SquareIndex lastOccupyStartIndex;
    int lastOccupyAreaX = 1, lastOccupyAreaZ = 1, lastOccupyRotateState = 0;
    eng::Ref<eng::Camera> myCamera;
    eng::Ref<eng::Animator> ani;
    eng::Ref<eng::GameObject> eff;
    eng::Ref<eng::GameObject> diamond;
    bool rotateState = false;
    float rotateSpeed = 540.0f;
    float angleCounter = 0.0f, realAngle = 0.0f;
    std::function<void()> rotateCompleteCallback;
    unsigned groundLayerMask = 0;
    glm::vec3 dragOffset{0.0f};
    glm::vec3 realtimeModelPosition{0.0f}, realtimeModelLocalPosition{0.0f};
    SquareIndex realtimeStartIndex;
    SquareIndex lastStartIndex;
    glm::vec3 leftDownSquarePosition{0.0f};
    glm::vec2 limitCoordinate{0.0f};

    void start() override;
    void update() override;

    void InitState();
    void InitStateFromSavedData();
    void SetSize(int xSize, int zSize, float ySize);

    void PreOccupyArea(const SquareIndex& s, bool positionEnable);
    void OccupyArea(const SquareIndex& s, bool isfirst);
    void OccupyCurrentArea(bool isfirst) { OccupyArea(currentStartIndex, isfirst); }
    void OccupyLastOccupyArea();
    void ReleaseArea(const SquareIndex& s);
    void ReleaseLastOccupyArea();
    void RecoverAllGroundNodeState();
    void ClearAllGroundNodeState();
    // Selection look in Free: -1 gives every footprint node its resting material.
    void NodeMat(int material);

    bool RotateEnableStateCheck() const;
    void StartRotate(std::function<void()> completeCallBack);
    // The footprint start that the turned footprint takes around the model's centre.
    SquareIndex TurnedStartIndex() const;

    void StartDrag(const glm::vec3& hitPoint);
    void IsDragging();
    // False when the drop was refused (taken or locked land) and the model went back.
    bool EndDrag();
    bool AllGroundNodeValidCheck() const;
    bool dragStepped = false;  // a drag step has run since StartDrag

    // The footprint nodes of a start index, row by row, columns ascending (inside the board).
    std::vector<GroundNode*> footprint(const SquareIndex& s) const;
    void setOrientation();

private:
    IslandController* controller() const;
    NetLiving* player() const;
    // Applies a finished quarter-turn to the footprint (see the rule in the .cpp).
    void FollowTurn();
    // Writes the record's footprint (a placed model only).
    void WriteRecord();
};
