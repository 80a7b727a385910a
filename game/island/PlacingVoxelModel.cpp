/*
 * Keeps one model on the island's board: the squares it covers, its dragging and turning, and its
 * saved place. A model floats (positionState 0) over highlighted squares or stands (positionState
 * 1) on squares it has claimed. PreOccupyArea() produces the first state, OccupyArea() the second,
 * and ReleaseArea() leads back. All three refill groundNodeList, which AllGroundNodeValidCheck()
 * reads to decide whether a drop is allowed, so the list must match the current footprint. Drags
 * run StartDrag(), IsDragging(), EndDrag(); turns run from StartRotate() through update() to
 * FollowTurn().
 */
#include "game/island/PlacingVoxelModel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/data/Calendar.h"
#include "game/data/Fun.h"
#include "game/guide/CGuideClip.h"
#include "game/island/GroundNode.h"
#include "game/island/IslandController.h"
#include "game/island/IslandUIController.h"
#include "game/screens/UIMain.h"
#include "game/shell/NetLiving.h"
#include "game/shell/GameLayers.h"

namespace {
// Material index for the squares under a floating model that may be dropped there.
constexpr int kPreOccupied = 2;
constexpr int kRefused = 6;  // a footprint the model may not be dropped on
int today() { return Calendar::Today(); }
}  // namespace

IslandController* PlacingVoxelModel::controller() const { return IslandController::Instance; }
// Null without a controller or without its hero; callers then skip the player's data and still
// handle the squares.
NetLiving* PlacingVoxelModel::player() const { return controller() ? controller()->hero.get() : nullptr; }

void PlacingVoxelModel::start() {
    rotateState = false;
    groundLayerMask = 1u << GameLayer::Ground;
    if (IslandController* c = controller()) limitCoordinate = c->GetAreaLimitCoordinate(sizeX, sizeZ);
}

void PlacingVoxelModel::InitState() {
    selectedState = false;
    positionState = 0;
    rotationState = 0;
    // Forgets the squares without touching them, so a model that still claims some has to release
    // them before this call.
    groundNodeList.clear();
}

// Sets the angle outright from rotationState, 0 to 3 quarter-turns, so no error from earlier turns
// is carried along.
void PlacingVoxelModel::setOrientation() {
    transform().setLocalEulerAngles(glm::vec3(0.0f, static_cast<float>(rotationState) * 90.0f, 0.0f));
}

// Expects start index, rotation, positionState and size to be filled in. The size must be that of
// the turned footprint, since setting the angle here does not swap sizeX and sizeZ.
void PlacingVoxelModel::InitStateFromSavedData() {
    setOrientation();
    groundNodeList.clear();
    if (positionState != 0)
        OccupyArea(currentStartIndex, true);
    else
        PreOccupyArea(currentStartIndex, true);
}

void PlacingVoxelModel::SetSize(int xSize, int zSize, float ySize) {
    sizeX = xSize;
    sizeZ = zSize;
    height = ySize;
    if (IslandController* c = controller()) limitCoordinate = c->GetAreaLimitCoordinate(sizeX, sizeZ);
}

// Rows run along sizeZ and columns along sizeX: size 2 by 3 from row 4, column 5 covers rows 4 to
// 6 and columns 5 to 6. Squares without a node are left out, so a short result means the footprint
// sticks out.
std::vector<GroundNode*> PlacingVoxelModel::footprint(const SquareIndex& s) const {
    std::vector<GroundNode*> out;
    IslandController* c = controller();
    if (!c) return out;
    for (int r = s.row; r < s.row + sizeZ; ++r)
        for (int col = s.column; col < s.column + sizeX; ++col)
            if (GroundNode* n = c->node(r, col)) out.push_back(n);
    return out;
}

void PlacingVoxelModel::RecoverAllGroundNodeState() {
    for (auto& ref : groundNodeList)
        if (GroundNode* n = ref.get(); n && (n->Available() || n->materialIndex == kRefused)) n->SetRestingMaterial();
    groundNodeList.clear();
}

// Resets the listed nodes whoever holds them, so the list may contain just this model's own
// squares. RecoverAllGroundNodeState() is the one for a floating model, which may hover over
// others.
void PlacingVoxelModel::ClearAllGroundNodeState() {
    for (auto& ref : groundNodeList)
        if (GroundNode* n = ref.get()) n->ResetNode();
    groundNodeList.clear();
}

// With positionEnable false only the highlight moves, as during a drag; currentStartIndex then
// still names the last settled place, which EndDrag() needs for going back.
void PlacingVoxelModel::PreOccupyArea(const SquareIndex& s, bool positionEnable) {
    RecoverAllGroundNodeState();
    for (GroundNode* n : footprint(s)) groundNodeList.emplace_back(n);
    // Over taken or locked land the whole footprint turns red, the nodes under the other model
    // too: a model covering a 1 x 1 square would otherwise show no sign at all.
    const bool refused = !AllGroundNodeValidCheck();
    for (auto& ref : groundNodeList)
        if (GroundNode* n = ref.get(); refused || n->Available()) n->SetMaterial(refused ? kRefused : kPreOccupied);
    if (positionEnable) {
        if (IslandController* c = controller())
            transform().localPosition = c->GetPlacingVoxelModelPosition(s, sizeX, sizeZ, height, positionState);
        currentStartIndex = s;
    }
}

// Claims the squares without checking them, so the caller must have found them free. isfirst true
// means a restore or a turn; false is a placement by the player, which updates the records and
// reports to the guide.
void PlacingVoxelModel::OccupyArea(const SquareIndex& s, bool isfirst) {
    RecoverAllGroundNodeState();
    positionState = 1;
    for (GroundNode* n : footprint(s)) {
        groundNodeList.emplace_back(n);
        n->isOccupied = true;
        n->belongedModel = this;
        n->SetRestingMaterial();
    }
    if (IslandController* c = controller())
        transform().localPosition = c->GetPlacingVoxelModelPosition(s, sizeX, sizeZ, height, 1);
    currentStartIndex = s;
    if (!isfirst) {
        if (NetLiving* hero = player()) {
            UserData& ud = hero->userData;
            // True on the model's first placement: it moves from the list of available models to
            // the placed ones and its list entry is hidden. Moving it later finds the record and
            // goes straight to WriteRecord().
            if (!ud.islandDict.contains(idx)) {
                IslandData d;
                d.idx = idx;
                ud.islandDict.add(idx, d);
                auto& list = hero->userCom.islandList;
                list.erase(std::remove(list.begin(), list.end(), idx), list.end());
                if (IslandUIController* ui = IslandUIController::Instance) ui->disableShowList(idx, false);
                if (list.empty() && UIMain::inst) UIMain::inst->IslandNewChange(false);
                if (ud.lastislandDay == 0) ud.lastislandDay = today();
                if (IslandController* c = controller()) c->refreshTopGet();
            }
            // After the block above, because WriteRecord() fills an existing record and does not
            // create one.
            WriteRecord();
        }
        CGuideClip::report(GuideEvent::ModelPlaced);
    }
    // Remembered with size and rotation, so OccupyLastOccupyArea() can undo a move that also
    // included turns.
    lastOccupyStartIndex = s;
    lastOccupyAreaX = sizeX;
    lastOccupyAreaZ = sizeZ;
    lastOccupyRotateState = rotationState;
}

void PlacingVoxelModel::WriteRecord() {
    NetLiving* hero = player();
    if (!hero) return;
    if (IslandData* d = hero->userData.islandDict.tryGet(idx)) {
        // pos_x holds the row and pos_y the column; whoever reads the record has to use the same
        // order.
        d->pos_x = currentStartIndex.row;
        d->pos_y = currentStartIndex.column;
        d->rot = rotationState;
    }
}

// Lifts the model: its claim is dropped and the same squares are listed again as a mere highlight.
// The player's record is not touched.
void PlacingVoxelModel::ReleaseArea(const SquareIndex& s) {
    ClearAllGroundNodeState();
    positionState = 0;
    for (GroundNode* n : footprint(s)) {
        groundNodeList.emplace_back(n);
        n->SetMaterial(kPreOccupied);
    }
    if (IslandController* c = controller())
        transform().localPosition = c->GetPlacingVoxelModelPosition(s, sizeX, sizeZ, height, 0);
    currentStartIndex = s;
}

void PlacingVoxelModel::ReleaseLastOccupyArea() {
    if (eff && eff->activeSelf()) eff->setActive(false);
    ReleaseArea(lastOccupyStartIndex);
}

// Puts the model back where it last stood. Size and rotation come first, because OccupyArea()
// works out squares and position from them.
void PlacingVoxelModel::OccupyLastOccupyArea() {
    sizeX = lastOccupyAreaX;
    sizeZ = lastOccupyAreaZ;
    rotationState = lastOccupyRotateState;
    if (IslandController* c = controller()) limitCoordinate = c->GetAreaLimitCoordinate(sizeX, sizeZ);
    if (NetLiving* hero = player())
        if (IslandData* d = hero->userData.islandDict.tryGet(idx)) d->rot = rotationState;
    setOrientation();
    OccupyArea(lastOccupyStartIndex, false);
    if (eff && !eff->activeSelf()) eff->setActive(true);
}

// Repaints the squares the model stands on and claims them again. A negative material gives each
// node its own resting look.
void PlacingVoxelModel::NodeMat(int material) {
    for (GroundNode* n : footprint(currentStartIndex)) {
        n->isOccupied = true;
        n->belongedModel = this;
        n->SetMaterial(material < 0 ? n->restingMaterial() : material);
    }
}

SquareIndex PlacingVoxelModel::TurnedStartIndex() const {
    IslandController* c = controller();
    if (!c) return currentStartIndex;
    const glm::vec3 centre = c->GetLocalPositionToChessboard(transform().position());
    // The sizes are passed swapped on purpose: this is the start square of the footprint after a
    // quarter-turn about the same centre.
    return c->GetChessboardSquareIndex(c->GetModelBaseSquareLocalPosition(centre, sizeZ, sizeX));
}

bool PlacingVoxelModel::RotateEnableStateCheck() const {
    // A square footprint covers the same squares after the turn.
    if (sizeX == sizeZ) return true;
    IslandController* c = controller();
    if (!c) return false;
    const SquareIndex t = TurnedStartIndex();
    // Rows now run along sizeX and columns along sizeZ, the reverse of footprint(). Squares held
    // by this model do not stand in the way.
    for (int r = t.row; r < t.row + sizeX; ++r)
        for (int col = t.column; col < t.column + sizeZ; ++col) {
            if (!c->SquareIndexValidCheck({r, col})) return false;
            GroundNode* n = c->node(r, col);
            if (n && n->isOccupied && n->belongedModel.get() != this) return false;
        }
    return true;
}

void PlacingVoxelModel::StartRotate(std::function<void()> completeCallBack) {
    rotateCompleteCallback = std::move(completeCallBack);
    angleCounter = 0.0f;
    rotateState = true;
}

void PlacingVoxelModel::update() {
    if (!rotateState) return;
    const float step = rotateSpeed * eng::Time::deltaTime;
    // Turns step by step while short of 90 degrees. With steps of 40 it goes to 40, then 80; the
    // third would pass 90, so the code below completes the turn.
    if (angleCounter + step < 90.0f) {
        realAngle = step;
        transform().rotate(glm::vec3(0.0f, realAngle, 0.0f));
        angleCounter += step;
        return;
    }
    realAngle = 90.0f - angleCounter;
    angleCounter = 0.0f;
    rotateState = false;
    rotationState = (rotationState + 1) % 4;
    // Exactly n quarter-turns, whatever the sum of the steps came to.
    setOrientation();
    FollowTurn();
    if (rotateCompleteCallback) {
        // Moved out and cleared before the call, so a callback that starts another turn does not
        // have its new callback wiped afterwards.
        auto cb = std::move(rotateCompleteCallback);
        rotateCompleteCallback = nullptr;
        cb();
    }
}

// After a turn the footprint is the turned one around the model's centre (the one the rotate
// check validated): the start index moves there, the claimed or highlighted nodes follow, the
// model snaps onto it, and a placed model's record takes the new start and rotation together.
// A model lifted for a move keeps its record at its last placement until it is placed again.
void PlacingVoxelModel::FollowTurn() {
    // Taken before the swap below, since TurnedStartIndex() exchanges the sizes itself.
    const SquareIndex t = TurnedStartIndex();
    std::swap(sizeX, sizeZ);
    IslandController* c = controller();
    if (c) limitCoordinate = c->GetAreaLimitCoordinate(sizeX, sizeZ);
    if (positionState == 1) {
        const bool selectedLook = selectedState;
        ClearAllGroundNodeState();
        OccupyArea(t, true);
        // OccupyArea() gave the squares their resting look, so a selected model needs its marking
        // painted again.
        if (selectedLook) NodeMat(3);
        WriteRecord();
        lastOccupyStartIndex = t;
    } else {
        PreOccupyArea(t, true);
    }
}

void PlacingVoxelModel::StartDrag(const glm::vec3& hitPoint) {
    // Keeps the grabbed point under the pointer; without it the model's origin would jump there on
    // the first step.
    dragOffset = hitPoint - transform().position();
    if (IslandController* c = controller()) c->SetGroundPosition(hitPoint.y);
    lastStartIndex = currentStartIndex;
    realtimeStartIndex = currentStartIndex;
    dragStepped = false;
}

void PlacingVoxelModel::IsDragging() {
    IslandController* c = controller();
    if (!c || !myCamera) return;
    const eng::Ray ray = c->pointerRay();
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray, hit, myCamera->farClipPlane, groundLayerMask)) return;
    realtimeModelPosition = hit.point - dragOffset;
    glm::vec3 local = c->GetLocalPositionToChessboard(realtimeModelPosition);
    // limitCoordinate is the lower bound on both axes (its y is for z) and its negative the upper
    // one, as the board is centred on the local origin. It must not be positive, or the clamp has
    // no valid range.
    local.x = std::clamp(local.x, limitCoordinate.x, -limitCoordinate.x);
    local.z = std::clamp(local.z, limitCoordinate.y, -limitCoordinate.y);
    local.y = transform().localPosition.y;
    realtimeModelLocalPosition = local;
    transform().localPosition = local;
    leftDownSquarePosition = c->GetModelBaseSquareLocalPosition(local, sizeX, sizeZ);
    realtimeStartIndex = c->GetChessboardSquareIndex(leftDownSquarePosition);
    dragStepped = true;
    // The model follows the pointer smoothly, but the squares are repainted only when it reaches
    // another start square.
    if (!(realtimeStartIndex == lastStartIndex)) {
        PreOccupyArea(realtimeStartIndex, false);
        lastStartIndex = realtimeStartIndex;
    }
}

bool PlacingVoxelModel::EndDrag() {
    // A drag without a step stays where it floats (realtimeStartIndex was set at its start).
    const bool dropped = AllGroundNodeValidCheck();
    PreOccupyArea(dropped ? realtimeStartIndex : currentStartIndex, true);
    if (IslandController* c = controller()) c->ResetGroundPosition();
    return dropped;
}

bool PlacingVoxelModel::AllGroundNodeValidCheck() const {
    // Catches footprints that stick out: a 2 by 2 model with two squares off the board lists 2
    // nodes instead of 4.
    if (static_cast<int>(groundNodeList.size()) != sizeX * sizeZ) return false;
    for (auto& ref : groundNodeList) {
        GroundNode* n = ref.get();
        if (!n || !n->Available()) return false;
    }
    return true;
}
