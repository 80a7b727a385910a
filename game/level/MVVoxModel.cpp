#include "game/level/MVVoxModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Fun.h"
#include "game/fx/CPlayerSound.h"
#include "game/fx/TemplateList.h"
#include "game/level/CEnemy.h"
#include "game/level/CEnemyObject.h"
#include "game/level/CGame.h"
#include "game/level/CPlatform.h"
#include "game/level/Cbullet.h"
#include "game/level/LevelPool.h"
#include "game/level/MVImporter.h"
#include "game/level/MVVoxModelMesh.h"
#include "game/level/MVVoxModelVoxel.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {

float yawOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

// The turn about the vertical axis taking direction a to direction b (heights ignored).
glm::quat yawFromTo(const glm::vec3& a, const glm::vec3& b) {
    return eng::eulerToQuat(glm::vec3(0.0f, yawOf(b) - yawOf(a), 0.0f));
}

glm::vec3 flat(const glm::vec3& v) {
    glm::vec3 f(v.x, 0.0f, v.z);
    const float l = glm::length(f);
    return l > 1e-6f ? f / l : glm::vec3(0.0f);
}

glm::quat nlerp(glm::quat a, const glm::quat& b, float t) {
    if (glm::dot(a, b) < 0.0f) a = -a;
    return glm::normalize(glm::quat(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t), glm::mix(a.y, b.y, t),
                                    glm::mix(a.z, b.z, t)));
}

}  // namespace

void MVVoxModel::awake() {}

void MVVoxModel::start() {
    if (!justShow && gameRoot::inst && !gameRoot::inst->voxModel) gameRoot::inst->voxModel = this;
}

void MVVoxModel::onDestroy() {}

float MVVoxModel::heroScale() const { return hero ? hero->globalScale() : 1.0f; }

void MVVoxModel::playSound(const std::string& name, float pitch) {
    if (!hero || !hero->playerRoot) return;
    if (auto* s = hero->playerRoot->getComponent<CPlayerSound>()) s->playSound(name, pitch);
}

void MVVoxModel::InitVox(NetLiving* player) {
    hero = player;
    enemy = getComponent<CEnemy>();
    const std::string skin = hero && !hero->userData.useVoxModel.empty() ? std::string(hero->userData.useVoxModel) : kDefaultShooter;
    changeShooter(skin, GetShooterScale(skin));
}

void MVVoxModel::setBoomed(bool on) {
    boomed_ = on;
    if (on) Finished(LevelEndReason::WallHit);
}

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

void MVVoxModel::clearModel() {
    stopAllSequences();
    removeModel();
    vox.reset();
    iNext = -1;
}

void MVVoxModel::LoadVOXFile(const std::string& path, bool asIndividualVoxels) {
    colorfinished = false;
    boomed_ = false;
    returnMain = false;
    iNext = -1;
    finished = LevelState::Idle;
    if (launcher) {
        glm::vec3 p = launcher->transform.localPosition;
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
    removeModel();
    vox.reset();
    if (path.empty()) {
        eng::Log::error("[MVVoxModel] Invalid file path");
    } else {
        stopAllSequences();
        startSequence(loadSequence(path, asIndividualVoxels));
    }
    if (!justShow)
        if (CPlatform* p = plat.get())
            if (p->targetWall && !p->targetWall->activeSelf()) p->targetWall->setActive(true);
}

eng::Seq MVVoxModel::loadSequence(std::string path, bool individual) {
    const std::string url = eng::Paths::dataUrl() + "/vox/" + path + ".vox";
    eng::FetchResult r = co_await eng::Fetch(url);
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
        if (order.empty() || static_cast<int>(order.size()) > kMaxLevelCubes) {
            eng::Log::error("[MVVoxModel] vox/" + path + ".vox has " + std::to_string(order.size()) +
                            " cubes; a level model needs 1 to " + std::to_string(kMaxLevelCubes));
            co_return;
        }
    }
    std::shared_ptr<eng::Material> mat = justShow ? voxMaterialJustShow : voxMaterial;
    if (!mat) {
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
    vox = chunk;
    iNext = 0;
    finished = LevelState::Running;
    timeout = false;
    inputtimeout = eng::Time::now + 0.5;
    turnAroundUpdate();
}

int MVVoxModel::cubeCount() const { return vox ? static_cast<int>(vox->voxelChunk.sortVoxels.size()) : 0; }

glm::vec3 MVVoxModel::currentObj() const {
    if (!vox || iNext < 0 || iNext >= cubeCount()) return glm::vec3(0.0f);
    return vox->voxelChunk.sortVoxels[iNext];
}

glm::vec4 MVVoxModel::getNext(int) {
    if (iNext == -1 || !vox || vox->voxelChunk.meshs.empty() || !vox->voxelChunk.meshs[0]) return lastGetColor;
    const auto& colors = vox->voxelChunk.meshs[0]->data.colors;
    const size_t v = static_cast<size_t>(24) * static_cast<size_t>(iNext);
    if (v < colors.size()) lastGetColor = colors[v];
    return lastGetColor;
}

void MVVoxModel::enemyShowWhite(int way, int indexBomb, int indexNpc) {
    if (CEnemy* e = enemy.get()) e->showWhite(way, indexBomb, indexNpc);
}

void MVVoxModel::enemyDead(int way, int indexBomb, int indexNpc) {
    if (CEnemy* e = enemy.get()) e->deadEnemy(way, indexBomb, indexNpc);
}

void MVVoxModel::SetAnimator(const std::string& name, AnimatorParam type, int value) {
    eng::Animator* a = shooterAnimator.get();
    if (a && a->gameObject()->activeInHierarchy() && type == AnimatorParam::Integer) a->SetInteger(name, value);
}

void MVVoxModel::VisableShooter(bool show) {
    if (shooterandroad) shooterandroad->setActive(show);
    if (show) SetAnimator("idle", AnimatorParam::Integer, 1);
}

float MVVoxModel::GetShooterScale(const std::string& name) {
    if (!gameRoot::inst) return 1.0f;
    for (const auto& [id, row] : gameRoot::inst->skinXMLDict)
        if (row.voxname == name) return row.fscale;
    return 1.0f;
}

ShooterKind MVVoxModel::shooterKind() const {
    if (beVoxelShooter == kNoShooter) return ShooterKind::None;
    if (beVoxelShooter == kDefaultShooter) return ShooterKind::Default;
    return ShooterKind::Skin;
}

void MVVoxModel::changeShooter(const std::string& name, float scale) {
    TemplateList* tl = TemplateList::inst;
    eng::GameObject* holder = shooterandroad.get();
    auto replace = [&](const std::shared_ptr<GameTemplate>& t) -> eng::GameObject* {
        if (shooterAnimator) eng::GameObject::destroy(shooterAnimator->gameObject());
        shooterAnimator.reset();
        if (!holder || !t) return nullptr;
        eng::GameObject* go = t->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (!go) return nullptr;
        go->transform.setParent(&holder->transform, false);
        go->transform.localPosition = glm::vec3(0.0f);
        go->transform.localRotation = glm::quat(1, 0, 0, 0);
        go->transform.localScale = glm::vec3(1.0f);
        shooterAnimator = go->getComponentInChildren<eng::Animator>(true);
        return go;
    };
    if (name == kDefaultShooter) {
        if (shooterKind() != ShooterKind::Default) {
            replace(tl ? tl->shooterDefaultPerfab : nullptr);
            beVoxelShooter = kDefaultShooter;
            if (holder) holder->transform.localScale = glm::vec3(1.0f);
        }
    } else {
        eng::GameObject* model = nullptr;
        if (shooterKind() != ShooterKind::Skin) model = replace(tl ? tl->shooterVoxelPerfab : nullptr);
        else if (shooterAnimator) model = shooterAnimator->gameObject();
        beVoxelShooter = name;
        if (holder) holder->transform.localScale = glm::vec3(scale);
        if (model)
            if (auto* show = model->getComponentInChildren<MVVoxModel>(true)) show->LoadVOXFile(name, false);
    }
    SetAnimator("idle", AnimatorParam::Integer, 1);
}

void MVVoxModel::arPlay() {
    arPuting = true;
    if (hero) hero->isAR = true;
    if (gameTfm && hero) gameTfm->transform.localScale = glm::vec3(hero->userData.arScale);
    if (gameCamera) gameCamera->gameObject()->setActive(false);
}

void MVVoxModel::arEnd() {
    if (hero) hero->isAR = false;
    if (gameCamera) gameCamera->gameObject()->setActive(true);
    if (gameTfm) gameTfm->transform.localScale = glm::vec3(1.0f);
}

void MVVoxModel::arPlayBegin() { eng::Log::info("arPlayBegin ."); }

void MVVoxModel::fireDown() {
    backMouseDown = true;
    backMouseDownNo += 1;
    backMouseDownTime = eng::Time::now;
}

void MVVoxModel::fireUp() {
    backMouseDown = false;
    // The hit-pitch counter survives a release inside the rapid-fire window.
    if (hero && !hero->skillShooted) hero->ClearBulletCount();
}

void MVVoxModel::stopTime() {
    stoptime = eng::Time::now;
    timebestoped = true;
}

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

void MVVoxModel::endRapidFire(bool force) {
    if (!hero || !hero->skillShooted) return;
    if (!force && eng::Time::now <= hero->skillShootEndTime) return;
    hero->skillShooted = false;
    if (CEnemy* e = enemy.get())
        if (e->lineShoot) e->lineShoot->gameObject()->setActive(false);
}

void MVVoxModel::update() {
    if (justShow) return;
    if (!hero && gameRoot::inst && gameRoot::inst->HeroPlayer) InitVox(gameRoot::inst->HeroPlayer.get());
    if (!hero || timebestoped) return;
    const double now = eng::Time::now;
    const float dt = eng::Time::deltaTime;
    endRapidFire(false);
    if (finished == LevelState::Idle) return;
    if (finished == LevelState::Running) {
        haveTime = longTime + haveTimeAdd - static_cast<float>(now - beginTime);
        if (haveTime < 0.0f) {
            haveTimeAdd = 0.0f;
            haveTime = 0.0f;
            timeout = true;
            Finished(LevelEndReason::TimeOut);
        }
    }
    const glm::quat base = gameTfm ? gameTfm->transform.rotation() : glm::quat(1, 0, 0, 0);
    transform().setRotation(nlerp(transform().rotation(), voxelTurnTo * base, 1.0f - std::exp(-rotspeed * dt)));
    updateLauncherHeight(dt);
    if (finished == LevelState::Ended && !boomed_ && !timeout && !returnMain && !colorfinished) {
        const float t = static_cast<float>(now - finishtime) * toHeightspeed;
        float y0 = 0.0f;
        if (launcher) {
            const glm::vec3 f = launcher->transform.forward();
            const eng::Transform* parent = transform().parent();
            const glm::vec3 local = parent ? glm::inverse(parent->rotation()) * f : f;
            y0 = yawOf(local);
        }
        const float s = std::min(t * toHeightspeed, 1.0f);
        eulerFinish = glm::vec3(0.0f, glm::mix(y0, y0 + 360.0f, s), 0.0f);
        transform().setLocalEulerAngles(eulerFinish);
        floor = vox && !vox->voxelChunk.sortVoxels.empty() ? vox->voxelChunk.sortVoxels[0].y : 0.0f;
        if (t * toHeightspeed >= 1.0f) {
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

void MVVoxModel::updateLauncherHeight(float dt) {
    updownspeed = finished == LevelState::Running ? upSpeed : downSpeed;
    float a = 1.0f - std::exp(-updownspeed * dt);
    if (finished == LevelState::Ended && boomed_) a = std::min(1.0f, a * 10.0f);
    float h = floor - 0.5f * sizePerVox;
    if (eng::GameObject* s = shooter.get()) {
        glm::vec3 p = s->transform.localPosition;
        if (dt > 0.0f) p.y = glm::mix(p.y, h, a);
        s->transform.localPosition = p;
        h = p.y;
    }
    if (taiziPos.y != h) Cbullet::wallsMoved += 1;
    taiziPos = glm::vec3(0.0f, h, 0.0f);
    if (CPlatform* p = plat.get()) {
        if (p->platform) p->platform->transform.localPosition = taiziPos;
        if (p->targetWall) {
            glm::vec3 w = p->targetWall->transform.localPosition;
            p->targetWall->transform.localPosition = glm::vec3(w.x, h, w.z);
        }
    }
    if (glassObj) glassObj->transform.localScale = glm::vec3(1.0f, 1.0f, std::max(h, 0.0f));
}

void MVVoxModel::checkInput() {
    // The player's flag is up from the wall hit itself, the level's only once the bullet is back.
    if (finished != LevelState::Running || boomed_ || arPuting || !hero || hero->boomed || !hero->inGameingRealy) return;
    const double now = eng::Time::now;
    if (hero->skillShooted) {
        if (now < hero->skillShootBeginTime) return;
        if (now >= inputtimeout) {
            if (CEnemy* e = enemy.get())
                if (e->lineShoot) e->lineShoot->gameObject()->setActive(true);
            inputtimeout = now + inputspdMax;
            shoot();
        }
        return;
    }
    if (!backMouseDown) return;
    inputSpeed = static_cast<float>(now - backMouseDownTime) * inputspdRate;
    inputspdNow = glm::mix(inputspdMin, inputspdMax, std::clamp(inputSpeed, 0.0f, 1.0f));
    if (now >= inputtimeout) {
        inputtimeout = now + inputspdNow;
        shoot();
    }
}

void MVVoxModel::shoot() {
    if (boomed_ || !launcher) return;
    const glm::vec3 muzzle = launcher->transform.position();
    const bool rapid = hero && hero->skillShooted;
    TemplateList* tl = TemplateList::inst;
    const std::shared_ptr<GameTemplate> t = tl ? (rapid ? tl->bullet2 : tl->bullet) : nullptr;
    SetAnimator("fire", AnimatorParam::Integer, 1);
    if (!t) return;
    eng::GameObject* go = LevelPool::take(t, shooter ? &shooter->transform : nullptr);
    if (!go) return;
    go->transform.setPosition(muzzle);
    go->transform.setRotation(launcher->transform.rotation());
    go->transform.localScale = glm::vec3(sizePerVox * heroScale() * 1.01f);
    auto* b = go->addComponent<Cbullet>();
    b->InitBullet(this, t->GID, hero.get(), muzzle, launcher->transform.forward(), 100.0f, bulletspd * heroScale(), sizePerVox,
                  rapid, 0, 0, backMouseDownNo, getNext());
}

void MVVoxModel::showNext() {
    if (iNext == -1 || boomed_ || returnMain || !vox) return;
    vox->voxelChunk.revealCube(iNext);
    iNext += 1;
    const int n = cubeCount();
    prog = n > 0 ? iNext * 100 / n : 100;
    setRot();
    GameEvents::cubeRevealed.emit(CubeRevealed{iNext - 1, prog});
    if (iNext < n) {
        turnAroundUpdate();
    } else {
        prog = 100;
        Finished(LevelEndReason::Won);
    }
}

void MVVoxModel::setRot() {
    const glm::quat base = gameTfm ? gameTfm->transform.rotation() : glm::quat(1, 0, 0, 0);
    transform().setRotation(voxelTurnTo * base);
}

void MVVoxModel::turnAroundUpdate() {
    if (justShow) return;
    const glm::vec3 c = currentObj();
    floor = c.y;
    if (c.y != lastY) {
        lastY = c.y;
        newZ = true;
    }
    if (c.z != lastZ) {
        lastZ = c.z;
        newZ = true;
    }
    eng::Transform& t = transform();
    const glm::vec3 mf = flat(t.forward()), mr = flat(t.right());
    glm::vec3 d = flat(t.transformPoint(c) - t.position());
    if (d == glm::vec3(0.0f)) d = mf;
    glm::quat turn;
    if (lastZ != 0.0f) {
        const float s = glm::dot(d, mf) >= 0.0f ? 1.0f : -1.0f;
        fwd = static_cast<int>(s);
        turn = yawFromTo(d, s * mf);
        newDot = glm::dot(d, mr);
    } else if (newZ) {
        newZ = false;
        fwd = 1;
        turn = yawFromTo(d, mf);
        newDot = glm::dot(d, mr);
    } else {
        const float dr = glm::dot(d, mr);
        const bool same = (dr < 0.0f && newDot < 0.0f) || (dr >= 0.0f && newDot >= 0.0f);
        const float s = static_cast<float>(same ? fwd : -fwd);
        turn = yawFromTo(d, s * mf);
    }
    const glm::vec3 lf = launcher ? launcher->transform.forward() : glm::vec3(0, 0, 1);
    voxelTurnTo = turn * yawFromTo(glm::vec3(0, 0, 1), lf);
}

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
    endRapidFire(true);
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
        if (failedStat == LevelEndReason::TimeOut || failedStat == LevelEndReason::WallHit) {
            stopAllSequences();
            startSequence(failSequence(failedStat));
        }
    }
}

eng::Seq MVVoxModel::winSequence(bool pass) {
    const double t = eng::Time::now + 2.0;
    bool shown = false;
    for (;;) {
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
    co_await eng::WaitSeconds(1.5);
    if (hero) hero->MissionFinish(nowIdx, failedStat);
}

void MVVoxModel::returnToMain(LevelEndReason type) {
    if (CEnemy* e = enemy.get()) e->ClearAll();
    const float first = vox && !vox->voxelChunk.sortVoxels.empty() ? vox->voxelChunk.sortVoxels[0].y : 0.0f;
    removeModel();
    floor = first;
    returnMain = true;
    if (CPlatform* p = plat.get()) p->showQuestion(true);
    Finished(type);
    if (hero && hero->playerRoot)
        if (auto* g = hero->playerRoot->getComponent<CGame>()) g->breakContinue();
}

void MVVoxModel::beginContinue() {
    isRelife = true;
    beginTime += eng::Time::now - finishtime;
    if (CEnemy* e = enemy.get()) e->stopRun = false;
    finished = LevelState::Running;
    boomed_ = false;
    playSound("revive", 0.0f);
    SetAnimator("relive", AnimatorParam::Integer, 1);
}
