// The island's editing: selection, taps, model drags, the buttons and land purchase.
// It must not build the board or load models (IslandController.cpp does).
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/island/CameraMovement.h"
#include "game/island/FingerGestureController.h"
#include "game/island/GroundNode.h"
#include "game/island/IslandController.h"
#include "game/island/IslandUIController.h"
#include "game/island/PlacingVoxelModel.h"
#include "game/island/UIIslandBuy.h"
#include "game/island/UIIslandGet.h"
#include "game/island/UIIslandHelp.h"
#include "game/screens/UIMain.h"
#include "game/shell/NetLiving.h"
#include "game/shell/GameLayers.h"

namespace {
// The index handed to NodeMat when a model becomes selected in the Free state; deselecting passes
// -1 instead.
constexpr int kSelectedMaterial = 3;
IslandUIController* islandUi() { return IslandUIController::Instance; }
// Accepts null and a model without an animator, so callers need no check of their own.
void setScale(PlacingVoxelModel* m) {
    if (m && m->ani) m->ani->SetInteger("scale", 1);
}
}  // namespace

// Without a gesture controller the ray goes through screen point (0, 0), and without a camera a
// default ray comes back, so callers that need a real hit check islandCamera themselves.
eng::Ray IslandController::pointerRay() const {
    glm::vec2 p(0.0f);
    if (FingerGestureController* g = fingerGestureController.get()) p = g->pointerPosition;
    return islandCamera ? islandCamera->ScreenPointToRay(p) : eng::Ray{};
}

// ---- Selection ----

void IslandController::OnPlacingVoxelModelSelected(PlacingVoxelModel* model) {
    // In Free, a tap can select, refocus or switch models. While a model is being created or
    // edited, a tap on a different model is ignored, so the floating one cannot lose its selection
    // before it is placed, cancelled or deleted.
    if (!model) return;
    PlacingVoxelModel* current = currentSelectedModel.get();
    if (gameState_ == GameState::Free) {
        if (!current) {
            // The panel opens from the callback, once the camera move has completed. The callback
            // reads currentSelectedModel at that moment rather than capturing the model, so a
            // selection cleared in the meantime is seen as null.
            SetNewCurrentSelectedModel(model, [this] { ModelFreeOperationStart(); });
            model->NodeMat(kSelectedMaterial);
            setScale(model);
            if (chessboard) chessboard->setActive(true);
        } else if (current == model) {
            MainCameraFocusToVoxel(model);
            setScale(model);
        } else {
            // The old model's flag and node material are cleared here because
            // SetNewCurrentSelectedModel only overwrites the reference and never touches the
            // previous model.
            current->selectedState = false;
            current->NodeMat(-1);
            setScale(model);
            SetNewCurrentSelectedModel(model);
            model->NodeMat(kSelectedMaterial);
        }
        return;
    }
    if (!current) {
        // The state picks the panel to open after the camera move: creating leads to operation
        // panel 0, editing to panel 1.
        if (gameState_ == GameState::ModelCreating)
            SetNewCurrentSelectedModel(model, [this] { ModelCreatingOperationStart(); });
        else
            SetNewCurrentSelectedModel(model, [this] { ModelEdittingOperationStart(); });
    } else if (current == model) {
        MainCameraFocusToVoxel(model);
    }
}

// The model must not be null: it is dereferenced at once. The selection is stored before the
// camera starts moving, so the completion callback finds the new model even when it runs
// immediately.
void IslandController::SetNewCurrentSelectedModel(PlacingVoxelModel* model, std::function<void()> completeCallback) {
    model->selectedState = true;
    currentSelectedModel = model;
    if (IslandUIController* ui = islandUi()) {
        // Panel states 1 and 3 both move to 2, each after its own panel is put away. Any other
        // state is left as it is, so selecting a second model does not repeat the switch.
        if (ui->currentPanelState == 1) {
            ui->SetBottomResidentOperationPanelActiveState(false);
            ui->SwitchPanelState(1, 2);
        } else if (ui->currentPanelState == 3) {
            ui->ModelSelectingPanelExit();
            ui->SwitchPanelState(3, 2);
        }
    }
    MainCameraFocusToVoxel(model, std::move(completeCallback));
}

void IslandController::MainCameraFocusToVoxel(PlacingVoxelModel* model, std::function<void()> completeCallback) {
    FingerGestureController* g = fingerGestureController.get();
    if (!g || !model) {
        // With nothing to move, the callback still runs, synchronously, so the operation panel
        // that depends on it opens anyway.
        if (completeCallback) completeCallback();
        return;
    }
    g->MainCameraViewportReset(model->transform().position(), true, std::move(completeCallback));
}

// Shared by the three start methods, whose index tells the panel which operation is in progress: 0
// creating, 1 editing, 2 free. A null model is allowed and leaves rotation disabled.
static void showOperation(int index, PlacingVoxelModel* m) {
    IslandUIController* ui = islandUi();
    if (!ui) return;
    ui->ShowModelOperationPanel(index);
    ui->UpdateRotateOperationEnableState(m && m->RotateEnableStateCheck());
}

void IslandController::ModelCreatingOperationStart() { showOperation(0, currentSelectedModel.get()); }
void IslandController::ModelEdittingOperationStart() { showOperation(1, currentSelectedModel.get()); }
void IslandController::ModelFreeOperationStart() { showOperation(2, currentSelectedModel.get()); }

void IslandController::ModelFreeOperationEnd() {
    // Outside Free the selected model is being created or edited, so a tap or pan elsewhere must
    // not drop it. Callers can therefore call this without checking the state.
    if (gameState_ != GameState::Free) return;
    if (PlacingVoxelModel* m = currentSelectedModel.get()) {
        m->selectedState = false;
        m->NodeMat(-1);
        currentSelectedModel.reset();
        if (chessboard) chessboard->setActive(false);
    }
    if (IslandUIController* ui = islandUi()) ui->HideModelOperationPanel(true);
}

// Runs as the callback of StartRotate. The whole panel is enabled first and the rotate button is
// judged afterwards, so it can still end up disabled for the model's new orientation.
void IslandController::ModelRotateOperationEnd() {
    IslandUIController* ui = islandUi();
    if (!ui) return;
    ui->UpdateModelOperationPanelInteractableState(true);
    PlacingVoxelModel* m = currentSelectedModel.get();
    ui->UpdateRotateOperationEnableState(m && m->RotateEnableStateCheck());
}

// ---- Gestures ----

void IslandController::RayCastDetectTapGestureTarget() {
    if (!islandCamera) return;
    const eng::Ray ray = pointerRay();
    const float far = islandCamera->farClipPlane;
    eng::RaycastHit hit;
    // Models are tested before the ground, so a tap on a model selects it even when the square
    // beneath it is still for sale.
    if (eng::Physics::Raycast(ray, hit, far, 1u << GameLayer::Model)) {
        if (eng::GameObject* go = hit.gameObject())
            if (auto* m = go->getComponent<PlacingVoxelModel>()) {
                OnPlacingVoxelModelSelected(m);
                return;
            }
    }
    // The tap missed every model: in Free this deselects, and in the other states it does nothing.
    // The land check below runs in either case.
    ModelFreeOperationEnd();
    if (!eng::Physics::Raycast(ray, hit, far, 1u << GameLayer::Ground)) return;
    const SquareIndex index = GetChessboardSquareIndex(GetLocalPositionToChessboard(hit.point));
    // The ground plane can be hit outside the 9 x 9 board, so the index is checked before it is
    // used to look up a node.
    if (index.row < 0 || index.row > 8 || index.column < 0 || index.column > 8) return;
    if (GroundNode* n = node(index.row, index.column); n && !n->isBuy) ShowBuy(index);
}

void IslandController::RayCastDetectSingleFingerPanGestureTarget() {
    FingerGestureController* g = fingerGestureController.get();
    PlacingVoxelModel* m = currentSelectedModel.get();
    eng::RaycastHit hit;
    // True only if the model hit by the ray is the selected one; another model in front of it
    // makes this false. The hit is filled in whenever this is true, which is why its point may be
    // used for StartDrag below.
    const bool onModel = m && islandCamera &&
                         eng::Physics::Raycast(pointerRay(), hit, islandCamera->farClipPlane, 1u << GameLayer::Model) &&
                         hit.gameObject() == m->gameObject();
    if (gameState_ == GameState::Free) {
        if (!onModel) {
            ModelFreeOperationEnd();
            if (g) g->modelDraggingState = false;
            return;
        }
        // The help promises that a drag moves a model: one that starts on the selected model
        // lifts it as Move does and carries it, instead of turning the island under it.
        OnTranslateButtonClick();
    }
    // In creating or editing, a pan that starts off the model clears the dragging flag but keeps
    // the selection and the state.
    if (g) g->modelDraggingState = onModel;
    if (onModel) OnPlacingVoxelModelStartDrag(hit.point);
}

void IslandController::OnPlacingVoxelModelStartDrag(const glm::vec3& hitPoint) {
    draging = true;
    if (PlacingVoxelModel* m = currentSelectedModel.get()) m->StartDrag(hitPoint);
}

void IslandController::OnPlacingVoxelModelDragging() {
    if (PlacingVoxelModel* m = currentSelectedModel.get()) m->IsDragging();
}

// The dragging flag is cleared before the model is looked up, so it does not stay set when the
// selection has gone. The rotate button is judged again because the model may now stand on other
// squares.
void IslandController::OnPlacingVoxelModelEndDrag() {
    draging = false;
    PlacingVoxelModel* m = currentSelectedModel.get();
    if (!m) return;
    if (!m->EndDrag()) Fun::Msg(Language::GetLang(1525));
    if (IslandUIController* ui = islandUi()) ui->UpdateRotateOperationEnableState(m->RotateEnableStateCheck());
}

// ---- Buttons ----

void IslandController::ResetViewport() {
    if (FingerGestureController* g = fingerGestureController.get())
        g->MainCameraViewportReset(transform().position(), false, nullptr);
}

void IslandController::OnPlaceButtonClick() {
    if (gameState_ != GameState::ModelCreating && gameState_ != GameState::ModelEditting) return;
    PlacingVoxelModel* m = currentSelectedModel.get();
    if (!m) return;
    // The board may have changed under a floating model: it is placed only on free, owned land.
    if (!ChessboardAreaValidJudgement(m->currentStartIndex, {m->sizeX, m->sizeZ})) {
        // Returning here keeps the state and the selection, so the player can move the model and
        // try again.
        eng::Log::warning("[Island] model " + std::to_string(m->idx) + " cannot be placed on taken land");
        Fun::Msg(Language::GetLang(1516));
        return;
    }
    m->OccupyCurrentArea(false);
    // Income waiting for it shows as its marker, as on a model loaded with the island.
    const bool waits = hero && hero->userData.lastislandDiamond > 0 &&
                       std::find(hero->userData.islandDiamondObjIdx.begin(), hero->userData.islandDiamondObjIdx.end(), m->idx) !=
                           hero->userData.islandDiamondObjIdx.end();
    // Exactly one of the two is active: the income marker when the model's idx is listed and the
    // uncollected amount is above zero, otherwise the effect.
    if (m->diamond) m->diamond->setActive(waits);
    if (m->eff) m->eff->setActive(!waits);
    m->selectedState = false;
    currentSelectedModel.reset();
    if (IslandUIController* ui = islandUi()) ui->HideModelOperationPanel(true);
    gameState(GameState::Free);
    ResetViewport();
}

void IslandController::OnRotateButtonClick() {
    PlacingVoxelModel* m = currentSelectedModel.get();
    // A rotation already running blocks a second one. The panel is disabled before StartRotate and
    // comes back in ModelRotateOperationEnd, so that callback has to run for the buttons to work
    // again.
    if (!m || m->rotateState) return;
    if (IslandUIController* ui = islandUi()) ui->UpdateModelOperationPanelInteractableState(false);
    m->StartRotate([this] { ModelRotateOperationEnd(); });
}

void IslandController::OnCancelButtonClick() {
    PlacingVoxelModel* m = currentSelectedModel.get();
    // Cancelling an edit puts the model back on the area it held before it was lifted. Cancelling
    // a creation removes the model altogether, as it has no earlier place.
    if (gameState_ == GameState::ModelEditting && m) {
        m->selectedState = false;
        m->OccupyLastOccupyArea();
        gameState(GameState::Free);
        currentSelectedModel.reset();
        if (IslandUIController* ui = islandUi()) ui->HideModelOperationPanel(true);
    } else if (gameState_ == GameState::ModelCreating && m) {
        // The nodes are cleared and the list entry removed while the model still exists;
        // destroying it first would leave the list holding a destroyed model.
        m->ClearAllGroundNodeState();
        m->selectedState = false;
        allPlacingVoxelModelList.erase(
            std::remove(allPlacingVoxelModelList.begin(), allPlacingVoxelModelList.end(), eng::Ref<PlacingVoxelModel>(m)),
            allPlacingVoxelModelList.end());
        eng::GameObject::destroy(m->gameObject());
        currentSelectedModel.reset();
        if (IslandUIController* ui = islandUi()) ui->HideModelOperationPanel(true);
        gameState(GameState::Free);
    }
    // Reached in every state, so with nothing to cancel the button still recentres the camera.
    ResetViewport();
}

void IslandController::OnTranslateButtonClick() {
    PlacingVoxelModel* m = currentSelectedModel.get();
    if (!m) return;
    // Gives up the squares the model stood on; OccupyLastOccupyArea takes them again if the edit
    // is cancelled. Also called when a drag starts on the selected model in Free.
    m->ReleaseLastOccupyArea();
    gameState(GameState::ModelEditting);
    ModelEdittingOperationStart();
}

void IslandController::OnDeleteButtonClick() {
    // A model still being created is refused here; OnCancelButtonClick discards that one.
    if (gameState_ != GameState::ModelEditting && gameState_ != GameState::Free) return;
    PlacingVoxelModel* m = currentSelectedModel.get();
    if (!m || !hero) return;
    UserData& ud = hero->userData;
    // The model leaves the placed records and its idx goes back to the owned list, at most once,
    // so deleting returns it to the player instead of losing it.
    ud.islandDict.erase(m->idx);
    auto& list = hero->userCom.islandList;
    if (std::find(list.begin(), list.end(), m->idx) == list.end()) list.push_back(m->idx);
    if (!list.empty() && UIMain::inst) UIMain::inst->IslandNewChange(true);
    // With the last placed model gone, the stored income day is reset to 0.
    if (ud.islandDict.empty()) ud.lastislandDay = 0;
    refreshTopGet();
    if (IslandUIController* ui = islandUi()) ui->disableShowList(m->idx, true);
    m->ClearAllGroundNodeState();
    m->selectedState = false;
    allPlacingVoxelModelList.erase(
        std::remove(allPlacingVoxelModelList.begin(), allPlacingVoxelModelList.end(), eng::Ref<PlacingVoxelModel>(m)),
        allPlacingVoxelModelList.end());
    eng::GameObject::destroy(m->gameObject());
    currentSelectedModel.reset();
    if (IslandUIController* ui = islandUi()) ui->HideModelOperationPanel(true);
    gameState(GameState::Free);
    ResetViewport();
}

void IslandController::OnAddModelButtonClick() {
    // Needs the Free state, no selection and a finished load. Gestures are switched off before the
    // selecting panel appears and are still off when this returns.
    if (gameState_ != GameState::Free || currentSelectedModel || loading) return;
    if (FingerGestureController* g = fingerGestureController.get()) g->SetGestureEnableState(false);
    if (IslandUIController* ui = islandUi()) {
        ui->SwitchPanelState(1, 3);
        ui->SetBottomResidentOperationPanelActiveState(false);
        ui->ModelSelectingPanelAppear();
    }
}

void IslandController::OnAddDiamondButtonClick() {
    // With nothing earned there is nothing to collect: a short line says how diamonds come
    // instead of a pop-up with no amount.
    if (hero && hero->userData.lastislandDiamond <= 0) {
        // An empty island gets one message; an island with models gets another that includes the
        // time until the next income.
        if (hero->userData.islandDict.empty()) Fun::Msg(Language::GetLang(1524));
        else if (IslandUIController* ui = islandUi()) Fun::Msg(Language::GetLang(1523, {ui->GetNextTime()}));
        return;
    }
    if (UIIslandGet* p = UIMain::inst ? UIMain::inst->uiIslandGet.get() : nullptr) p->InitIslandGet(hero.get());
}

void IslandController::OnHelpClick() {
    if (UIIslandHelp* p = UIMain::inst ? UIMain::inst->uiIslandHelp.get() : nullptr) p->InitIslandHelp(hero.get());
}

void IslandController::OnCamClick() { ResetViewport(); }

// ---- Land blocks ----

void IslandController::ShowBuy(const SquareIndex& index) {
    if (UIIslandBuy* p = UIMain::inst ? UIMain::inst->uiIslandBuy.get() : nullptr) p->InitIslandBuy(hero.get());
    // Remembers the block for buyGround. Row 4, column 7 gives (4 / 3) * 3 + 7 / 3 = 5.
    buyNumber = blockOf(index);
}

void IslandController::buyGround() {
    if (buyNumber == -1 || !hero) return;
    const int b = buyNumber;
    // The pending block is consumed at once, so a repeated call does nothing until ShowBuy sets
    // another.
    buyNumber = -1;
    auto& owned = hero->userData.islandBuy;
    // A shorter record is extended with zeros, meaning not owned; entries already there keep their
    // values.
    if (static_cast<int>(owned.size()) < 9) owned.resize(9, 0);
    owned[static_cast<size_t>(b)] = 1;
    // The inverse of blockOf: block 5 covers rows 3 to 5 and columns 6 to 8.
    for (int r = (b / 3) * 3; r < (b / 3) * 3 + 3; ++r)
        for (int c = (b % 3) * 3; c < (b % 3) * 3 + 3; ++c)
            if (GroundNode* n = node(r, c)) {
                // Ownership is set on all nine squares, occupied or not, since a tap offers the
                // land for sale while this is false.
                n->isBuy = true;
                // A turned model may stand on land it did not own: it keeps its claim.
                if (!n->isOccupied) n->ResetNode();
                else if (n->materialIndex >= 4) n->SetRestingMaterial();
            }
    // A block without a lock object is simply skipped. The entry is erased even if its object has
    // already gone.
    auto it = lockObjDict.find(b);
    if (it != lockObjDict.end()) {
        if (it->second) eng::GameObject::destroy(it->second.get());
        lockObjDict.erase(it);
    }
}
