/*
 * Flies the launcher to the next target in two legs and then tells the player object to go on.
 * InitGame must run first to find the launcher and the clear effect; move sets up the first leg,
 * and update advances it by elapsed time. movestat is 0 at rest, 1 on the approach and 2 on the
 * final leg. The clear effect runs on its own state and timer, so it can outlast the flight.
 */
#include "game/shell/CGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/shell/LevelStage.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {

// Degrees from the z axis towards the x axis: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float yawOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

// About the vertical axis only, so a half turn never tips the launcher over.
glm::quat yawFromTo(const glm::vec3& a, const glm::vec3& b) {
    // A direction that is nearly vertical has no usable yaw, so the identity rotation is returned
    // (w comes first).
    if (glm::length(glm::vec2(a.x, a.z)) < 1e-6f || glm::length(glm::vec2(b.x, b.z)) < 1e-6f) return {1, 0, 0, 0};
    return eng::eulerToQuat(glm::vec3(0.0f, yawOf(b) - yawOf(a), 0.0f));
}

void finishAnimation(bool on) {
    if (LevelStage::finishAnimation) LevelStage::finishAnimation(on);
}

}  // namespace

void CGame::InitGame(NetLiving* player) {
    hero = player;
    if (gameRoot::inst && gameRoot::inst->gameShootRoot)
        if (eng::Transform* t = gameRoot::inst->gameShootRoot->transform.find("Shooter")) shooter = t->gameObject();
    if (gameRoot::inst && gameRoot::inst->game)
        if (eng::Transform* t = gameRoot::inst->game->transform.find("VoxClearAni")) voxClearAni = t->gameObject();
}

void CGame::resetPos() {
    movestat = 0;
    if (eng::GameObject* s = shooter.get()) {
        s->transform.setPosition(glm::vec3(0.0f));
        s->transform.setRotation(glm::quat(1, 0, 0, 0));
    }
    if (eng::GameObject* fx = voxClearAni.get()) {
        fx->transform.setPosition(glm::vec3(0.0f, 5.0f, 20.0f));
        fx->setActive(false);
    }
}

void CGame::move(eng::GameObject* to) {
    eng::GameObject* s = shooter.get();
    if (!to || !s) return;
    movestat = 1;
    movetarget = to;
    movebegintime = eng::Time::now;
    beginv3 = s->transform.position();
    // The first leg ends 40 units behind the target along its forward axis; the second closes in
    // to 20.
    targetpos = to->transform.position() - 40.0f * to->transform.forward();
    const glm::vec3 path = targetpos - beginv3;
    // A zero-length path cannot be normalised, so a launcher already in place keeps its facing.
    targetdir = glm::length(path) > 1e-6f ? glm::normalize(path) : s->transform.forward();
    begindir = s->transform.forward();
    beginq = s->transform.rotation();

    scaleStat = 1;
    startScaleTime = eng::Time::now;
    if (eng::GameObject* fx = voxClearAni.get()) {
        // Switching off first gives an effect still active from an earlier move a fresh
        // activation.
        fx->setActive(false);
        fx->setActive(true);
    }
    finishAnimation(true);
}

void CGame::breakContinue() { movestat = 0; }

void CGame::update() {
    const double now = eng::Time::now;
    if (scaleStat == 1) {
        eng::GameObject* fx = voxClearAni.get();
        if (now - startScaleTime > 5.0) {
            scaleStat = 2;
            if (fx) {
                if (eng::GameObject* to = movetarget.get())
                    fx->transform.setPosition(to->transform.position() + glm::vec3(0.0f, 5.0f, 0.0f));
                fx->setActive(false);
            }
        } else if (fx && now - startScaleTime > 0.8) {
            fx->transform.setPosition(fx->transform.position() + glm::vec3(0.0f, 0.3f, 0.0f));
        }
    }
    if (movestat <= 0) return;
    eng::GameObject* s = shooter.get();
    eng::GameObject* to = movetarget.get();
    // Either object may have gone since move was called, so both are looked up again on each
    // update and the flight is dropped without them.
    if (!s || !to) {
        movestat = 0;
        return;
    }
    const float e = static_cast<float>(now - movebegintime);
    // The speeds are fractions per second, not distances: at 0.5 a leg takes two seconds however
    // long it is.
    nowv3 = glm::mix(beginv3, targetpos, std::clamp(e * movespeed, 0.0f, 1.0f));
    nowdir = glm::mix(begindir, targetdir, std::clamp(e * rotspeed, 0.0f, 1.0f));
    s->transform.setPosition(nowv3);
    // Computed from the leg's starting rotation each time, so rounding errors do not build up.
    s->transform.setRotation(beginq * yawFromTo(begindir, nowdir));
    // Only the position ends a leg. A turn still unfinished is taken up by the next leg from the
    // current facing, or completed by the snap at the end.
    if (glm::distance(nowv3, targetpos) > 0.01f) return;
    if (movestat == 1) {
        s->transform.setPosition(targetpos);
        movestat = 2;
        movebegintime = now;
        beginv3 = targetpos;
        targetpos = to->transform.position() - 20.0f * to->transform.forward();
        targetdir = to->transform.forward();
        begindir = s->transform.forward();
        beginq = s->transform.rotation();
    } else {
        // Cleared before MissionNext2, so a move started from inside that call is not cancelled
        // here.
        movestat = 0;
        finishAnimation(false);
        s->transform.setPosition(targetpos);
        s->transform.setRotation(to->transform.rotation());
        if (hero) hero->MissionNext2();
    }
}
