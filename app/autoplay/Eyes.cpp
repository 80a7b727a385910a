/*
 * Builds one Sight from the live game state. look finds the hero and level through player() and
 * level(), copies the counters, then has ringSight measure both rings of the platform from the
 * launcher's position, with flightTime giving the shot's travel time. Nothing is kept between
 * calls: each picture stands alone, and Memory works out motion by comparing pictures.
 */
#include "app/autoplay/Eyes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "game/shell/GameLayers.h"
#include "game/level/CEnemy.h"
#include "game/level/CEnemyObject.h"
#include "game/shell/CGame.h"
#include "game/shell/CPlatform.h"
#include "game/level/MVVoxModel.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp::autoplay {

NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }
MVVoxModel* level() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }

namespace {

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

// Seconds a shot takes over `distance`: it closes on a point 100 ahead by 1 - e^(-speed dt)
// of the gap each frame, which a player learns as "the far ring takes longer".
float flightTime(float distance, float speed) {
    // The cap keeps the logarithm finite at 100 units and beyond. For distance 20 and speed 2,
    // share is 0.2 and the time is 0.223 / 2, about 0.11 s.
    const float share = std::min(0.99f, distance / 100.0f);
    return -std::log(1.0f - share) / std::max(0.01f, speed);
}

RingSight ringSight(const CEnemyObject* ring, const glm::vec3& muzzle, float shotRadius, float speed) {
    RingSight s;
    if (!ring || !ring->gameObject()->activeInHierarchy()) return s;
    const glm::vec2 centre = flat(ring->transform().position());
    const glm::vec2 toMuzzle = flat(muzzle) - centre;
    const float muzzleDistance = glm::length(toMuzzle);
    if (muzzleDistance < 1e-3f) return s;
    const glm::vec2 back = toMuzzle / muzzleDistance;
    float radius = 0.0f;
    for (size_t i = 0; i < ring->walls.size(); ++i) {
        const eng::GameObject* slot = ring->walls[i].get();
        if (!slot) continue;
        const glm::vec2 v = flat(slot->transform.position()) - centre;
        // Hidden slots count towards the radius too, so the ring keeps its size as walls
        // disappear.
        radius = std::max(radius, glm::length(v));
        // A shown wall; bonus slots are shown too but invisible and on their own layer.
        if (!slot->activeInHierarchy() || slot->layer != GameLayer::NPC) continue;
        // Cross and dot product give the signed angle from the muzzle's direction. With back (0,
        // -1), a wall at (1, 0) gives +90. The slot index is the key by which Memory::motion
        // matches a wall between pictures.
        const float a = std::atan2(back.x * v.y - back.y * v.x, back.x * v.x + back.y * v.y);
        s.walls[static_cast<int>(i)] = glm::degrees(a);
    }
    if (radius <= 0.0f) return s;
    s.present = true;
    s.crossTime = flightTime(muzzleDistance - radius, speed);
    const float slotHalf = 180.0f / static_cast<float>(std::max<size_t>(1, ring->walls.size()));
    // With 12 slots, shot radius 0.1 and ring radius 2, this is 15 + 2.9 degrees.
    s.halfWidth = slotHalf + glm::degrees(shotRadius / radius);
    return s;
}

}  // namespace

Sight look(double t) {
    Sight s;
    s.t = t;
    NetLiving* hero = player();
    MVVoxModel* m = level();
    if (!hero || !m) return s;
    const CGame* travel = hero->launcherTravel();
    // Memory judges no speed from a picture where this is false.
    s.playing = m->finished == LevelState::Running && m->modelReady() && hero->inGameingRealy && !m->boomed() && !m->timebestoped &&
                !(travel && travel->movestat > 0);
    s.level = m->nowIdx;
    s.timeLeft = m->haveTime;
    s.timeLimit = m->longTime + m->haveTimeAdd;
    s.built = std::max(0, m->iNext);
    s.cubes = m->cubeCount();
    s.rapidFire = hero->skillShooted;
    const CEnemy* e = m->enemy.get();
    s.frozen = e && e->freezeStat == 1;
    s.thawing = e && e->freezeStat == 2;
    s.enemiesLeft = e ? e->haveEnemy : 0;
    const CPlatform* p = m->plat.get();
    const eng::GameObject* muzzle = m->launcher.get();
    // The counters are already filled here; both rings stay absent, and Memory::shotAt skips them.
    if (!p || !muzzle) return s;
    const float scale = hero->globalScale();
    const float shotRadius = m->sizePerVox * 0.5f * scale;
    const float speed = m->bulletspd * scale;
    const glm::vec3 at = muzzle->transform.position();
    s.rings[0] = ringSight(p->e1.get(), at, shotRadius, speed);
    s.rings[1] = ringSight(p->e2.get(), at, shotRadius, speed);
    return s;
}

}  // namespace vp::autoplay
