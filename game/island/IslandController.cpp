// The island mode's board, models, placement and income (see IslandController.h); editing is in
// IslandControllerEdit.cpp. The island's screen is IslandUIController's.
#include "game/island/IslandController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Paths.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/data/Counter.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/fx/TemplateList.h"
#include "game/guide/CGuideClip.h"
#include "game/island/CameraMovement.h"
#include "game/island/FingerGestureController.h"
#include "game/screens/AddItemEffectCon.h"
#include "game/screens/IslandDoor.h"
#include "game/island/GroundNode.h"
#include "game/island/Island.h"
#include "game/island/IslandScene.h"
#include "game/island/IslandUIController.h"
#include "game/island/PlacingVoxelModel.h"
#include "game/island/RealtimeRotate.h"
#include "game/island/UIIslandHelp.h"
#include "game/island/UIIslandTopIcon.h"
#include "game/level/MVImporter.h"
#include "game/screens/UIMain.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/shell/GameLayers.h"

namespace {
// Returns null when the template is missing or cannot be instantiated, so callers test the result
// and carry on without the object. localPos is in the parent's space and is set after the
// attachment.
eng::GameObject* spawn(const std::string& id, eng::Transform* parent, const glm::vec3& localPos) {
    TemplateList* tl = TemplateList::inst;
    auto tpl = tl ? tl->get(id) : nullptr;
    if (!tpl) {
        eng::Log::error("[Island] no template " + id);
        return nullptr;
    }
    eng::GameObject* go = tpl->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!go) return nullptr;
    go->transform.setParent(parent, false);
    go->transform.localPosition = localPos;
    return go;
}

eng::GameObject* holder(const char* name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::create(name, parent);
    go->transform.localPosition = glm::vec3(0.0f);
    return go;
}

// The vox file URL of a table model (a path on Android, file:// elsewhere: the data URL's rule).
std::string voxUrl(const std::string& model) { return eng::Paths::dataUrl() + "/vox/" + model + ".vox"; }
}  // namespace

void IslandController::awake() {
    // The screens open and close the island through the root's controller, as it is when they ask.
    IslandDoor::ready = [] { return gameRoot::inst && gameRoot::inst->islandController; };
    IslandDoor::enter = [](NetLiving* player) {
        if (IslandController* island = gameRoot::inst ? gameRoot::inst->islandController.get() : nullptr)
            island->InitIsLand(player);
    };
    // Destroy clears the board but leaves the controller's own object active, so hiding it is a
    // separate step here.
    IslandDoor::leave = [] {
        if (IslandController* island = gameRoot::inst ? gameRoot::inst->islandController.get() : nullptr) {
            island->Destroy();
            island->gameObject()->setActive(false);
        }
    };
    // So a tap closing the reward pop-up is not taken as an island tap.
    AddItemEffectCon::closedByTap.connect(this, [this] {
        // Instance is set on the first entry to the island rather than in awake, so a pop-up
        // closed before then leaves the tap timer alone.
        if (Instance == this)
            if (FingerGestureController* g = fingerGestureController.get()) g->resetClickTime();
    });
    // Pointer rays need the camera; the scene sets the rest.
    if (!islandCamera)
        if (eng::Camera* cam = gameObject()->getComponentInChildren<eng::Camera>(true)) islandCamera = cam;
}

void IslandController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// State changes go through here because the squares show only while a model is being created or
// edited. The locks hang under their own holder, so they stay visible in the Free state too.
void IslandController::gameState(GameState s) {
    gameState_ = s;
    if (chessboard) chessboard->setActive(s != GameState::Free);
}

// Without an island template the board falls back to 9 by 9 squares of edge 1, the same figures as
// Island's defaults, so the index arithmetic still works.
int IslandController::rows() const { return currentIsland ? currentIsland->chessboardRow : 9; }
int IslandController::columns() const { return currentIsland ? currentIsland->chessboardColumn : 9; }
float IslandController::nodeSize() const { return currentIsland ? currentIsland->chessboardNodeSize : 1.0f; }

// Null means outside the board or a square whose template failed to spawn. The bounds come from
// the array itself, so after Destroy has emptied it each lookup gives null instead of reading past
// the end.
GroundNode* IslandController::node(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(allGroundNodeArray.size())) return nullptr;
    const auto& r = allGroundNodeArray[static_cast<size_t>(row)];
    if (column >= static_cast<int>(r.size())) return nullptr;
    return r[static_cast<size_t>(column)].get();
}

// ---- Entry and exit ----

void IslandController::InitIsLand(NetLiving* net) {
    // The player is stored first because the income text, the land ownership in CreatChessboard
    // and the load sequence all read it. It may be null: the island then opens with no models and
    // all land locked.
    hero = net;
    inTime = eng::Time::now;
    if (!Instance) {
        Instance = this;
        if (gameElement)
            if (eng::Transform* t = gameElement->transform.find("Ground")) ground = t->gameObject();
    }
    refreshTopGet();
    if (cameraMove) cameraMove->isFar = true;
    eng::RenderSettings::fog = false;

    // Clears what an earlier entry left if Destroy did not run in between. The holders are
    // children of the island once it is built, so each reference is tested again after the one
    // before it is gone.
    if (tempIsland) eng::GameObject::destroyImmediate(tempIsland.get());
    if (voxelModels) eng::GameObject::destroyImmediate(voxelModels.get());
    if (lockboard) eng::GameObject::destroyImmediate(lockboard.get());
    if (chessboard) eng::GameObject::destroyImmediate(chessboard.get());

    eng::GameObject* isl = spawn("Island/Island0", gameElement ? &gameElement->transform : &transform(), glm::vec3(0.0f));
    tempIsland = isl;
    currentIsland = isl ? isl->getComponent<Island>() : nullptr;
    if (FingerGestureController* g = fingerGestureController.get())
        g->islandRealtimeRotate = isl ? isl->getComponent<RealtimeRotate>() : nullptr;
    // Needs tempIsland and currentIsland already set: it takes the board's measurements from one
    // and hangs its holders under the other.
    CreatChessboard();

    currentSelectedModel.reset();
    allPlacingVoxelModelList.clear();
    gameObject()->setActive(true);
    SetLevelViewActive(false);
    // Comes after CreatChessboard, since setting the state is also what hides the newly built
    // squares.
    gameState(GameState::Free);
    // The idle island draws at half rate; gestures raise it while they run.
    eng::Time::targetFrameRate = 30;

    if (IslandUIController* ui = IslandUIController::Instance) {
        ui->initNextDay();
        if (hero && hero->userData.lastislandDiamond > 0)
            ui->txtDiamondReset();
        else
            ui->txtDiamondToPlace();
    }
    // A new model chosen now could take squares a saved model claims a moment later.
    loading = true;
    if (IslandUIController* ui = IslandUIController::Instance) ui->SetAddModelEnableState(false);
    // The end of the sequence clears loading and gives the add button back; Destroy does the same
    // when the player leaves before that.
    startSequence(loadSequence());
    CGuideClip::report(GuideEvent::IslandReady);
    CAnalytics::analyticClickIsland(hero ? hero->userData.nowLv : 0, hero ? static_cast<int>(hero->userData.islandDict.size()) : 0);
    eng::Log::info("[Island] entered with " + std::to_string(hero ? hero->userData.islandDict.size() : 0) +
                   " placed models");
}

void IslandController::OnReturn() {
    CGuideClip::report(GuideEvent::IslandLeft);
    // The stay is measured before leaving starts, and is reported in whole seconds with the
    // fraction cut off. Without a main screen to handle the return, the controller takes the
    // island down itself.
    const double seconds = eng::Time::now - inTime;
    if (UIMain::inst)
        UIMain::inst->onMainCommReturn();
    else
        Destroy();
    CAnalytics::analyticQuitIsland(static_cast<int>(seconds));
}

// Sequences stop first, so that a load or creation still waiting for its file cannot resume and
// build a model on a board that has been cleared. Instance is kept, and the next InitIsLand builds
// everything afresh.
void IslandController::Destroy() {
    stopAllSequences();
    // A stopped loadSequence never reaches the lines that unlock model creation, so they are
    // repeated here.
    loading = false;
    if (IslandUIController* ui = IslandUIController::Instance) ui->SetAddModelEnableState(true);
    if (tempIsland) eng::GameObject::destroy(tempIsland.get());
    if (voxelModels) eng::GameObject::destroy(voxelModels.get());
    tempIsland.reset();
    voxelModels.reset();
    // With an island built, the board and lock holders are its children and go with it; only the
    // references need clearing.
    chessboard.reset();
    lockboard.reset();
    lockObjDict.clear();
    allGroundNodeArray.clear();
    allPlacingVoxelModelList.clear();
    currentSelectedModel.reset();
    draging = false;
    buyNumber = -1;
    if (UIIslandTopIcon* top = UIMain::inst ? UIMain::inst->uiIslandTopIcon.get() : nullptr) top->Close(true);
    if (UIIslandHelp* help = UIMain::inst ? UIMain::inst->uiIslandHelp.get() : nullptr) help->onClose();
    if (IslandUIController* ui = IslandUIController::Instance) ui->ResetUI();
    if (FingerGestureController* g = fingerGestureController.get()) g->SetGestureEnableState(true);
    SetLevelViewActive(true);
    // The lobby and the levels run at the full rate.
    eng::Time::targetFrameRate = 60;
}

// Hiding notes just the cameras and lights that were enabled, so showing does not switch on one
// the level had turned off itself. Each hide starts the list afresh, so a hide has to be followed
// by a show before the next hide.
void IslandController::SetLevelViewActive(bool on) {
    if (!on) {
        hiddenLevelParts_.clear();
        gameRoot* root = gameRoot::inst;
        eng::GameObject* game = root ? root->game.get() : nullptr;
        if (!game) return;
        // The level's camera and lights rest while the island is shown.
        for (eng::Camera* c : game->getComponentsInChildren<eng::Camera>(true))
            if (c->enabled()) {
                c->setEnabled(false);
                hiddenLevelParts_.emplace_back(c);
            }
        for (eng::Light* l : game->getComponentsInChildren<eng::Light>(true))
            if (l->enabled()) {
                l->setEnabled(false);
                hiddenLevelParts_.emplace_back(l);
            }
        return;
    }
    // A noted part may have been destroyed while the island was open, hence the test on each
    // reference.
    for (auto& c : hiddenLevelParts_)
        if (c) c->setEnabled(true);
    hiddenLevelParts_.clear();
}

// ---- Board ----

void IslandController::CreatChessboard() {
    const int nr = rows(), nc = columns();
    const float s = nodeSize();
    eng::Transform* at = gameElement ? &gameElement->transform : &transform();
    chessboard = holder("chessboard", at);
    voxelModels = holder("voxelModels", at);
    // Locked land shows, and sells, at every zoom: from the standard view a player could not
    // tell it was there at all.
    lockboard = holder("lockboards", at);

    // Both arrays get their full size before any square is spawned. A square that fails to spawn
    // leaves an empty reference, which the placement check treats as not available.
    allGroundNodeArray.assign(static_cast<size_t>(nr), std::vector<eng::Ref<GroundNode>>(static_cast<size_t>(nc)));
    allGroundNodePositionArray.assign(static_cast<size_t>(nr), std::vector<glm::vec3>(static_cast<size_t>(nc)));
    lockObjDict.clear();
    // O is the centre of square (0, 0), chosen so that the board is centred on its holder. With 9
    // by 9 squares of edge 1 it is (-4, 0, -4), which puts square (4, 4) at the origin and (8, 8)
    // at (4, 0, 4).
    const glm::vec3 O = -0.5f * s * glm::vec3(static_cast<float>(nc - 1), 0.0f, static_cast<float>(nr - 1));
    const std::vector<int>* owned = hero ? &static_cast<const std::vector<int>&>(hero->userData.islandBuy) : nullptr;
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < nc; ++j) {
            const glm::vec3 P = O + s * glm::vec3(static_cast<float>(j), 0.0f, static_cast<float>(i));
            allGroundNodePositionArray[static_cast<size_t>(i)][static_cast<size_t>(j)] = P;
            eng::GameObject* go = spawn("Island/GroundNode", &chessboard->transform, P);
            if (!go) continue;
            GroundNode* n = go->getComponent<GroundNode>();
            if (!n) n = go->addComponent<GroundNode>();
            n->rowIndex = i;
            n->columnIndex = j;
            // Land is owned in blocks of three by three squares, numbered three to a row. A block
            // past the end of the owned list counts as locked, and so does every block when there
            // is no player.
            const int b = blockOf({i, j});
            if (owned && b < static_cast<int>(owned->size()) && (*owned)[static_cast<size_t>(b)] == 1) {
                n->isBuy = true;
            } else if (i == b - (b % 3) + 1 && j == (b % 3) * 3 + 1) {
                // Only the middle square of a locked block gets a lock, scaled to match the
                // block's three squares. For block 5 that is row 5 - 2 + 1 = 4 and column 2 * 3 +
                // 1 = 7. The lock is filed under its block number.
                if (eng::GameObject* lock = spawn("Island/lock", &lockboard->transform, P)) {
                    lock->transform.localScale = glm::vec3(3.0f);
                    lockObjDict[b] = lock;
                }
            }
            // Must follow the row, column and isBuy assignments, because the resting material is
            // worked out from all three.
            n->ResetNode();
            allGroundNodeArray[static_cast<size_t>(i)][static_cast<size_t>(j)] = n;
        }
    // The holders are built beside the island and then moved under it, so squares, models and
    // locks turn with it when a drag rotates the island.
    if (tempIsland)
        for (eng::GameObject* h : {chessboard.get(), voxelModels.get(), lockboard.get()})
            h->transform.setParent(&tempIsland->transform, true);
    // These minimums are the centre of the first square, not the board's outer edge, which lies
    // half a square further out. The index and limit calculations below depend on that.
    chessboardLocalXMin = O.x;
    chessboardLocalZMin = O.z;
}

// Placement arithmetic works in the chessboard's own space, so it holds however far the island has
// been turned. Without a board the point comes back unchanged.
glm::vec3 IslandController::GetLocalPositionToChessboard(const glm::vec3& world) const {
    return chessboard ? chessboard->transform.inverseTransformPoint(world) : world;
}

glm::vec3 IslandController::GetWorldPositionFromChessboard(const glm::vec3& local) const {
    return chessboard ? chessboard->transform.transformPoint(local) : local;
}

// Rounds to the nearest square centre; the row comes from z and the column from x. floor is needed
// for points before the first square: with a minimum of -4 and edge 1, x = -4.6 gives floor(-0.1)
// = -1, where a plain cast would give column 0. The result can lie off the board, so check it with
// SquareIndexValidCheck.
SquareIndex IslandController::GetChessboardSquareIndex(const glm::vec3& local) const {
    const float s = nodeSize();
    return {static_cast<int>(std::floor((local.z - chessboardLocalZMin) / s + 0.5f)),
            static_cast<int>(std::floor((local.x - chessboardLocalXMin) / s + 0.5f))};
}

bool IslandController::SquareIndexValidCheck(const SquareIndex& i) const {
    return i.row >= 0 && i.row < rows() && i.column >= 0 && i.column < columns();
}

// start is the footprint's lowest row and column, and the result is the middle of the model, not
// its foot. On the 9 by 9 board a model 2 wide, 1 deep and 1 high at (0, 0) gets x = (-4 - 3) / 2
// = -3.5 and z = -4. With positionState 1 its y is 0.5, so it stands on the board; with 0 it
// floats half a unit higher.
glm::vec3 IslandController::GetPlacingVoxelModelPosition(const SquareIndex& start, int sizeX, int sizeZ, float height,
                                                         int positionState) const {
    auto centre = [&](int r, int c) {
        const float s = nodeSize();
        return glm::vec3(chessboardLocalXMin + s * static_cast<float>(c), 0.0f,
                         chessboardLocalZMin + s * static_cast<float>(r));
    };
    const glm::vec3 mid =
        0.5f * (centre(start.row, start.column) + centre(start.row + sizeZ - 1, start.column + sizeX - 1));
    return mid + glm::vec3(0.0f, (height + 1.0f - static_cast<float>(positionState)) * 0.5f, 0.0f);
}

// The way back from a footprint's centre to the centre of its lowest square: x = -3.5 with a width
// of 2 gives -3.5 - 0.5 = -4 again. Sizes must be those of the current orientation; y passes
// through untouched.
glm::vec3 IslandController::GetModelBaseSquareLocalPosition(const glm::vec3& c, int sizeX, int sizeZ) const {
    return c - (nodeSize() * 0.5f) * glm::vec3(static_cast<float>(sizeX - 1), 0.0f, static_cast<float>(sizeZ - 1));
}

// The smallest x and z (the latter in the vector's y) a footprint's centre may have while staying
// on the board. A width of 3 gives -4 + 1 = -3; as the board is centred, the largest is the same
// value negated.
glm::vec2 IslandController::GetAreaLimitCoordinate(int areaWidth, int areaHeight) const {
    const float s = nodeSize();
    return {chessboardLocalXMin + s * 0.5f * static_cast<float>(areaWidth - 1),
            chessboardLocalZMin + s * 0.5f * static_cast<float>(areaHeight - 1)};
}

// The height given is in world space, while ResetGroundPosition returns to the parent's origin.
void IslandController::SetGroundPosition(float y) {
    if (!ground) return;
    glm::vec3 p = ground->transform.position();
    p.y = y;
    ground->transform.setPosition(p);
}

void IslandController::ResetGroundPosition() {
    if (ground) ground->transform.localPosition = glm::vec3(0.0f);
}

// ---- Placement ----

bool IslandController::ChessboardAreaValidJudgement(const SquareIndex& start, const glm::ivec2& areaSize) const {
    // areaSize.x counts columns and areaSize.y counts rows, the opposite order to SquareIndex. The
    // bounds are settled before any square is looked at, and one taken, locked or absent square
    // rejects the whole area.
    if (start.row < 0 || start.column < 0) return false;
    if (start.row + areaSize.y > rows()) return false;
    if (start.column + areaSize.x > columns()) return false;
    for (int r = start.row; r < start.row + areaSize.y; ++r)
        for (int c = start.column; c < start.column + areaSize.x; ++c) {
            GroundNode* n = node(r, c);
            if (!n || !n->Available()) return false;
        }
    return true;
}

// A new model lands where the player looks: the free footprint whose centre is nearest the
// board's centre, the front row (row 0 faces the camera) and then the left winning a tie.
// Scanning from the far corner dropped it behind the palms.
bool IslandController::FindValidGroundNodes(PlacingVoxelModel* model) {
    if (!model) return false;
    bool found = false;
    SquareIndex best{0, 0};
    long bestDistance = 0;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columns(); ++c) {
            if (!ChessboardAreaValidJudgement({r, c}, {model->sizeX, model->sizeZ})) continue;
            // Twice the offset of the footprint's centre from the board's, to stay in whole numbers.
            const long dr = 2L * r + (model->sizeZ - 1) - (rows() - 1);
            // With 9 columns, a model 2 wide can never sit exactly central: column 3 gives 6 + 1 -
            // 8 = -1 and column 4 gives +1, a tie once squared.
            const long dc = 2L * c + (model->sizeX - 1) - (columns() - 1);
            const long d = dr * dr + dc * dc;
            // The strict comparison keeps the first of equal candidates. As the scan starts at row
            // 0, column 0, that is what makes the front row and then the left side win.
            if (!found || d < bestDistance) {
                found = true;
                best = {r, c};
                bestDistance = d;
            }
        }
    // Squares are claimed only after the whole scan. On failure the model is left as it was, and
    // the caller has to remove it.
    if (found) model->PreOccupyArea(best, true);
    return found;
}

// Fits the model's longer side into the footprint's longer side, less a margin of 0.2. A 2 by 1
// footprint with a 20 by 10 model gives 1.8 / 20 = 0.09 per voxel, so the model measures 1.8 by
// 0.9. An extent of zero counts as 1 to avoid dividing by zero.
float IslandController::SizePerVox(const glm::ivec2& sizeXZ, int voxX, int voxZ) {
    const int extent = std::max(1, std::max(voxX, voxZ));
    return (static_cast<float>(std::max(sizeXZ.x, sizeXZ.y)) - 0.2f) / static_cast<float>(extent);
}

// Builds the object only: the caller still has to set its state, find it a footprint and add it to
// allPlacingVoxelModelList. The footprint is the table's unturned one, so a caller restoring a
// rotation swaps the sides itself. Returns null when there is no board or no holder template.
PlacingVoxelModel* IslandController::BuildModelHolder(MVMainChunk& chunk, const islandXML& entry, int idx,
                                                      const std::string& modelName) {
    if (!voxelModels) return nullptr;
    eng::GameObject* h = spawn("Island/ModelHolder", &voxelModels->transform, glm::vec3(0.0f));
    if (!h) return nullptr;
    h->name = "model_" + std::to_string(idx);
    const float perVox = SizePerVox(entry.sizeXZ, chunk.sizeX, chunk.sizeZ);
    const float modelHeight = perVox * static_cast<float>(chunk.sizeY);
    // The voxel parts go under the template's first child if it has one, otherwise directly under
    // the holder.
    eng::Transform* first = h->transform.childCount() > 0 ? h->transform.child(0) : &h->transform;
    for (eng::GameObject* part : MVImporter::CreateVoxelOBJ(chunk, first, modelCorrectMaterial, perVox))
        part->transform.localPosition = glm::vec3(0.0f);
    setIslandRenderLayer(first->gameObject());
    // The hit volume covers the built model so taps and drags find it.
    auto* box = h->addComponent<eng::BoxCollider>();
    const float sx = perVox * static_cast<float>(chunk.sizeX), sz = perVox * static_cast<float>(chunk.sizeZ);
    // The lower limits keep a very thin or flat model large enough to be hit by a finger.
    box->size = glm::vec3(std::max(sx, 0.6f), std::max(modelHeight, 0.4f), std::max(sz, 0.6f));
    h->layer = GameLayer::Model;
    auto* m = h->addComponent<PlacingVoxelModel>();
    m->idx = idx;
    m->modelName = modelName;
    m->myCamera = islandCamera;
    m->ani = h->getComponent<eng::Animator>();
    m->SetSize(entry.sizeXZ.x, entry.sizeXZ.y, modelHeight);
    // The holder's origin is at half height, so the effect is lowered by that much to sit at the
    // model's foot.
    if (eng::GameObject* fx = spawn("Island/ProduceEffect", &h->transform, glm::vec3(0.0f, -modelHeight * 0.5f, 0.0f)))
        m->eff = fx;
    // The income marker stands just over the model's top (the holder's origin is its middle).
    if (eng::GameObject* d = spawn("Island/DiamondMarker", &h->transform, glm::vec3(0.0f, modelHeight * 0.5f, 0.0f))) {
        d->setActive(false);
        m->diamond = d;
    }
    return m;
}

PlacingVoxelModel* IslandController::findModel(int idx) const {
    for (auto& m : allPlacingVoxelModelList)
        if (m && m->idx == idx) return m.get();
    return nullptr;
}

// Both conditions are needed: an id still in the list lights no marker once lastislandDiamond is
// down to zero.
static bool incomeWaitsFor(const NetLiving* hero, int idx) {
    if (!hero || hero->userData.lastislandDiamond <= 0) return false;
    const auto& ids = hero->userData.islandDiamondObjIdx;
    return std::find(ids.begin(), ids.end(), idx) != ids.end();
}

eng::Seq IslandController::loadSequence() {
    co_await eng::WaitSeconds(0.1);
    // The keys are copied because RestoreSavedFootprint may erase a record while the loop is
    // running.
    const std::vector<int> keys = hero ? hero->userData.islandDict.keys() : std::vector<int>{};
    const ConfigTables* tables = gameRoot::inst;
    for (int key : keys) {
        if (!hero) break;
        const IslandData* rec = hero->userData.islandDict.tryGet(key);
        const islandXML* entry = tables ? tables->islandXMLDict.tryGet(rec ? rec->idx : key) : nullptr;
        if (!rec || !entry) continue;
        // The record is copied as well, since the dictionary can change during the fetch and leave
        // rec pointing at nothing valid.
        const IslandData saved = *rec;
        eng::FetchResult r = co_await eng::Fetch(voxUrl(entry->model));
        if (!r.ok) {
            eng::Log::warning("[Island] " + r.error + "," + entry->model);
            // A model whose file cannot be fetched is skipped for this visit only; its record
            // stays, so the next entry tries again.
            continue;
        }
        auto chunk = MVImporter::LoadVOXFromData(r.bytes, true, true);
        // The player and the record are checked again because either may have gone while the
        // sequence waited for the file.
        if (!chunk || !hero || !hero->userData.islandDict.contains(key)) continue;
        PlacingVoxelModel* m = BuildModelHolder(*chunk, *entry, saved.idx, entry->model);
        if (!m) continue;
        // In the saved record pos_x holds the row and pos_y the column.
        m->currentStartIndex = {saved.pos_x, saved.pos_y};
        m->positionState = 1;
        // Brings any saved number into 0..3, negative ones included: -1 becomes -1 + 4 = 3, and 5
        // becomes 1.
        m->rotationState = ((saved.rot % 4) + 4) % 4;
        // An odd number of quarter turns swaps the footprint's sides. It has to happen before the
        // restore, which tests the squares against these sizes.
        if (m->rotationState % 2 == 1) m->SetSize(m->sizeZ, m->sizeX, m->height);
        // On false the model has already been destroyed, so m must not be used again.
        if (!RestoreSavedFootprint(m)) continue;
        if (incomeWaitsFor(hero.get(), saved.idx)) {
            if (m->diamond) m->diamond->setActive(true);
            if (m->eff) m->eff->setActive(false);
        }
    }
    // Creation is unlocked only now that each saved model has had its chance to claim its squares.
    loading = false;
    if (IslandUIController* ui = IslandUIController::Instance) ui->SetAddModelEnableState(true);
    // The forced reset runs even if the view already counts as standard, and queues behind one
    // that is under way.
    if (FingerGestureController* g = fingerGestureController.get()) g->MainCameraViewportRestMust(transform().position());
    showIntroOnce();
}

// The first visit that is not the island tutorial opens the island's help (building, income,
// land, the camera) once; the record keeps that it was shown.
void IslandController::showIntroOnce() {
    // Leaving early while a guide runs records nothing, so the help is still due on a later visit.
    // The same holds when the help screen is absent.
    if (!hero || (CGuideClip::inst && CGuideClip::inst->running())) return;
    const auto& done = hero->userData.szFristActionEvent;
    if (std::find(done.begin(), done.end(), kIntroShown) != done.end()) return;
    UIIslandHelp* help = UIMain::inst ? UIMain::inst->uiIslandHelp.get() : nullptr;
    if (!help) return;
    help->InitIslandHelp(hero.get());
    CAnalytics::analyticFristAction(hero.get(), kIntroShown);
    if (gameRoot::inst && gameRoot::inst->HeroPlayer.get() == hero.get()) gameRoot::inst->saveData();
}

// A record that no longer fits the board (an older or damaged save: outside the board, over
// another model or locked land) keeps the model: it goes to the first free footprint in either
// orientation and the record follows; with no room at all the model goes back to the models
// waiting to be placed.
bool IslandController::RestoreSavedFootprint(PlacingVoxelModel* m) {
    if (ChessboardAreaValidJudgement(m->currentStartIndex, {m->sizeX, m->sizeZ})) {
        m->InitStateFromSavedData();
        allPlacingVoxelModelList.emplace_back(m);
        return true;
    }
    eng::Log::warning("[Island] saved footprint of model " + std::to_string(m->idx) + " does not fit; moved");
    // The first pass keeps the saved orientation and the second tries a quarter turn. A square
    // footprint covers the same squares either way, so its second pass is skipped.
    for (int turn = 0; turn < 2; ++turn) {
        if (turn == 1) {
            if (m->sizeX == m->sizeZ) break;
            m->rotationState = (m->rotationState + 1) % 4;
            m->SetSize(m->sizeZ, m->sizeX, m->height);
        }
        // Takes the first fit, going from the last row towards row 0, unlike FindValidGroundNodes,
        // which looks for the spot nearest the centre.
        for (int r = rows() - 1; r >= 0; --r)
            for (int c = 0; c < columns(); ++c)
                if (ChessboardAreaValidJudgement({r, c}, {m->sizeX, m->sizeZ})) {
                    m->currentStartIndex = {r, c};
                    m->InitStateFromSavedData();
                    // The record takes the new place and rotation, so that the next load finds a
                    // footprint matching what is on the board.
                    if (IslandData* d = hero ? hero->userData.islandDict.tryGet(m->idx) : nullptr) {
                        d->pos_x = r;
                        d->pos_y = c;
                        d->rot = m->rotationState;
                    }
                    allPlacingVoxelModelList.emplace_back(m);
                    return true;
                }
    }
    eng::Log::warning("[Island] no room for model " + std::to_string(m->idx) + "; it waits to be placed again");
    if (hero) {
        hero->userData.islandDict.erase(m->idx);
        auto& list = hero->userCom.islandList;
        // The id may already be among the waiting models; adding it twice would list the model
        // twice.
        if (std::find(list.begin(), list.end(), m->idx) == list.end()) list.push_back(m->idx);
        // Tested after the erase, so taking away the last placed model counts as an empty island.
        if (hero->userData.islandDict.empty()) hero->userData.lastislandDay = 0;
        if (UIMain::inst) UIMain::inst->IslandNewChange(true);
        if (IslandUIController* ui = IslandUIController::Instance) ui->disableShowList(m->idx, true);
    }
    eng::GameObject::destroy(m->gameObject());
    return false;
}

eng::Seq IslandController::creationSequence(int id) {
    const islandXML* entry = gameRoot::inst ? gameRoot::inst->islandXMLDict.tryGet(id) : nullptr;
    if (!entry) co_return;
    // Copied because the fetch below suspends the sequence, and the table entry should not be
    // relied on across the wait.
    const islandXML e = *entry;
    eng::FetchResult r = co_await eng::Fetch(voxUrl(e.model));
    if (!r.ok) {
        eng::Log::warning("[Island] " + r.error + "," + e.model);
        co_return;
    }
    auto chunk = MVImporter::LoadVOXFromData(r.bytes, true, true);
    if (!chunk) co_return;
    // The state changes only once the file is loaded and parsed, so a failed fetch leaves the
    // island as it was. From here on nothing waits, and each way out turns the gestures back on.
    gameState(GameState::ModelCreating);
    if (FingerGestureController* g = fingerGestureController.get()) g->SetGestureEnableState(false);
    PlacingVoxelModel* m = BuildModelHolder(*chunk, e, e.id, e.name);
    if (!m) {
        gameState(GameState::Free);
        if (FingerGestureController* g = fingerGestureController.get()) g->SetGestureEnableState(true);
        co_return;
    }
    m->InitState();
    if (m->eff) m->eff->setActive(false);
    // A model still being placed earns nothing yet: its income marker shows once it is placed.
    if (m->diamond) m->diamond->setActive(false);
    if (FindValidGroundNodes(m)) {
        // The model joins the list only after it has a footprint, so the failure path below has
        // just the object to destroy and no list entry to take out.
        allPlacingVoxelModelList.emplace_back(m);
        OnPlacingVoxelModelSelected(m);
        if (FingerGestureController* g = fingerGestureController.get()) g->SetGestureEnableState(true);
        CGuideClip::report(GuideEvent::ModelCreated);
        co_return;
    }
    eng::Log::info("Can't Find Valid Ground Nodes to Place Target Voxel Model!");
    Fun::Msg(Language::GetLang(1516));
    eng::GameObject::destroy(m->gameObject());
    currentSelectedModel.reset();
    if (FingerGestureController* g = fingerGestureController.get()) g->SetGestureEnableState(true);
    if (IslandUIController* ui = IslandUIController::Instance) ui->HideModelOperationPanel(true);
    // Going back to Free also hides the squares that ModelCreating had shown.
    gameState(GameState::Free);
}

void IslandController::CreatNewVoxelModel(int id) {
    // A request made while saved models are loading is dropped, not queued.
    if (loading) return;
    startSequence(creationSequence(id));
}

// ---- Income ----

int IslandController::placedDailyDiamond() const {
    const ConfigTables* t = gameRoot::inst;
    if (!hero || !t) return 0;
    // Counts from the saved records rather than the built models, so the sum is right before
    // loading has finished. An id without a table entry adds nothing.
    int sum = 0;
    for (const auto& [id, rec] : hero->userData.islandDict)
        if (const islandXML* e = t->islandXMLDict.tryGet(id)) sum = Counter::add(sum, e->diamond);
    return sum;
}

void IslandController::refreshTopGet() {
    // The text shows three times the daily sum: models worth 10 and 15 read as 75.
    if (UIMain* hud = UIMain::inst; hud && hud->islandDiamondText)
        hud->islandDiamondText->setText(Language::GetLang(1506, {Counter::mul(placedDailyDiamond(), 3)}));
    if (UIIslandTopIcon* top = UIMain::inst ? UIMain::inst->uiIslandTopIcon.get() : nullptr) top->updateList();
}

void IslandController::ShowDiamond() {
    // Marker and production effect are alternatives, so one goes off as the other comes on. All
    // listed models are switched here, whereas loadSequence lights only those named in the saved
    // income list.
    for (auto& m : allPlacingVoxelModelList) {
        if (!m) continue;
        if (m->eff) m->eff->setActive(false);
        if (m->diamond) m->diamond->setActive(true);
    }
}

void IslandController::ClearDiamond() {
    for (auto& m : allPlacingVoxelModelList) {
        if (!m) continue;
        if (m->eff) m->eff->setActive(true);
        if (m->diamond) m->diamond->setActive(false);
    }
    // The texts are refreshed once, after all the models have been switched back to producing.
    if (IslandUIController* ui = IslandUIController::Instance) {
        ui->showTxtDiamond();
        ui->initNextDay();
    }
}
