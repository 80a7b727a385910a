/*
 * Drives the island from a script the way a finger would, and reports its state as JSON. Tap and
 * drag commands turn board rows and columns or a model's place into a world point, project it
 * through the island camera to screen pixels, and feed eng::Pointer, so the game's own input code
 * does the rest. Handlers that touch the board call needIsland first, because the helpers below
 * use the controller and its camera unchecked. Set-up commands change the player's saved data
 * directly and need only the player. Gesture commands wait until the pointer is idle, so the next
 * script line meets a finished gesture.
 */
#include "app/IslandScript.h"

#include <algorithm>

#include "app/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/physics/Physics.h"
#include "game/data/Fun.h"
#include "game/data/NumText.h"
#include "game/island/CameraMovement.h"
#include "game/island/FingerGestureController.h"
#include "game/island/FocusRoot.h"
#include "game/island/GroundNode.h"
#include "game/island/IslandController.h"
#include "game/island/IslandUIController.h"
#include "game/island/PlacingVoxelModel.h"
#include "game/island/RealtimeRotate.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/shell/GameLayers.h"

namespace vp {
namespace {

IslandController* island() { return gameRoot::inst ? gameRoot::inst->islandController.get() : nullptr; }
NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }

// The camera is part of the test because screenOf uses it without a check of its own. A controller
// that exists but is inactive counts as not open.
bool needIsland(std::string& err) {
    IslandController* c = island();
    if (c && c->gameObject()->activeInHierarchy() && c->islandCamera) return true;
    err = "the island is not open";
    return false;
}

// Call it only after needIsland has passed, or after checking islandCamera as dumpIsland does:
// neither pointer is tested here.
glm::vec2 screenOf(const glm::vec3& world) {
    const glm::vec3 s = island()->islandCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Rows run along the board's z and columns along its x, both from the board's minimum. Row 2,
// column 5 is the local point (xMin + 5s, 0, zMin + 2s) for node size s, which the controller then
// turns into world space.
glm::vec3 nodeWorld(int row, int col) {
    IslandController* c = island();
    const float s = c->nodeSize();
    return c->GetWorldPositionFromChessboard(
        glm::vec3(c->chessboardLocalXMin + s * static_cast<float>(col), 0.0f, c->chessboardLocalZMin + s * static_cast<float>(row)));
}

void waitPointer() { ScriptRunner::waitUntil([] { return !eng::Pointer::busy(); }, 60.0, "pointer gesture"); }

bool needPlayer(std::string& err) {
    if (player()) return true;
    err = "no player yet (wait-loaded first)";
    return false;
}

// A finger tap on the island at that world point; the next line waits for the game to react.
void tapAt(const glm::vec3& world) {
    // The pointer plays the tap over time, so the wait must come after it; the three extra frames
    // then give the game time to act on the finished tap.
    eng::Pointer::tap(screenOf(world));
    waitPointer();
    ScriptRunner::waitFrames(3);
}

// "2026-12-24" or "23:59:58": three whole numbers between `sep`.
bool fields(const std::string& text, char sep, int* out) {
    // The first two numbers end at a separator and the third at the end of the text. For
    // "23:59:58" the pieces are [0, 2), [3, 5) and [6, 8). A missing separator or a piece that is
    // no number returns false, and out may then be partly filled.
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t to = i < 2 ? text.find(sep, from) : text.size();
        // npos is tested before substr uses it. from is at most one past a separator that was
        // found, so it never exceeds the text's size and substr does not throw.
        if (to == std::string::npos || !NumText::toInt(std::string_view(text).substr(from, to - from), out[i])) return false;
        from = to + 1;
    }
    return true;
}

// Null when there is no island, and callers also treat null as "no such model".
PlacingVoxelModel* model(int idx) { return island() ? island()->findModel(idx) : nullptr; }

nlohmann::ordered_json dumpIsland() {
    nlohmann::ordered_json j;
    IslandController* c = island();
    NetLiving* hero = player();
    j["open"] = c && c->gameObject()->activeInHierarchy();
    // Without a controller the section holds just "open": false. A controller that exists but is
    // inactive still reports everything below, so a script can look at a closed island.
    if (!c) return j;
    j["loading"] = c->loading;
    j["state"] = static_cast<int>(c->gameState());
    // 0 stands for no selection.
    j["selected"] = c->currentSelectedModel ? c->currentSelectedModel->idx : 0;
    j["buyNumber"] = c->buyNumber;
    if (hero) {
        // The cast hands the JSON library a plain vector of ints, which it writes as an array.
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
        // rec is null without a player or without a saved record for this model. zone then reads
        // 0, so "saved" is what tells a missing record from one whose zone is 0; "record" is left
        // out altogether.
        const IslandData* rec = hero ? hero->userData.islandDict.tryGet(m->idx) : nullptr;
        o["zone"] = rec ? rec->zone : 0;
        o["saved"] = rec != nullptr;
        if (rec) o["record"] = {rec->pos_x, rec->pos_y, rec->rot};
        o["start"] = {m->currentStartIndex.row, m->currentStartIndex.column};
        // The section can be dumped while the camera is missing, and screenOf would then
        // dereference null.
        if (c->islandCamera) {
            const glm::vec2 at = screenOf(m->transform().position());
            o["screen"] = {at.x, at.y};
        }
        o["size"] = {m->sizeX, m->sizeZ};
        o["rotation"] = m->rotationState;
        o["positionState"] = m->positionState;
        nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
        for (auto& n : m->groundNodeList)
            if (n) nodes.push_back({n->rowIndex, n->columnIndex});
        o["nodes"] = nodes;
        // Same list and same null test as for nodes, so nodeLooks[i] belongs to nodes[i]. Keep the
        // two loops in step.
        nlohmann::ordered_json looks = nlohmann::ordered_json::array();
        for (auto& n : m->groundNodeList)
            if (n) looks.push_back(n->materialIndex);
        o["nodeLooks"] = looks;
        o["diamondShown"] = m->diamond && m->diamond->activeSelf();
        models.push_back(o);
    }
    j["models"] = models;
    // Counted over the whole board rather than summed from the models, so a script can compare it
    // with the nodes the models list.
    int occupied = 0;
    for (auto& row : c->allGroundNodeArray)
        for (auto& n : row)
            if (n && n->isOccupied) ++occupied;
    j["occupiedNodes"] = occupied;
    j["locks"] = static_cast<int>(c->lockObjDict.size());
    j["locksShown"] = c->lockboard && c->lockboard->activeInHierarchy();
    if (CameraMovement* cam = c->cameraMove.get()) {
        // The sign is turned so that a camera at local z -40 reads as distance 40.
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
        if (g->focusRoot) {
            // Only x and z are given, the two axes the board lies along.
            const glm::vec3 f = g->focusRoot->transform().position();
            j["camera"]["focus"] = {f.x, f.z};
        }
    }
    // This is the rate asked for, not a measured one.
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
    using A = ScriptArg;
    ScriptRunner::add({"island-wait", {}, "run until the island has loaded its models and its camera settled",
                       [](ScriptArgs&, std::string& err) {
                           // Fails at once if the island is not open; the wait below covers
                           // loading, not opening.
                           if (!needIsland(err)) return false;
                           ScriptRunner::waitUntil(
                               [] {
                                   // The controller is looked up again at each check, since frames
                                   // run in between and it may have gone. A missing controller or
                                   // gesture controller counts as not ready.
                                   IslandController* c = island();
                                   FingerGestureController* g = c ? c->fingerGestureController.get() : nullptr;
                                   return c && !c->loading && g && !g->viewportResetState;
                               },
                               30.0, "island load");
                           // A further 0.8 seconds of game time after the conditions hold, so that
                           // motion still under way can come to rest before the next tap is aimed.
                           ScriptRunner::waitGameSeconds(0.8);
                           return true;
                       }});
    ScriptRunner::add({"island-model", {A::integer("ID")}, "set-up: the player obtains island model ID (as a chest prize)",
                       [](ScriptArgs& a, std::string& err) {
                           if (!needPlayer(err)) return false;
                           // Two steps: the model is given to the player, and the line below marks
                           // it for showing. The island itself need not be open.
                           player()->GetIslandModel(a.integer(0));
                           // As the chest does: presented on the next way back to the lobby.
                           player()->islandPassShowIdx = a.integer(0);
                           return true;
                       }});
    // Takes effect when the island opens.
    ScriptRunner::add({"island-lock", {A::integer("B", 0, 8)}, "set-up: land block B is not owned", [](ScriptArgs& a, std::string& err) {
                           if (!needPlayer(err)) return false;
                           auto& owned = player()->userData.islandBuy;
                           // A short list is filled up to nine blocks with 1, then B alone is set
                           // to 0. With 4 entries and B = 6, entries 4 to 8 become 1 and entry 6
                           // then 0; the first four keep their values. The argument's range 0 to 8
                           // keeps the index inside the nine.
                           if (owned.size() < 9) owned.resize(9, 1);
                           owned[static_cast<size_t>(a.integer(0))] = 0;
                           return true;
                       }});
    ScriptRunner::add({"island-intro-seen", {}, "set-up: the island's first-visit help counts as shown",
                       [](ScriptArgs&, std::string& err) {
                           if (!needPlayer(err)) return false;
                           auto& done = player()->userData.szFristActionEvent;
                           // Added only when absent, so running the command twice leaves one
                           // entry.
                           if (std::find(done.begin(), done.end(), IslandController::kIntroShown) == done.end())
                               done.push_back(IslandController::kIntroShown);
                           return true;
                       }});
    ScriptRunner::add({"island-tap-node", {A::integer("R"), A::integer("C")}, "a finger tap on that board node",
                       [](ScriptArgs& a, std::string& err) {
                           // Must come before nodeWorld and screenOf, which rely on the controller
                           // and its camera.
                           if (!needIsland(err)) return false;
                           tapAt(nodeWorld(a.integer(0), a.integer(1)));
                           return true;
                       }});
    ScriptRunner::add({"island-tap-block", {A::integer("B", 0, 8)}, "a finger tap on that land block", [](ScriptArgs& a, std::string& err) {
                           if (!needIsland(err)) return false;
                           const int b = a.integer(0);
                           // Blocks are numbered row by row, three to a row, and each is 3 by 3
                           // nodes; the +1 picks the middle node. Block 5 is block row 1, column
                           // 2, so the tap lands on node row 4, column 7.
                           tapAt(nodeWorld((b / 3) * 3 + 1, (b % 3) * 3 + 1));
                           return true;
                       }});
    ScriptRunner::add({"island-tap-model", {A::integer("IDX")}, "a finger tap on that placed model", [](ScriptArgs& a, std::string& err) {
                           if (!needIsland(err)) return false;
                           PlacingVoxelModel* m = model(a.integer(0));
                           if (!m) {
                               err = "no model " + a.text(0) + " on the island";
                               return false;
                           }
                           tapAt(m->transform().position());
                           return true;
                       }});
    ScriptRunner::add({"island-drag", {A::integer("IDX"), A::integer("R"), A::integer("C"), A::word({"hold"}).orElse()},
                       "a one-finger drag of model IDX so its footprint starts at row R, column C (hold: the finger stays down until island-drop)",
                       [](ScriptArgs& a, std::string& err) {
                           if (!needIsland(err)) return false;
                           PlacingVoxelModel* m = model(a.integer(0));
                           if (!m) {
                               err = "no model " + a.text(0) + " on the island";
                               return false;
                           }
                           IslandController* c = island();
                           const glm::vec3 from = m->transform().position();
                           // The game's own placing function gives the board position for that
                           // start node and the model's footprint; the next line takes it to world
                           // space, where it can be compared with from.
                           const glm::vec3 local = c->GetPlacingVoxelModelPosition({a.integer(1), a.integer(2)}, m->sizeX, m->sizeZ, m->height, 0);
                           const glm::vec3 to = c->GetWorldPositionFromChessboard(local);
                           const glm::vec2 s0 = screenOf(from);
                           eng::RaycastHit hit;
                           glm::vec3 grab = from;
                           // The ray goes through the model's projected origin and looks at the
                           // Model layer alone. A hit gives the point on the surface that the
                           // finger really touches; on a miss the drag falls back to the origin.
                           if (eng::Physics::Raycast(c->islandCamera->ScreenPointToRay(s0), hit, 1000.0f, 1u << GameLayer::Model))
                               grab = hit.point;
                           // The touched point is moved by the model's horizontal shift and keeps
                           // its height, so the finger ends over the same spot of the moved model.
                           // With from (1, 0, 2), to (4, 0, 2) and grab (1.5, 2, 1.5) the target
                           // is (4.5, 2, 1.5).
                           const glm::vec3 target = grab + glm::vec3(to.x - from.x, 0.0f, to.z - from.z);
                           // The last argument is false when "hold" was given, which leaves the
                           // finger down for island-drop.
                           eng::Pointer::drag(s0, screenOf(target), 0.6f, !a.has(3));
                           waitPointer();
                           ScriptRunner::waitFrames(3);
                           return true;
                       }});
    ScriptRunner::add({"island-drop", {}, "lift the finger an island-drag hold left down", [](ScriptArgs&, std::string&) {
                           eng::Pointer::lift();
                           waitPointer();
                           ScriptRunner::waitFrames(3);
                           return true;
                       }});
    // A slow device (or the browser's late package): the island's models arrive while the player
    // already taps.
    ScriptRunner::add({"data-hold", {A::text("FOLDER")}, "test set-up: files under the data folder's FOLDER are not read until data-release",
                       [](ScriptArgs& a, std::string&) {
                           // data-release builds its path in the same way, so both commands must
                           // be given the same FOLDER text to mean the same folder.
                           eng::holdDataFolder(eng::Paths::dataFolder() + "/" + a.text(0));
                           return true;
                       }});
    ScriptRunner::add({"data-release", {A::text("FOLDER")}, "files under FOLDER arrive", [](ScriptArgs& a, std::string&) {
                           eng::releaseDataFolder(eng::Paths::dataFolder() + "/" + a.text(0));
                           return true;
                       }});
    // Window pixels.
    ScriptRunner::add({"pan2", {A::number("X1"), A::number("Y1"), A::number("X2"), A::number("Y2"), A::seconds("SECONDS").orElse(0.4)},
                       "a two-finger slide", [](ScriptArgs& a, std::string&) {
                           eng::Pointer::pan({a.number(0), a.number(1)}, {a.number(2), a.number(3)}, static_cast<float>(a.number(4)));
                           waitPointer();
                           return true;
                       }});
    ScriptRunner::add({"clock-set", {A::text("YYYY-MM-DD"), A::text("HH:MM:SS")}, "fix the calendar clock at that local time (midnight tests)",
                       [](ScriptArgs& a, std::string&) {
                           int d[3], t[3];
                           // Both texts are parsed before the clock is touched, so a bad time
                           // after a good date leaves the clock as it was.
                           if (!fields(a.text(0), '-', d)) return a.usage("YYYY-MM-DD \"" + a.text(0) + "\" is not a date");
                           if (!fields(a.text(1), ':', t)) return a.usage("HH:MM:SS \"" + a.text(1) + "\" is not a time of day");
                           Fun::SetClockOverride(DateTime::FromCivil(d[0], d[1], d[2], t[0], t[1], t[2], 0, DateTime::Kind::Local));
                           return true;
                       }});
    ScriptRunner::add({"clock-real", {}, "free the calendar clock", [](ScriptArgs&, std::string&) {
                           // An empty optional takes away the time that clock-set fixed.
                           Fun::SetClockOverride(std::nullopt);
                           return true;
                       }});
}

}  // namespace vp
