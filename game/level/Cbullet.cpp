/*
 * Carries one shot from its birth point to the block it builds or the wall it hits. InitBullet
 * must come first, as update does nothing without a hero; from then on update either plays out a
 * death through the `boomed` stages or calls arrive or fly. fly sweeps a sphere ahead of the step
 * and passes a wall to wallHit. Arrivals and super hits only set destorying_, and the following
 * update returns the object to the pool through destoryBullet. The live count is shared by all
 * shots, and wallsMoved links the sweeps to the turning of CEnemy's rings.
 */
#include "game/level/Cbullet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/fx/TemplateList.h"
#include "game/level/CEnemy.h"
#include "game/level/CEnemyObject.h"
#include "game/shell/LevelPool.h"
#include "game/level/MVVoxModel.h"
#include "game/fx/CommomUtils.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"
#include "game/shell/GameLayers.h"

void Cbullet::InitBullet(MVVoxModel* vox, int gid_, NetLiving* hero_, const glm::vec3& born_, const glm::vec3& dir_,
                         float maxRange_, float spd, float size_, bool super_, int, int, int mouseDownno,
                         const glm::vec4& staticColor) {
    // The flag ties each shot to exactly one count, so a repeated InitBullet does not add it
    // twice.
    if (!counted_) bulletNowCount += 1;
    counted_ = true;
    boomed = 0;
    voxModel = vox;
    gid = gid_;
    hero = hero_;
    born = born_;
    // Normalising a zero vector would give NaN, so such a direction becomes +z.
    dir = glm::length(dir_) > 0.0f ? glm::normalize(dir_) : glm::vec3(0, 0, 1);
    maxRange = maxRange_;
    bulletspeed = spd;
    size = size_;
    super = super_;
    mouseNo = mouseDownno;
    layerNpc = 1u << GameLayer::NPC;
    layerBonus = 1u << GameLayer::BonusPoint;
    allLayer = layerNpc | layerBonus;
    targetpos = born + dir * maxRange;
    const float scale = hero ? hero->globalScale() : 1.0f;
    // This is the radius for the sphere cast, hence the half: size 0.4 at scale 1 gives 0.2.
    bulletSize = size * 0.5f * scale;
    buildTfm = vox ? vox->gameObject() : nullptr;

    if (vox) {
        targetCurrent = vox->currentObj();
        at = vox->transform().transformPoint(targetCurrent);
        // The floor keeps fly from dividing by zero when the shot is born on its target.
        alldis = std::max(glm::distance(born, at), 1e-4f);
        glm::vec3 centre = vox->transform().position();
        // Taken at the shot's own height, so centerdis is a level distance. fly looks for walls
        // only until the shot has gone that far.
        centre.y = born.y;
        centerdis = glm::distance(born, centre);
    }
    corFrom = staticColor;
    psColor = glm::vec4(glm::vec3(corFrom), 1.0f);
    trailFrom = glm::vec4(glm::vec3(corFrom), 0.35f);

    eng::GameObject* go = gameObject();
    auto* trail = go->getComponentInChildren<eng::TrailRenderer>(true);
    if (trail) {
        trail->startColor = trailFrom;
        trail->endColor = trailFrom;
    }
    if (super) {
        go->transform.setRotation(glm::quat(1, 0, 0, 0));
        CEnemy* e = vox ? vox->enemy.get() : nullptr;
        // A super shot is drawn as a line: point 0 is fixed here, and fly, arrive and wallHit move
        // point 1.
        if (e && e->lineShoot) {
            e->lineShoot->setPositionCount(2);
            e->lineShoot->SetPosition(0, born);
        }
    } else {
        if (auto* r = go->getComponentInChildren<eng::MeshRenderer>(true))
            if (r->material) r->material->setColor("_ReflectColor", corFrom);
        if (trail) {
            // Pooled objects come back with the width set last time, so the first width seen for
            // each gid is kept as the base. Otherwise a trail of 0.2 at size 0.5 would shrink to
            // 0.1, then 0.05.
            auto it = bulletTrailWidthDict.find(gid);
            if (it == bulletTrailWidthDict.end()) it = bulletTrailWidthDict.emplace(gid, trail->startWidth).first;
            trail->startWidth = it->second * size * scale;
        }
    }
    // Drops the points left from the object's previous use.
    if (trail) trail->Clear();
    que = go->transform.rotation();

    if (super)
        pitch = globalData::shootSoundPitchParm * globalData::shootSoundPitchMax;
    else if (!hero || hero->bulletCountAppend <= 0)
        pitch = 1.0f;
    else
        pitch = 1.0f + globalData::shootSoundPitchParm * static_cast<float>(hero->bulletCountAppend);
    go->setActive(true);
}

void Cbullet::update() {
    if (!hero || destoryed) return;
    MVVoxModel* vox = voxModel.get();
    // An overlay that stops the level clock stops the shots in the air with it.
    if (vox && vox->timebestoped) return;
    const double now = eng::Time::now;
    eng::Transform& t = transform();
    if (boomed == 2) {
        if (now - boomtime > boomlongtime + 0.1) {
            if (vox) vox->setBoomed(true);
            boomed = 3;
            destorying_ = true;
            if (hero->userData.setupVibrate == 1) CommomUtils::Vibrator(200);
        }
        return;
    }
    // After a wall hit the shot flies back on a parabola, p = hit + v * e + g * e^2 / 2, with v
    // chosen in wallHit so that it reaches its birth point at boomlongtime. The hero dies at that
    // moment.
    if (boomed == 1) {
        const float e = static_cast<float>(now - boomtime);
        boomG = glm::vec3(0.0f, e * e * (boomGravity * 0.5f), 0.0f);
        t.setPosition(m_Hit.point + boomSpeedV * e + boomG);
        boomrot.x -= 10.0f;
        t.setLocalEulerAngles(boomrot);
        if (e > boomlongtime) {
            if (vox) vox->SetAnimator("die", AnimatorParam::Integer, 1);
            boomed = 2;
            hero->dead();
        }
        return;
    }
    // Covers shots that have finished as well as those still flying when the level ends or another
    // shot hits a wall. The shot that caused the death never gets here during its fall, because
    // the branches above return first.
    if (destorying_ || !vox || vox->finished != LevelState::Running || hero->boomed) {
        destoryBullet();
        return;
    }
    targetCurrent = vox->currentObj();
    at = vox->transform().transformPoint(targetCurrent);
    const glm::vec3 pos = t.position();
    // Uses the target's height, so distance is measured on the level and the shot follows the
    // target up or down.
    bulletat = glm::vec3(pos.x, at.y, pos.z);
    const glm::vec3 toAt = at - bulletat;
    const float len = glm::length(toAt);
    const glm::vec3 d = len > 1e-6f ? toAt / len : glm::vec3(0.0f);
    // A negative dot product means the target now lies behind: flying along +z at 5.2 with the
    // target at 5.0 gives -1. Testing the side rather than the distance catches a step that jumps
    // over the target.
    if (glm::dot(dir, d) < 0.0f || len <= 1e-6f)
        arrive();
    else
        fly(eng::Time::deltaTime);
}

// Snaps the shot onto its target, scores it and shows the effect. The shot stays under the model
// until the next update, when destoryNext makes destoryBullet call showNext.
void Cbullet::arrive() {
    MVVoxModel* vox = voxModel.get();
    eng::Transform& t = transform();
    t.setPosition(at);
    CEnemy* e = vox->enemy.get();
    if (super) {
        lineLastDis = glm::distance(born, at);
        if (e && e->lineShoot) e->lineShoot->SetPosition(1, born + dir * lineLastDis);
    } else {
        t.setRotation(vox->transform().rotation());
    }
    t.setParent(&vox->transform(), true);
    destorying_ = true;
    destoryNext = true;

    hero->addScoreHit(bonus, mouseNo);
    hero->AddNowScore(1);
    if (hero->userData.setupVibrate == 1 && (super || vox->inputSpeed > 0.3f)) CommomUtils::Vibrator(15);
    vox->playSound("build", pitch);
    if (vox->backMouseDown) hero->AddBulletCountAppend();

    TemplateList* tl = TemplateList::inst;
    if (tl && tl->boxBoom) {
        if (eng::GameObject* fx = LevelPool::take(tl->boxBoom, nullptr)) {
            fx->transform.setRotation(vox->transform().rotation());
            fx->transform.setPosition(at);
            fx->transform.localScale = glm::vec3(size * hero->globalScale());
            fx->transform.setParent(&vox->transform(), true);
            for (auto* ps : fx->getComponentsInChildren<eng::ParticleSystem>(true)) {
                ps->startColor = psColor;
                ps->endColor = glm::vec4(glm::vec3(psColor), 0.0f);
                ps->Play();
            }
            fx->setActive(true);
            LevelPool::autoReturn(fx, tl->boxBoom->GID, 3.0f, true);
        }
    }
}

void Cbullet::fly(float dt) {
    MVVoxModel* vox = voxModel.get();
    CEnemy* e = vox->enemy.get();
    eng::Transform& t = transform();
    if (super && e && e->lineShoot) e->lineShoot->SetPosition(1, born + dir * lineLastDis);
    // An exponential approach whose result does not depend on how time is cut into frames: speed 5
    // over 0.1 s covers 39% of the remaining way, in one step or in two.
    const float factor = 1.0f - std::exp(-bulletspeed * dt);
    const glm::vec3 to = glm::mix(bulletat, targetpos, factor);
    const float nowDis = glm::distance(bulletat, to);
    const float passDis = glm::distance(born, to);
    if (passDis < centerdis && nowDis > 0.0f) {
        eng::RaycastHit hit;
        if (sweep(bulletat, nowDis, allLayer, hit)) {
            eng::GameObject* hitObj = hit.gameObject();
            if (hitObj && hitObj->layer == GameLayer::BonusPoint) {
                // The near miss is remembered across frames and paid out in arrive, unless a wall
                // hit cancels it below.
                bonus = true;
                // A wall may stand further along the same step.
                eng::RaycastHit wall;
                if (sweep(bulletat, nowDis, layerNpc, wall)) {
                    m_HitDetect = true;
                    m_Hit = wall;
                }
            } else {
                m_HitDetect = true;
                m_Hit = hit;
            }
            if (m_HitDetect && !super) bonus = false;
        }
        if (m_HitDetect) {
            wallHit(m_Hit);
            return;
        }
    }
    t.setPosition(to);
    if (!super) {
        // The share of the way covered: with alldis 10 and 2.5 left it is 0.75. The shot thus
        // turns gradually and is aligned with the model when it lands.
        const float f = std::clamp(1.0f - glm::distance(at, bulletat) / alldis, 0.0f, 1.0f);
        glm::quat target = vox->transform().rotation();
        glm::quat from = que;
        // q and -q are the same rotation; flipping the sign makes slerp take the shorter way
        // round.
        if (glm::dot(from, target) < 0.0f) target = -target;
        t.setRotation(glm::normalize(glm::slerp(from, target, f)));
    }
}

// Syncing physics is shared by all shots through the statics: it happens once per frame, and again
// only if the rings have turned since the last sync.
bool Cbullet::sweep(const glm::vec3& from, float distance, unsigned mask, eng::RaycastHit& hit) const {
    static long long syncedFrame = -1;
    static unsigned syncedWalls = 0;
    if (syncedFrame != eng::Time::frameCount || syncedWalls != wallsMoved) {
        eng::Physics::SyncTransforms();
        syncedFrame = eng::Time::frameCount;
        syncedWalls = wallsMoved;
    }
    return eng::Physics::SphereCast(from, bulletSize, dir, hit, distance, mask, false);
}

// A super shot simply ends at the wall. A normal one costs the hero the level: it stops the rings,
// flashes the hit group and starts the fall that update plays out.
void Cbullet::wallHit(const eng::RaycastHit& hit) {
    MVVoxModel* vox = voxModel.get();
    CEnemy* e = vox->enemy.get();
    eng::Transform& t = transform();
    if (super) {
        destorying_ = true;
        lineLastDis = glm::distance(hit.point, born);
        if (e && e->lineShoot) e->lineShoot->SetPosition(1, born + dir * lineLastDis);
        vox->playSound("hitwall2", 0.0f);
    } else {
        hero->boomed = true;
        boomed = 1;
        if (e) e->stopRun = true;
        eng::Transform* slot = hit.transform() ? hit.transform()->parent() : nullptr;
        eng::Transform* ring = slot ? slot->parent() : nullptr;
        if (CEnemyObject* obj = ring ? ring->gameObject()->getComponent<CEnemyObject>() : nullptr)
            vox->enemyShowWhite(obj->way, -1, obj->slotIndexOf(slot->gameObject()));
        vox->playSound("hitwall", 0.0f);
    }
    boomtime = eng::Time::now;
    t.setPosition(hit.point);
    TemplateList* tl = TemplateList::inst;
    if (tl && tl->deadBoom)
        if (eng::GameObject* fx = LevelPool::take(tl->deadBoom, LevelPool::effectContainer())) {
            fx->transform.setPosition(hit.point);
            LevelPool::autoReturn(fx, tl->deadBoom->GID, 2.0f, true);
        }
    // Solves the parabola for its starting speed. With a height difference of 1, gravity -10 and
    // 0.5 s, the vertical speed is 2 + 2.5 = 4.5, and 4.5 * 0.5 - 1.25 gives 1 again.
    boomSpeedV = glm::vec3((born.x - hit.point.x) / boomlongtime,
                           (born.y - hit.point.y) / boomlongtime - 0.5f * boomGravity * boomlongtime,
                           (born.z - hit.point.z) / boomlongtime);
    boomrot = t.localEulerAngles();
}

// Only the component is destroyed; its object goes back to the pool for another shot.
void Cbullet::destoryBullet() {
    if (destoryed) return;
    if (destoryNext)
        if (MVVoxModel* vox = voxModel.get()) vox->showNext();
    destoryed = true;
    LevelPool::give(gid, gameObject());
    if (counted_) bulletNowCount = std::max(0, bulletNowCount - 1);
    // Cleared so that onDestroy, which follows from the destroy call, does not subtract this shot
    // a second time.
    counted_ = false;
    eng::GameObject::destroy(this);
}

// A bullet that goes with its scene still leaves the live count.
void Cbullet::onDestroy() {
    if (counted_) bulletNowCount = std::max(0, bulletNowCount - 1);
    counted_ = false;
}
