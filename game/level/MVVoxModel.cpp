// The level run: begin, the model's load, the clock, the per-frame turn and launcher height, the
// end of the level and its win and fail sequences, leaving and reviving. Shots and fire rate live
// in MVVoxModelFire.cpp, the build order and turning rule in MVVoxModelBuild.cpp, the launcher
// model in MVVoxModelLauncher.cpp. Screens are told through GameEvents, never written here.
#include "game/level/MVVoxModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/render/MeshRenderer.h"
#include "game/fx/CPlayerSound.h"
#include "game/level/CEnemy.h"
#include "game/level/CEnemyObject.h"
#include "game/shell/CGame.h"
#include "game/shell/CPlatform.h"
#include "game/level/Cbullet.h"
#include "game/level/MVImporter.h"
#include "game/level/MVVoxModelMesh.h"
#include "game/level/MVVoxModelVoxel.h"
#include "game/level/PlayerModels.h"
#include "game/level/YawMath.h"
#include "game/shell/LevelSkills.h"
#include "game/shell/LevelStage.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
// The root's level controller and its rings, as they are when a skill asks.
MVVoxModel* rootLevel() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }
// The rings hang off the level controller, so a missing root, level or ring component ends up as
// null here. The hooks installed in awake() test that one pointer instead of walking the chain
// themselves.
CEnemy* rootRings() {
    MVVoxModel* vox = rootLevel();
    return vox ? vox->enemy.get() : nullptr;
}
}  // namespace

// Fills the function slots through which the shell's skills and stage code reach the level. The
// lambdas capture nothing and look up the root's controller when called, so it does not matter
// which instance's awake() ran last, and a call made with no level in place does nothing or
// reports absence.
void MVVoxModel::awake() {
    LevelSkills::noEnemyLeft = [] {
        CEnemy* enemy = rootRings();
        return enemy && enemy->haveEnemy <= 0;
    };
    LevelSkills::bomb = [] {
        if (CEnemy* enemy = rootRings()) enemy->skillBoomBegin();
    };
    LevelSkills::freeze = [] {
        if (CEnemy* enemy = rootRings()) enemy->freeze();
    };
    LevelSkills::addTime = [] {
        if (CEnemy* enemy = rootRings()) enemy->AddTimeEffectBegin();
    };
    LevelSkills::charge = [] {
        if (MVVoxModel* vox = rootLevel()) vox->SetAnimator("charging", AnimatorParam::Integer, 1);
    };
    LevelStage::present = [] { return rootLevel() != nullptr; };
    // Moves the controller onto the given platform and makes it the current one. The old platform
    // must be read from plat before plat is overwritten. A platform object without a CPlatform
    // leaves plat null, which the users of plat in this file check for.
    LevelStage::standOn = [](eng::GameObject* platform) {
        if (MVVoxModel* vox = rootLevel()) {
            vox->transform().setPosition(platform->transform.position());
            CPlatform* next = platform->getComponent<CPlatform>();
            // The platform left behind keeps no line of fire; the level's start shows the new one.
            if (CPlatform* left = vox->plat.get(); left && left != next && left->targetWall) left->targetWall->setActive(false);
            vox->plat = next;
        }
    };
    LevelStage::play = [] {
        if (MVVoxModel* vox = rootLevel()) vox->justShow = false;
    };
    LevelStage::begin = [](bool fireUp, int beginType, int lv, const levelXML& row) {
        if (MVVoxModel* vox = rootLevel()) {
            if (fireUp) vox->fireUp();
            vox->begin(beginType, lv, row);
        }
    };
    // Gives an empty optional when there is no level, so the caller can tell that apart from a
    // start time of 0.
    LevelStage::beganAt = []() -> std::optional<double> {
        if (MVVoxModel* vox = rootLevel()) return vox->beginTime;
        return std::nullopt;
    };
    LevelStage::resume = [] {
        if (MVVoxModel* vox = rootLevel()) vox->beginContinue();
    };
    LevelStage::finishAnimation = [](bool on) {
        MVVoxModel* vox = rootLevel();
        eng::Animator* a = vox ? vox->finishAni.get() : nullptr;
        if (!a) return;
        a->setEnabled(on);
        if (on) a->SetInteger("vs", 1);
    };
}

// The first controller that is not a showcase claims the root's slot. A showcase, such as one
// displaying a launcher skin, must stay out of it, because the hooks above would then drive the
// wrong model.
void MVVoxModel::start() {
    if (!justShow && gameRoot::inst && !gameRoot::inst->voxModel) gameRoot::inst->voxModel = this;
}

void MVVoxModel::onDestroy() {}

float MVVoxModel::heroScale() const { return hero ? hero->globalScale() : 1.0f; }

void MVVoxModel::playSound(const std::string& name, float pitch) {
    if (!hero || !hero->playerRoot) return;
    if (auto* s = hero->playerRoot->getComponent<CPlayerSound>()) s->playSound(name, pitch);
}

// Binds the player and the ring component on this same object, then puts the player's chosen
// launcher in place. An empty skin name means the default launcher. update() calls this by itself
// if no player was bound yet.
void MVVoxModel::InitVox(NetLiving* player) {
    hero = player;
    enemy = getComponent<CEnemy>();
    const std::string skin = hero && !hero->userData.useVoxModel.empty() ? std::string(hero->userData.useVoxModel) : kDefaultShooter;
    changeShooter(skin, GetShooterScale(skin));
}

// The flag has to be up before Finished() runs its course: with Ended it selects the faster
// launcher drop and keeps update() from playing the winning turn. Passing false lowers the flag
// and leaves the level state alone.
void MVVoxModel::setBoomed(bool on) {
    boomed_ = on;
    if (on) Finished(LevelEndReason::WallHit);
}

// Starts a level. With idx above 0 the clock, scene, cube size and rings are set from the row;
// with 0 or less those values stay and the scene already in ed_filePath is loaded again. The
// closing LoadVOXFile() puts the state back to Idle, and play starts when the load sequence sets
// Running.
void MVVoxModel::begin(int begintype, int idx, const levelXML& xml) {
    beginType = begintype;
    isRelife = false;
    VisableShooter(true);
    if (scaleRot) scaleRot->setEnabled(false);
    if (finishAni) finishAni->setEnabled(false);
    transform().localScale = glm::vec3(1.0f);
    prog = 0;
    if (CPlatform* p = plat.get()) p->showQuestion(false);
    if (idx > 0) {
        beginTime = eng::Time::now;
        haveTimeAdd = 0.0f;
        nowIdx = idx;
        ed_filePath = xml.scene;
        // A scale of zero or less in the row falls back to 1, since this size multiplies the
        // launcher height and the bullet scale.
        sizePerVox = xml.scale > 0.0f ? xml.scale : 1.0f;
        longTime = static_cast<float>(xml.longtime);
        haveTime = longTime;
        if (CEnemy* e = enemy.get()) {
            CPlatform* p = plat.get();
            e->InitEnemy(hero.get(), xml.npc, this, p ? p->e1.get() : nullptr, p ? p->e2.get() : nullptr);
        }
        playSound("revive", 0.0f);
        SetAnimator("idle", AnimatorParam::Integer, 0);
        SetAnimator("relive", AnimatorParam::Integer, 1);
        if (glassObj) glassObj->setActive(true);
    }
    LoadVOXFile(ed_filePath, ed_importAsIndividualVoxels);
}

// Drops the chunk's meshes and the renderers' references to them, then destroys the children that
// carry one of the two marker components. Other children stay. The chunk itself survives with its
// cube data, so callers that want it gone reset vox afterwards.
void MVVoxModel::removeModel() {
    if (vox) {
        for (auto& m : vox->voxelChunk.meshs) m.reset();
        vox->voxelChunk.meshs.clear();
        for (auto& mf : vox->voxelChunk.meshfilter)
            if (eng::MeshRenderer* r = mf.get()) r->mesh.reset();
        vox->voxelChunk.meshfilter.clear();
    }
    for (auto& ch : gameObject()->children()) {
        eng::GameObject* c = ch.get();
        if (c->getComponent<MVVoxModelMesh>() || c->getComponent<MVVoxModelVoxel>()) eng::GameObject::destroy(c);
    }
}

// Sequences are stopped first; a load still waiting for its file would otherwise build its model
// after the removal. With iNext at -1, modelReady() is false.
void MVVoxModel::clearModel() {
    stopAllSequences();
    removeModel();
    vox.reset();
    iNext = -1;
}

// Resets the run's flags, removes the old model and starts the load. The state is Idle until the
// load succeeds, so update() neither counts the clock nor fires in the meantime. A showcase skips
// the material, rotation and power resets, which belong to play.
void MVVoxModel::LoadVOXFile(const std::string& path, bool asIndividualVoxels) {
    colorfinished = false;
    boomed_ = false;
    returnMain = false;
    iNext = -1;
    finished = LevelState::Idle;
    if (launcher) {
        glm::vec3 p = launcher->transform.localPosition;
        // Lifts the launcher by half a cube: with a cube size of 2 its local height becomes 1.
        launcher->transform.localPosition = glm::vec3(p.x, 0.5f * sizePerVox, p.z);
    }
    if (!justShow) {
        if (voxMaterial) voxMaterial->setFloat("_Clip", 0.0f);
        if (ownMaterial_) ownMaterial_->setFloat("_Clip", 0.0f);
        transform().setLocalEulerAngles(glm::vec3(0.0f));
        if (hero) {
            hero->userCom.power = 0.0f;
            hero->userCom.powerFull = false;
        }
    }
    // The order matters: removeModel() reaches the old meshes through vox, so vox may be reset
    // only after it.
    removeModel();
    vox.reset();
    if (path.empty()) {
        eng::Log::error("[MVVoxModel] Invalid file path");
    } else {
        // Stops an earlier load, so that two loads cannot both finish and leave two models in the
        // scene.
        stopAllSequences();
        startSequence(loadSequence(path, asIndividualVoxels));
    }
    if (!justShow)
        if (CPlatform* p = plat.get())
            if (p->targetWall && !p->targetWall->activeSelf()) p->targetWall->setActive(true);
}

// Reads, checks and builds the model, and publishes it in the last steps. Each early exit leaves
// vox null, iNext at -1 and the state Idle, as LoadVOXFile() set them, so a failed load shows
// nothing and runs no level. The path is taken by value because the coroutine outlives the
// caller's string while it waits for the fetch.
eng::Seq MVVoxModel::loadSequence(std::string path, bool individual) {
    const std::string url = eng::Paths::dataUrl() + "/vox/" + path + ".vox";
    eng::FetchResult r;
    if (PlayerModels::isPlayerScene(path)) {
        // The player's own models live in the private folder, not the data folder.
        r.url = PlayerModels::modelPath(path);
        r.read = true;
        r.ok = !r.url.empty() && eng::readWholeFile(r.url, r.bytes);
        if (!r.ok) r.error = "no such model";
    } else {
        r = co_await eng::Fetch(url);
    }
    if (!r.ok) {
        eng::Log::error("[MVVoxModel] cannot read vox/" + path + ".vox: " + r.error);
        co_return;
    }
    // A level model is revealed cube by cube in one build mesh; a launcher skin only shows.
    const ModelBudget budget = justShow ? ModelBudget::Model() : ModelBudget::Level();
    std::shared_ptr<MVMainChunk> chunk = MVImporter::LoadVOXFromData(std::string_view(r.bytes), true, false, budget);
    if (!chunk) {
        eng::Log::error("[MVVoxModel] vox/" + path + ".vox is not a readable model");
        co_return;
    }
    chunk->voxelChunk.justShow = justShow;
    if (!justShow) {
        const auto order = MVImporter::BuildOrder(chunk->voxelChunk);
        // Checked before any scene object is made, so a refused model leaves nothing to tidy up.
        // The limit itself is allowed: 2708 cubes pass, 2709 do not.
        if (order.empty() || static_cast<int>(order.size()) > kMaxLevelCubes) {
            eng::Log::error("[MVVoxModel] vox/" + path + ".vox has " + std::to_string(order.size()) +
                            " cubes; a level model needs 1 to " + std::to_string(kMaxLevelCubes));
            co_return;
        }
    }
    std::shared_ptr<eng::Material> mat = justShow ? voxMaterialJustShow : voxMaterial;
    if (!mat) {
        // Without an assigned material one is made from the first chunk that needs it and kept for
        // later loads. It is a member so that LoadVOXFile() and Finished() can reset its clip
        // value too.
        if (!ownMaterial_) ownMaterial_ = MVImporter::DefaultMaterial(*chunk);
        mat = ownMaterial_;
    }
    if (paletteToTex)
        if (auto tex = chunk->PaletteToTexture()) mat->setTexture("_MainTex", tex);
    const bool withOrigin = static_cast<bool>(meshOrigin);
    const glm::vec3 origin = withOrigin ? meshOrigin->transform.localPosition : glm::vec3(0.0f);
    std::vector<eng::GameObject*> objs;
    if (individual)
        objs = withOrigin ? MVImporter::CreateIndividualVoxelObjects(*chunk, &transform(), mat, sizePerVox, origin)
                          : MVImporter::CreateIndividualVoxelObjects(*chunk, &transform(), mat, sizePerVox);
    else
        objs = withOrigin ? MVImporter::CreateVoxelObjects(*chunk, &transform(), mat, sizePerVox, origin)
                          : MVImporter::CreateVoxelObjects(*chunk, &transform(), mat, sizePerVox);
    if (!individual)
        for (eng::GameObject* o : objs) o->layer = defaultLayer;
    // From here the model counts as loaded: vox together with iNext at 0 makes modelReady() true,
    // and Running starts the clock and input in update().
    vox = chunk;
    iNext = 0;
    finished = LevelState::Running;
    timeout = false;
    // Holds back the first shot for half a second after the load, even when the finger is already
    // down or rapid fire is on, as both wait for this time.
    inputtimeout = eng::Time::now + 0.5;
    turnAroundUpdate();
}

void MVVoxModel::enemyShowWhite(int way, int indexBomb, int indexNpc) {
    if (CEnemy* e = enemy.get()) e->showWhite(way, indexBomb, indexNpc);
}

void MVVoxModel::enemyDead(int way, int indexBomb, int indexNpc) {
    if (CEnemy* e = enemy.get()) e->deadEnemy(way, indexBomb, indexNpc);
}

// Freezes the run: update() returns early while the flag is up, so haveTime stands still. Call it
// once per pause; a second call would overwrite stoptime and lose the part of the pause already
// passed.
void MVVoxModel::stopTime() {
    stoptime = eng::Time::now;
    timebestoped = true;
}

// Shifts the start time by the length of the pause instead of keeping a separate total. Stopped at
// 100 and continued at 107, beginTime moves on by 7 and the remaining time is the same as before.
// Without a running pause it does nothing.
void MVVoxModel::continueTime() {
    if (!timebestoped) return;
    const double span = eng::Time::now - stoptime;
    beginTime += span;
    // The rings stood still too; they resume where they were.
    if (CEnemy* e = enemy.get())
        for (EnemyData* d : {e->e1.get(), e->e2.get()})
            if (d) d->freezetime += span;
    timebestoped = false;
}

// The per-frame turn: expire rapid fire, count the clock, ease the model's rotation, move the
// launcher, play the winning turn, then read the fire button. Rapid fire is checked before the
// Idle exit, so its window also closes while no level is running.
void MVVoxModel::update() {
    if (justShow) return;
    if (!hero && gameRoot::inst && gameRoot::inst->HeroPlayer) InitVox(gameRoot::inst->HeroPlayer.get());
    if (!hero || timebestoped) return;
    const double now = eng::Time::now;
    const float dt = eng::Time::deltaTime;
    endRapidFire(false);
    if (finished == LevelState::Idle) return;
    if (finished == LevelState::Running) {
        // With 60 seconds for the level, 10 added and 65 elapsed, 5 remain. Falling below zero
        // raises timeout before Finished(), and that flag blocks both the winning turn and the
        // shots further down in this same frame.
        haveTime = longTime + haveTimeAdd - static_cast<float>(now - beginTime);
        if (haveTime < 0.0f) {
            haveTimeAdd = 0.0f;
            haveTime = 0.0f;
            timeout = true;
            Finished(LevelEndReason::TimeOut);
        }
    }
    const glm::quat base = gameTfm ? gameTfm->transform.rotation() : glm::quat(1, 0, 0, 0);
    // The exponential makes the easing depend on elapsed time rather than on the number of frames.
    // At the default speed of 25 and a frame of 0.02 s, the model covers about 39% of the
    // remaining turn.
    transform().setRotation(yaw::nlerp(transform().rotation(), voxelTurnTo * base, 1.0f - std::exp(-rotspeed * dt)));
    updateLauncherHeight(dt);
    // The flags leave out wall hits, time-outs and returns to the lobby. What remains is one full
    // turn starting from the launcher's heading, written over the rotation eased above.
    if (finished == LevelState::Ended && !boomed_ && !timeout && !returnMain && !colorfinished) {
        const float t = static_cast<float>(now - finishtime) * toHeightspeed;
        float y0 = 0.0f;
        if (launcher) {
            const glm::vec3 f = launcher->transform.forward();
            const eng::Transform* parent = transform().parent();
            const glm::vec3 local = parent ? glm::inverse(parent->rotation()) * f : f;
            y0 = yaw::of(local);
        }
        // toHeightspeed is applied here a second time, so progress is 0.5 * 0.5 = 0.25 per second
        // and the turn lasts 4 seconds. After 2 seconds s is 0.5 and the model stands half a turn
        // from y0.
        const float s = std::min(t * toHeightspeed, 1.0f);
        eulerFinish = glm::vec3(0.0f, glm::mix(y0, y0 + 360.0f, s), 0.0f);
        transform().setLocalEulerAngles(eulerFinish);
        floor = vox && !vox->voxelChunk.sortVoxels.empty() ? vox->voxelChunk.sortVoxels[0].y : 0.0f;
        if (t * toHeightspeed >= 1.0f) {
            // This flag is what winSequence() waits for. Idle then stops the per-frame work, so
            // the launcher is put straight at its final height here; the call with dt 0 carries
            // platform, wall and glass along without easing.
            colorfinished = true;
            finished = LevelState::Idle;
            if (shooter) {
                glm::vec3 p = shooter->transform.localPosition;
                shooter->transform.localPosition = glm::vec3(p.x, floor - 0.5f * sizePerVox, p.z);
                updateLauncherHeight(0.0f);
            }
        }
    }
    if (iNext >= 0 && !timeout) checkInput();
}

// Eases the launcher towards half a cube below floor and moves the platform, target wall and glass
// to the same height. It rises quickly while running and sinks slowly otherwise. A dt of 0 keeps
// the launcher where it is and just passes its height on.
void MVVoxModel::updateLauncherHeight(float dt) {
    updownspeed = finished == LevelState::Running ? upSpeed : downSpeed;
    float a = 1.0f - std::exp(-updownspeed * dt);
    // After a wall hit the step is ten times as large, capped at 1 so it cannot overshoot: a frame
    // of 0.02 s gives about 0.25 instead of 0.025.
    if (finished == LevelState::Ended && boomed_) a = std::min(1.0f, a * 10.0f);
    float h = floor - 0.5f * sizePerVox;
    if (eng::GameObject* s = shooter.get()) {
        glm::vec3 p = s->transform.localPosition;
        if (dt > 0.0f) p.y = glm::mix(p.y, h, a);
        s->transform.localPosition = p;
        h = p.y;
    }
    // Compared before taiziPos takes the new height, so the counter goes up only in frames in
    // which the walls really moved.
    if (taiziPos.y != h) Cbullet::wallsMoved += 1;
    taiziPos = glm::vec3(0.0f, h, 0.0f);
    if (CPlatform* p = plat.get()) {
        if (p->platform) p->platform->transform.localPosition = taiziPos;
        if (p->targetWall) {
            glm::vec3 w = p->targetWall->transform.localPosition;
            p->targetWall->transform.localPosition = glm::vec3(w.x, h, w.z);
        }
    }
    // The height can be below zero, for example -0.5 with floor 0 and cube size 1; the clamp keeps
    // the glass from being scaled inside out.
    if (glassObj) glassObj->transform.localScale = glm::vec3(1.0f, 1.0f, std::max(h, 0.0f));
}

// Ends the level once: the first reason stands, and later calls return until the state leaves
// Ended. Results are reported to the player at once, while the follow-up screens wait for the win
// or fail sequence.
void MVVoxModel::Finished(LevelEndReason failedStat) {
    if (finished == LevelState::Ended) return;
    voxelTurnTo = glm::quat(1, 0, 0, 0);
    if (voxMaterial) voxMaterial->setFloat("_Clip", 0.0f);
    if (ownMaterial_) ownMaterial_->setFloat("_Clip", 0.0f);
    CEnemy* e = enemy.get();
    if (e && e->lineShoot) e->lineShoot->gameObject()->setActive(false);
    finishtime = eng::Time::now;
    finished = LevelState::Ended;
    lastFailStat = failedStat;
    // Must come before fireUp(), which clears the hit counter only when rapid fire is off.
    endRapidFire(true);
    // A loss opens the result panel, under which the fire area never hears its finger lift. A
    // finger held through a won model keeps firing at the next one.
    if (failedStat != LevelEndReason::Won) fireUp();
    if (failedStat == LevelEndReason::Won) {
        iNext = -1;
        if (CPlatform* p = plat.get()) {
            if (p->e1) p->e1->gameObject()->setActive(false);
            if (p->e2) p->e2->gameObject()->setActive(false);
        }
        playSound("win", 0.0f);
        if (eng::GameObject* v = victoryTextObj.get()) {
            v->setActive(false);
            v->transform.setPosition(transform().position() + glm::vec3(0.0f, 4.0f, 0.0f));
            v->setActive(true);
        }
        bool pass = true;
        if (hero) {
            hero->updateScore();
            pass = hero->NewMissionEnd(nowIdx, LevelEndReason::Won, prog);
        }
        stopAllSequences();
        startSequence(winSequence(pass));
    } else {
        if (hero) hero->NewMissionEnd(nowIdx, failedStat, prog);
        // Other reasons, such as leaving for the lobby, start no sequence; the caller carries on
        // from there.
        if (failedStat == LevelEndReason::TimeOut || failedStat == LevelEndReason::WallHit) {
            stopAllSequences();
            startSequence(failSequence(failedStat));
        }
    }
}

// Waits for the winning turn to end, showing the victory effect once on the first check past 2
// seconds. Then it clears the rings and either reports the finished mission or, when pass is
// false, moves straight on to the next one.
eng::Seq MVVoxModel::winSequence(bool pass) {
    const double t = eng::Time::now + 2.0;
    bool shown = false;
    for (;;) {
        // Sampled before the wait, so after the turn has ended the loop still makes one short pass
        // of 0.1 s before it leaves.
        const bool over = colorfinished;
        co_await eng::WaitSeconds(over ? 0.1 : 0.5);
        if (!shown && eng::Time::now > t) {
            shown = true;
            if (eng::GameObject* v = victoryObj.get()) {
                v->setActive(false);
                v->transform.setPosition(transform().position());
                if (launcher) v->transform.setRotation(launcher->transform.rotation());
                v->setActive(true);
            }
        }
        if (over) break;
    }
    if (scaleRot) scaleRot->setEnabled(true);
    if (CEnemy* e = enemy.get()) e->ClearAll();
    if (!hero) co_return;
    if (pass) {
        hero->MissionFinish(nowIdx, LevelEndReason::Won);
    } else {
        if (glassObj) glassObj->setActive(false);
        hero->MissionNext();
    }
}

eng::Seq MVVoxModel::failSequence(LevelEndReason failedStat) {
    // A wall hit lets its burst play out; a time-out is a short beat on the clock's 00:00, as
    // the result card says why.
    co_await eng::WaitSeconds(failedStat == LevelEndReason::TimeOut ? kTimeUpBeat : 1.5);
    if (hero) hero->MissionFinish(nowIdx, failedStat);
}

// Leaves the level for the lobby. returnMain is raised before Finished() and holds even if the
// level had already ended, so update() plays no winning turn on the removed model. The launcher
// goes on sinking to the height of the first cube in the build order.
void MVVoxModel::returnToMain(LevelEndReason type) {
    if (CEnemy* e = enemy.get()) e->ClearAll();
    const float first = vox && !vox->voxelChunk.sortVoxels.empty() ? vox->voxelChunk.sortVoxels[0].y : 0.0f;
    removeModel();
    floor = first;
    returnMain = true;
    if (CPlatform* p = plat.get()) {
        p->showQuestion(true);
        if (p->targetWall) p->targetWall->setActive(false);  // back in the lobby: no play, no line
    }
    Finished(type);
    if (hero && hero->playerRoot)
        if (auto* g = hero->playerRoot->getComponent<CGame>()) g->breakContinue();
}

// Resumes the lost level where it stopped; the model and iNext were not touched by the loss, so
// building goes on from the same cube.
void MVVoxModel::beginContinue() {
    isRelife = true;
    // A press made before the panel opened does not fire into the wall just revived from.
    fireUp();
    // Takes the time spent on the result panel off the clock. Begun at 0, lost at 30 and revived
    // at 42, beginTime becomes 12 and 30 seconds still count as used.
    beginTime += eng::Time::now - finishtime;
    if (CEnemy* e = enemy.get()) e->stopRun = false;
    finished = LevelState::Running;
    boomed_ = false;
    playSound("revive", 0.0f);
    SetAnimator("relive", AnimatorParam::Integer, 1);
}
