/*
 * Starts, plays and leaves levels from a script, and reports the running level as JSON. Handlers
 * that act on the level go through needLevel and then call the player (NetLiving) or the level
 * controller (MVVoxModel), both found through gameRoot::inst at the moment of the call. wait-level
 * and the "level" section skip that check and cope with a missing controller themselves. The dump
 * gathers from several objects: the controller, its enemy rings, the platforms' lines of fire and
 * the travelling launcher.
 */
#include "app/LevelScript.h"

#include <algorithm>

#include "app/ScriptRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/level/CEnemy.h"
#include "game/level/CEnemyObject.h"
#include "game/shell/CGame.h"
#include "game/shell/CPlatform.h"
#include "game/level/Cbullet.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/UIMain.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }
MVVoxModel* level() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }

// Both pointers are tested, so a handler that got past this can use player() and level() without
// further checks.
bool needLevel(std::string& err) {
    if (!player() || !level()) {
        err = "no player or level controller yet (wait-loaded first)";
        return false;
    }
    return true;
}

// A missing ring gives a JSON null. Otherwise most values come from the ring's data, with yaw
// taken from its scene object when there is one.
nlohmann::ordered_json ringJson(const CEnemy& e, const EnemyData* d) {
    nlohmann::ordered_json j;
    if (!d) return j;
    j["way"] = d->way;
    const CEnemyObject* obj = d->enemyObject.get();
    // yaw is the angle of the object on screen and position the one kept in the data, so the two
    // can differ; without an object both read the data.
    j["yaw"] = obj ? obj->transform().localEulerAngles().y : d->euler.y;
    j["position"] = d->euler.y;
    j["groups"] = d->nList.size();
    j["alive"] = d->aliveCount();
    j["step"] = d->step;
    j["round"] = d->round;
    // Starting from an explicit array makes a ring with no dead entries show as [] rather than
    // null.
    nlohmann::ordered_json dead = nlohmann::ordered_json::array();
    for (int v : d->dead) dead.push_back(v);
    j["dead"] = dead;
    return j;
}

}  // namespace

void registerLevelScriptCommands() {
    using A = ScriptArg;
    ScriptRunner::add({"mission", {A::integer("N").orElse(0)},
                       "start mission N (the player's highest when left out or 0), as tap to start does",
                       [](ScriptArgs& a, std::string& err) {
                           if (!needLevel(err)) return false;
                           // The order matters: the mission is begun first, then the lobby is
                           // closed, and the flag that lets fire input through is set last.
                           player()->NewMissionBegin(1, a.integer(0));
                           // As tap to start: the lobby closes behind the level.
                           if (UIMain* hud = UIMain::inst) hud->onMainClose();
                           // The HUD switches to playing at once here; fire input waits for it.
                           player()->inGameingRealy = true;
                           return true;
                       }});
    ScriptRunner::add({"level", {A::integer("ID")}, "play one level on its own, as the gallery does", [](ScriptArgs& a, std::string& err) {
                           if (!needLevel(err)) return false;
                           player()->MissionBegin(5, a.integer(0));
                           // Set here as in the mission command, because fire input waits for it.
                           player()->inGameingRealy = true;
                           return true;
                       }});
    ScriptRunner::add({"fire-hold", {}, "hold the fire button", [](ScriptArgs&, std::string& err) {
                           if (!needLevel(err)) return false;
                           // Only the press is sent. The button stays down over the script lines
                           // that follow until fire-release sends the matching fireUp.
                           level()->fireDown();
                           return true;
                       }});
    ScriptRunner::add({"fire-release", {}, "let go of the fire button", [](ScriptArgs&, std::string& err) {
                           if (!needLevel(err)) return false;
                           level()->fireUp();
                           return true;
                       }});
    ScriptRunner::add({"level-leave", {A::word({"3", "4"}).orElse()}, "leave the running level: 4 (the default) the in-level back button, 3 home",
                       [](ScriptArgs& a, std::string& err) {
                           if (!needLevel(err)) return false;
                           // word() gives the position in the list of choices, not the number
                           // typed: "3" is 0 and "4" is 1. So only a typed 3 means Home, and has()
                           // is asked first because the argument may be left out.
                           level()->returnToMain(a.has(0) && a.word(0) == 0 ? LevelEndReason::Home : LevelEndReason::Back);
                           return true;
                       }});
    ScriptRunner::add({"level-clear-enemies", {}, "test set-up: take every wall of the running level away",
                       [](ScriptArgs&, std::string& err) {
                           if (!needLevel(err)) return false;
                           // The count is set to zero along with the walls, so the two agree. A
                           // level without an enemy object is left as it is and the command still
                           // succeeds.
                           if (CEnemy* e = level()->enemy.get()) {
                               e->ClearAll();
                               e->haveEnemy = 0;
                           }
                           return true;
                       }});
    // Panel screenshots compare a panel with and without it behind.
    ScriptRunner::add({"aim-line", {A::word({"on", "off"})}, "show or hide the level platform's line of fire",
                       [](ScriptArgs& a, std::string& err) {
                           if (!needLevel(err)) return false;
                           // Either the platform or its line may be missing. That is an error here
                           // rather than a silent success, so a script does not go on believing
                           // the line was switched.
                           CPlatform* p = level()->plat.get();
                           eng::GameObject* line = p ? p->targetWall.get() : nullptr;
                           if (!line) {
                               err = "the level has no line of fire";
                               return false;
                           }
                           line->setActive(a.word(0) == 0);
                           return true;
                       }});
    ScriptRunner::add({"wait-level", {A::word({"finished", "iNext", "lastFailStat"}), A::integer("VALUE"), A::seconds("TIMEOUT").orElse(30.0)},
                       "run until the level controller's field has that value", [](ScriptArgs& a, std::string&) {
                           // Kept as a plain int and captured by value, because the check below
                           // runs after this handler has returned.
                           const int field = a.word(0);
                           ScriptRunner::waitForValue(
                               [field](int& now) {
                                   // Without a controller there is no value to compare, and
                                   // returning false says so; that is why this command can do
                                   // without needLevel.
                                   const MVVoxModel* m = level();
                                   if (!m) return false;
                                   // field follows the order of the words above: 0 is finished, 1
                                   // iNext, 2 lastFailStat. code() turns the first and last into
                                   // the int that VALUE is compared with.
                                   now = field == 0 ? code(m->finished) : field == 1 ? m->iNext : code(m->lastFailStat);
                                   return true;
                               },
                               a.integer(1), a.number(2), "level " + a.text(0) + " " + a.text(1));
                           return true;
                       }});

    ScriptRunner::registerDumpSection("level", [] {
        nlohmann::ordered_json j;
        const MVVoxModel* m = level();
        // Before the controller exists the whole section is null.
        if (!m) return j;
        j["finished"] = code(m->finished);
        j["iNext"] = m->iNext;
        j["prog"] = m->prog;
        j["haveTime"] = m->haveTime;
        j["lastFailStat"] = code(m->lastFailStat);
        j["backMouseDown"] = m->backMouseDown;
        j["cubes"] = m->cubeCount();
        j["nowIdx"] = m->nowIdx;
        j["longTime"] = m->longTime;
        j["haveTimeAdd"] = m->haveTimeAdd;
        j["boomed"] = m->boomed();
        j["timeout"] = m->timeout;
        j["returnMain"] = m->returnMain;
        j["colorfinished"] = m->colorfinished;
        // A disabled animator reads "off" instead of the state it was last in; with no animator
        // the key is absent.
        if (const eng::Animator* a = m->finishAni.get())
            j["finishAni"] = a->enabled() ? a->currentStateName() : std::string("off");
        j["floor"] = m->floor;
        // Platforms showing their line of fire, the lobby's included.
        int lines = 0;
        // Each platform adds 0 or 1. activeInHierarchy also rules out a line that is switched on
        // under a hidden parent.
        if (const NetLiving* hero = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr)
            for (const auto& t : hero->taiziList)
                if (const CPlatform* p = t ? t->getComponent<CPlatform>() : nullptr)
                    lines += p->targetWall && p->targetWall->activeInHierarchy();
        j["aimLines"] = lines;
        j["launcherHeight"] = m->shooter ? m->shooter->transform.localPosition.y : 0.0f;
        j["bulletNowCount"] = Cbullet::bulletNowCount;
        const glm::vec3 p = m->transform().position();
        j["modelPosition"] = {p.x, p.y, p.z};
        // Where the whole model (built or not) stands on screen, in pixels: how well it is framed.
        if (m->vox && eng::Camera::main()) {
            // The bounds start inside out, so the first corner replaces both. A model without
            // voxels leaves them that way, which the test lo.x <= hi.x below catches, and the two
            // screen keys are left out.
            glm::vec2 lo(1e30f), hi(-1e30f);
            const float h = m->sizePerVox * 0.5f;
            for (const glm::vec3& c : m->vox->voxelChunk.sortVoxels)
                for (int k = 0; k < 8; ++k) {
                    // The three bits of k choose the sign on x, y and z, which yields the cube's
                    // eight corners: k = 5 gives (+h, -h, +h). Corners are needed because the
                    // voxel's centre alone would make the frame half a voxel too small on each
                    // side.
                    const glm::vec3 corner = c + glm::vec3(k & 1 ? h : -h, k & 2 ? h : -h, k & 4 ? h : -h);
                    // Voxels are in the model's own space, so the corner goes to world space
                    // before it is projected.
                    const glm::vec3 sp = eng::Camera::main()->WorldToScreenPoint(m->transform().transformPoint(corner));
                    lo = glm::min(lo, glm::vec2(sp));
                    hi = glm::max(hi, glm::vec2(sp));
                }
            if (lo.x <= hi.x) {
                j["modelScreen"] = {lo.x, lo.y, hi.x, hi.y};
                // The share of the window's height the model takes up: from y 200 to 800 in a
                // window 1000 high it is 0.6. It can exceed 1 when the model overflows the window.
                // The max keeps a height of 0 from dividing by zero.
                j["modelShare"] = (hi.y - lo.y) / static_cast<float>(std::max(1, eng::Screen::height));
            }
        }
        if (const NetLiving* hero = player())
            if (hero->playerRoot)
                if (const CGame* travel = hero->playerRoot->getComponent<CGame>()) {
                    j["movestat"] = travel->movestat;
                    // This launcher hangs on the player's CGame and is given in world space, while
                    // launcherHeight above is the local y of the controller's own shooter.
                    if (const eng::GameObject* s = travel->shooter.get()) {
                        const glm::vec3 at = s->transform.position(), f = s->transform.forward();
                        j["launcherPosition"] = {at.x, at.y, at.z};
                        j["launcherForward"] = {f.x, f.y, f.z};
                    }
                }
        if (const CEnemy* e = m->enemy.get()) {
            j["haveEnemy"] = e->haveEnemy;
            j["stopRun"] = e->stopRun;
            j["freezeStat"] = e->freezeStat;
            // Always two entries, e1 then e2; a missing ring stays as null so that the other keeps
            // its index.
            j["rings"] = {ringJson(*e, e->e1.get()), ringJson(*e, e->e2.get())};
        }
        return j;
    });
}

}  // namespace vp
