#include "app/IslandScript.h"

#include <cstdio>

#include "app/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Physics.h"
#include "game/data/Fun.h"
#include "game/island/CameraMovement.h"
#include "game/island/FingerGestureController.h"
#include "game/island/GroundNode.h"
#include "game/island/IslandController.h"
#include "game/island/IslandUIController.h"
#include "game/island/PlacingVoxelModel.h"
#include "game/island/RealtimeRotate.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

IslandController* island() { return gameRoot::inst ? gameRoot::inst->islandController.get() : nullptr; }
NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }

bool needIsland(std::string& err) {
    IslandController* c = island();
    if (c && c->gameObject()->activeInHierarchy() && c->islandCamera) return true;
    err = "the island is not open";
    return false;
}

glm::vec2 screenOf(const glm::vec3& world) {
    const glm::vec3 s = island()->islandCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

glm::vec3 nodeWorld(int row, int col) {
    IslandController* c = island();
    const float s = c->nodeSize();
    return c->GetWorldPositionFromChessboard(
        glm::vec3(c->chessboardLocalXMin + s * static_cast<float>(col), 0.0f, c->chessboardLocalZMin + s * static_cast<float>(row)));
}

void waitPointer() { ScriptRunner::waitUntil([] { return !eng::Pointer::busy(); }, 60.0, "pointer gesture"); }

bool ints(const std::vector<std::string>& a, size_t n, int* out) {
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!ScriptRunner::parseInt(a[i], out[i])) return false;
    return true;
}

PlacingVoxelModel* model(int idx) { return island() ? island()->findModel(idx) : nullptr; }

nlohmann::ordered_json dumpIsland() {
    nlohmann::ordered_json j;
    IslandController* c = island();
    NetLiving* hero = player();
    j["open"] = c && c->gameObject()->activeInHierarchy();
    if (!c) return j;
    j["loading"] = c->loading;
    j["state"] = static_cast<int>(c->gameState());
    j["selected"] = c->currentSelectedModel ? c->currentSelectedModel->idx : 0;
    j["buyNumber"] = c->buyNumber;
    if (hero) {
        j["blocks"] = static_cast<const std::vector<int>&>(hero->userData.islandBuy);
        j["waiting"] = hero->userData.lastislandDiamond;
        j["lastislandDay"] = hero->userData.lastislandDay;
        j["available"] = hero->userCom.islandList;
    }
    nlohmann::ordered_json models = nlohmann::ordered_json::array();
    for (auto& ref : c->allPlacingVoxelModelList) {
        PlacingVoxelModel* m = ref.get();
        if (!m) continue;
        nlohmann::ordered_json o;
        o["idx"] = m->idx;
        const IslandData* rec = hero ? hero->userData.islandDict.tryGet(m->idx) : nullptr;
        o["zone"] = rec ? rec->zone : 0;
        o["saved"] = rec != nullptr;
        if (rec) o["record"] = {rec->pos_x, rec->pos_y, rec->rot};
        o["start"] = {m->currentStartIndex.row, m->currentStartIndex.column};
        o["size"] = {m->sizeX, m->sizeZ};
        o["rotation"] = m->rotationState;
        o["positionState"] = m->positionState;
        nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
        for (auto& n : m->groundNodeList)
            if (n) nodes.push_back({n->rowIndex, n->columnIndex});
        o["nodes"] = nodes;
        o["diamondShown"] = m->diamond && m->diamond->activeSelf();
        models.push_back(o);
    }
    j["models"] = models;
    int occupied = 0;
    for (auto& row : c->allGroundNodeArray)
        for (auto& n : row)
            if (n && n->isOccupied) ++occupied;
    j["occupiedNodes"] = occupied;
    j["locks"] = static_cast<int>(c->lockObjDict.size());
    if (CameraMovement* cam = c->cameraMove.get()) {
        j["camera"]["distance"] = -cam->currentLocalZ;
        j["camera"]["isFar"] = cam->isFar;
        j["camera"]["slide"] = {cam->rootMoveAmount.x, cam->rootMoveAmount.y};
    }
    if (FingerGestureController* g = c->fingerGestureController.get()) {
        j["camera"]["zoom"] = g->currentZoomAmount();
        if (g->islandRealtimeRotate) j["camera"]["yaw"] = g->islandRealtimeRotate->transform().eulerAngles().y;
        if (g->mainCameraRealtimeRotate)
            j["camera"]["tilt"] = RealtimeRotate::signedAngle(g->mainCameraRealtimeRotate->transform().eulerAngles().x);
        j["gestures"] = g->gestureEnableState;
        j["viewportResetting"] = g->viewportResetState;
    }
    j["frameRate"] = eng::Time::targetFrameRate;
    if (IslandUIController* ui = IslandUIController::Instance) {
        j["panelState"] = ui->currentPanelState;
        j["listBuilt"] = ui->candidateModelToggleCreatedState;
        j["listX"] = ui->aPosition2D.x;
    }
    return j;
}

}  // namespace

void registerIslandScriptCommands() {
    ScriptRunner::registerDumpSection("island", dumpIsland);
    // island-wait: run until the island has loaded its models and its camera has settled.
    ScriptRunner::registerCommand("island-wait", [](const std::vector<std::string>&, std::string& err) {
        if (!needIsland(err)) return false;
        ScriptRunner::waitUntil(
            [] {
                IslandController* c = island();
                FingerGestureController* g = c ? c->fingerGestureController.get() : nullptr;
                return c && !c->loading && g && !g->viewportResetState;
            },
            30.0, "island load");
        ScriptRunner::waitGameSeconds(0.8);
        return true;
    });
    // island-model ID: the player obtains island model ID (as a chest prize does).
    ScriptRunner::registerCommand("island-model", [](const std::vector<std::string>& a, std::string& err) {
        int id = 0;
        if (!player() || a.size() != 1 || !ScriptRunner::parseInt(a[0], id)) {
            err = "expects ID (after wait-loaded)";
            return false;
        }
        player()->GetIslandModel(id);
        return true;
    });
    // island-lock B: set-up: land block B (0..8) is not owned (take effect when the island opens).
    ScriptRunner::registerCommand("island-lock", [](const std::vector<std::string>& a, std::string& err) {
        int b = 0;
        if (!player() || !ints(a, 1, &b) || b < 0 || b > 8) {
            err = "expects BLOCK 0..8 (after wait-loaded)";
            return false;
        }
        auto& owned = player()->userData.islandBuy;
        if (owned.size() < 9) owned.resize(9, 1);
        owned[static_cast<size_t>(b)] = 0;
        return true;
    });
    // island-tap-node ROW COL / island-tap-block B / island-tap-model IDX: a finger tap there.
    ScriptRunner::registerCommand("island-tap-node", [](const std::vector<std::string>& a, std::string& err) {
        int v[2];
        if (!needIsland(err)) return false;
        if (!ints(a, 2, v)) {
            err = "expects ROW COL";
            return false;
        }
        eng::Pointer::tap(screenOf(nodeWorld(v[0], v[1])));
        waitPointer();
        ScriptRunner::waitFrames(3);
        return true;
    });
    ScriptRunner::registerCommand("island-tap-block", [](const std::vector<std::string>& a, std::string& err) {
        int b = 0;
        if (!needIsland(err)) return false;
        if (!ints(a, 1, &b) || b < 0 || b > 8) {
            err = "expects BLOCK 0..8";
            return false;
        }
        eng::Pointer::tap(screenOf(nodeWorld((b / 3) * 3 + 1, (b % 3) * 3 + 1)));
        waitPointer();
        ScriptRunner::waitFrames(3);
        return true;
    });
    ScriptRunner::registerCommand("island-tap-model", [](const std::vector<std::string>& a, std::string& err) {
        int idx = 0;
        if (!needIsland(err)) return false;
        PlacingVoxelModel* m = ints(a, 1, &idx) ? model(idx) : nullptr;
        if (!m) {
            err = "expects the IDX of a model on the island";
            return false;
        }
        eng::Pointer::tap(screenOf(m->transform().position()));
        waitPointer();
        ScriptRunner::waitFrames(3);
        return true;
    });
    // island-drag IDX ROW COL: drag model IDX with one finger so its footprint starts at ROW COL.
    ScriptRunner::registerCommand("island-drag", [](const std::vector<std::string>& a, std::string& err) {
        int v[3];
        if (!needIsland(err)) return false;
        PlacingVoxelModel* m = ints(a, 3, v) ? model(v[0]) : nullptr;
        if (!m) {
            err = "expects IDX ROW COL of a model on the island";
            return false;
        }
        IslandController* c = island();
        const glm::vec3 from = m->transform().position();
        const glm::vec3 local = c->GetPlacingVoxelModelPosition({v[1], v[2]}, m->sizeX, m->sizeZ, m->height, 0);
        const glm::vec3 to = c->GetWorldPositionFromChessboard(local);
        const glm::vec2 s0 = screenOf(from);
        eng::RaycastHit hit;
        glm::vec3 grab = from;
        if (eng::Physics::Raycast(c->islandCamera->ScreenPointToRay(s0), hit, 1000.0f, 1u << eng::LayerMask::Model)) grab = hit.point;
        const glm::vec3 target = grab + glm::vec3(to.x - from.x, 0.0f, to.z - from.z);
        eng::Pointer::drag(s0, screenOf(target), 0.6f);
        waitPointer();
        ScriptRunner::waitFrames(3);
        return true;
    });
    // pan2 X1 Y1 X2 Y2 [SECONDS]: a two-finger slide (window pixels).
    ScriptRunner::registerCommand("pan2", [](const std::vector<std::string>& a, std::string& err) {
        float v[5] = {0, 0, 0, 0, 0.4f};
        bool ok = a.size() == 4 || a.size() == 5;
        for (size_t i = 0; ok && i < a.size(); ++i) ok = std::sscanf(a[i].c_str(), "%f", &v[i]) == 1;
        if (!ok) {
            err = "pan2: expects X1 Y1 X2 Y2 [SECONDS]";
            return false;
        }
        eng::Pointer::pan({v[0], v[1]}, {v[2], v[3]}, v[4]);
        waitPointer();
        return true;
    });
    // clock-set DATE TIME (local, "2026-12-24 23:59:58") / clock-real: the game's calendar clock.
    ScriptRunner::registerCommand("clock-set", [](const std::vector<std::string>& a, std::string& err) {
        int y, mo, d, h, mi, s;
        if (a.size() != 2 || std::sscanf(a[0].c_str(), "%d-%d-%d", &y, &mo, &d) != 3 ||
            std::sscanf(a[1].c_str(), "%d:%d:%d", &h, &mi, &s) != 3) {
            err = "expects YYYY-MM-DD HH:MM:SS";
            return false;
        }
        Fun::SetClockOverride(DateTime::FromCivil(y, mo, d, h, mi, s, 0, DateTime::Kind::Local));
        return true;
    });
    ScriptRunner::registerCommand("clock-real", [](const std::vector<std::string>&, std::string&) {
        Fun::SetClockOverride(std::nullopt);
        return true;
    });
}

}  // namespace vp
