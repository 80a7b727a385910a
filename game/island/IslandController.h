#pragma once
// The island mode: entering and leaving, the 9 x 9 board with its land blocks and locks, loading
// and creating placed models, footprint validity and the placement search, the editing state
// machine, taps, drags and the island's buttons (IslandControllerEdit.cpp), and the income
// markers.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/island/GameState.h"
#include "game/shell/NetLiving.h"
#include "game/island/SquareIndex.h"

class NetLiving;
class Island;
class GroundNode;
class PlacingVoxelModel;
class CameraMovement;
class FingerGestureController;
class MVMainChunk;
class islandXML;

class IslandController : public eng::Component {
public:
    static inline IslandController* Instance = nullptr;

    eng::Ref<eng::GameObject> gameElement;
    eng::Ref<eng::GameObject> ground;  // the drag plane, "Ground" under gameElement
    eng::Ref<eng::Camera> islandCamera;
    eng::Ref<CameraMovement> cameraMove;
    eng::Ref<FingerGestureController> fingerGestureController;
    std::vector<std::shared_ptr<eng::Material>> groundNodeMaterialArray;
    std::shared_ptr<eng::Material> modelCorrectMaterial;

    std::vector<std::vector<eng::Ref<GroundNode>>> allGroundNodeArray;
    std::vector<std::vector<glm::vec3>> allGroundNodePositionArray;
    eng::Ref<Island> currentIsland;
    eng::Ref<eng::GameObject> tempIsland;
    eng::Ref<eng::GameObject> voxelModels, chessboard, lockboard;
    std::vector<eng::Ref<PlacingVoxelModel>> allPlacingVoxelModelList;
    std::map<int, eng::Ref<eng::GameObject>> lockObjDict;
    eng::Ref<PlacingVoxelModel> currentSelectedModel;
    GameState gameState() const { return gameState_; }
    void gameState(GameState s);
    float chessboardLocalXMin = 0.0f, chessboardLocalZMin = 0.0f;
    eng::Ref<NetLiving> hero;
    double inTime = 0.0;
    int buyNumber = -1;
    bool draging = false;
    // Set while the load sequence runs (scripts and tests wait for it to end).
    bool loading = false;

    void awake() override;
    void onDestroy() override;

    // ---- Entry and exit ----
    void InitIsLand(NetLiving* net);
    void OnReturn();
    void Destroy();

    // ---- Board geometry ----
    glm::vec3 GetLocalPositionToChessboard(const glm::vec3& world) const;
    glm::vec3 GetWorldPositionFromChessboard(const glm::vec3& local) const;
    SquareIndex GetChessboardSquareIndex(const glm::vec3& local) const;
    bool SquareIndexValidCheck(const SquareIndex& index) const;
    glm::vec3 GetPlacingVoxelModelPosition(const SquareIndex& start, int sizeX, int sizeZ, float height,
                                           int positionState) const;
    glm::vec3 GetModelBaseSquareLocalPosition(const glm::vec3& centre, int sizeX, int sizeZ) const;
    glm::vec2 GetAreaLimitCoordinate(int areaWidth, int areaHeight) const;
    void SetGroundPosition(float y);
    void ResetGroundPosition();
    int rows() const;
    int columns() const;
    float nodeSize() const;
    GroundNode* node(int row, int column) const;

    // ---- Placement and state ----
    bool FindValidGroundNodes(PlacingVoxelModel* model);
    bool ChessboardAreaValidJudgement(const SquareIndex& start, const glm::ivec2& areaSize) const;
    void CreatNewVoxelModel(int id);
    void OnPlacingVoxelModelSelected(PlacingVoxelModel* model);
    void SetNewCurrentSelectedModel(PlacingVoxelModel* model, std::function<void()> completeCallback = nullptr);
    void MainCameraFocusToVoxel(PlacingVoxelModel* model, std::function<void()> completeCallback = nullptr);
    void ModelCreatingOperationStart();
    void ModelEdittingOperationStart();
    void ModelFreeOperationStart();
    void ModelFreeOperationEnd();
    void ModelRotateOperationEnd();

    // ---- Gestures (from FingerGestureController) ----
    void RayCastDetectTapGestureTarget();
    void RayCastDetectSingleFingerPanGestureTarget();
    void OnPlacingVoxelModelStartDrag(const glm::vec3& hitPoint);
    void OnPlacingVoxelModelDragging();
    void OnPlacingVoxelModelEndDrag();
    // The pointer's ray from the island camera (the current touch, or the mouse).
    eng::Ray pointerRay() const;

    // ---- Buttons ----
    void OnPlaceButtonClick();
    void OnRotateButtonClick();
    void OnCancelButtonClick();
    void OnTranslateButtonClick();
    void OnDeleteButtonClick();
    void OnAddModelButtonClick();
    void OnAddDiamondButtonClick();
    void OnHelpClick();
    // The help opened by itself on the first visit outside the tutorial, once (kept in the
    // record's first-action list under this name).
    static constexpr const char* kIntroShown = NetLiving::kIslandIntroShown;
    void showIntroOnce();
    void OnCamClick();

    // ---- Land blocks ----
    void ShowBuy(const SquareIndex& index);
    void buyGround();
    static int blockOf(const SquareIndex& index) { return (index.row / 3) * 3 + index.column / 3; }

    // ---- Income ----
    void refreshTopGet();
    void ShowDiamond();
    void ClearDiamond();
    // The sum of the daily yields of every placed model.
    int placedDailyDiamond() const;

    // ---- Model holders ----
    // A holder for a parsed model, sized by the island's rule, under the models holder.
    PlacingVoxelModel* BuildModelHolder(MVMainChunk& chunk, const islandXML& entry, int idx,
                                        const std::string& modelName);
    // One voxel's edge in board units: the larger footprint side less 0.2 over the larger
    // horizontal extent.
    static float SizePerVox(const glm::ivec2& sizeXZ, int voxX, int voxZ);
    PlacingVoxelModel* findModel(int idx) const;

    // The placed models' records are restored into footprints that fit; the controller's
    // view of the island switched on or off (level camera and lights, fog).
    void SetLevelViewActive(bool on);

    // The shown island view: its root (the controller's object) and the camera position.
    void CreatChessboard();
    // Restores a saved footprint, finding another one when the record no longer fits the board.
    bool RestoreSavedFootprint(PlacingVoxelModel* model);

private:
    eng::Seq loadSequence();
    eng::Seq creationSequence(int id);
    // Restores a saved footprint, finding another one when the record no longer fits the board.
    void ResetViewport();
    void clearPlaced();

    GameState gameState_ = GameState::Free;
    std::vector<eng::Ref<eng::Component>> hiddenLevelParts_;
};
