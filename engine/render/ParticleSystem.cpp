/*
 * Simulates particles emitted from a cone. Each update hands the frame time to Simulate, which
 * ages and moves the live particles, then turns elapsed time into new ones by rate and by bursts;
 * Emit adds them directly. Both go through spawn, which holds the cap. Positions and velocities
 * are kept in the space simulationTransform names, and a change of that space does not convert
 * particles already alive.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace eng {

// A xorshift generator: rng_ must not be zero, or it stays zero. The low 24 bits fit a float
// exactly, so the result stays below 1.
float ParticleSystem::rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

std::vector<ParticleSystem*> ParticleSystem::selfAndChildren(bool withChildren) const {
    if (!withChildren || !gameObject()) return {const_cast<ParticleSystem*>(this)};
    return gameObject()->getComponentsInChildren<ParticleSystem>(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : selfAndChildren(withChildren)) {
        // Only a stopped system starts from the beginning; calling Play on a running one keeps its
        // clock and its place in the bursts.
        if (!p->playing_) {
            p->time_ = 0.0f;
            p->emitDebt_ = 0.0f;
            p->nextBurst_ = 0;
        }
        p->playing_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    // Ends emission only; particles already alive live out their time.
    for (ParticleSystem* p : selfAndChildren(withChildren)) p->playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : selfAndChildren(withChildren)) p->particles_.clear();
}

bool ParticleSystem::isEmitting() const { return playing_ && (loop || time_ < duration); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : selfAndChildren(withChildren))
        if (p->isEmitting() || !p->particles_.empty()) return true;
    return false;
}

// Null stands for world space, which is also the result for a custom space whose object is not
// there.
Transform* ParticleSystem::simulationTransform() const {
    switch (simulationSpace) {
    case SimulationSpace::Local: return &transform();
    case SimulationSpace::Custom:
        if (GameObject* g = customSimulationSpace.get()) return &g->transform;
        return nullptr;
    case SimulationSpace::World: return nullptr;
    }
    return nullptr;
}

void ParticleSystem::Emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count) {
    // What exceeds the cap is dropped, not queued: with 95 of 100 alive, a request for 10 adds 5.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    const Transform* space = simulationTransform();
    const glm::mat4 toSpace = space ? space->worldToLocal() : glm::mat4(1.0f);
    const glm::vec3 origin = transform().position();
    // The tangent grows without bound towards 90 degrees, hence the stop at 89.
    const float tanA = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
    for (int i = 0; i < count; ++i) {
        // A direction inside the cone, in the emitter's frame.
        const float phi = rand01() * 6.2831853f;
        // The square root spreads points evenly over the disc: a quarter of them fall within half
        // the radius, which is a quarter of the area.
        const float r = std::sqrt(rand01());
        const glm::vec3 local(std::cos(phi) * r * tanA, std::sin(phi) * r * tanA, 1.0f);
        const glm::vec3 dirWorld = transform().transformDirection(glm::normalize(local));
        const glm::vec3 offset = transform().transformDirection(
            glm::vec3(std::cos(phi) * r * shapeRadius, std::sin(phi) * r * shapeRadius, 0.0f));
        Particle p;
        p.position = glm::vec3(toSpace * glm::vec4(origin + offset, 1.0f));
        // With w at 0 the matrix turns and scales the velocity but does not shift it.
        p.velocity = glm::vec3(toSpace * glm::vec4(dirWorld * startSpeed * sizeScale, 0.0f));
        p.color = startColor;
        p.size = startSize * sizeScale;
        // The floor keeps Simulate's division by startLifetime away from zero.
        p.startLifetime = p.remainingLifetime = std::max(0.001f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is alive.
    const Transform* space = simulationTransform();
    // World gravity is brought into the simulation space, so particles fall towards the world's
    // down even under a tilted parent.
    const glm::vec3 gravity = space ? glm::vec3(space->worldToLocal() * glm::vec4(0, -9.81f * gravityModifier, 0, 0))
                                    : glm::vec3(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = 1.0f - std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        p.color = glm::mix(startColor, endColor, t);
    }
    // Done before emission, so expired particles free their places under the cap and new ones are
    // not aged in the step that creates them.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                     particles_.end());
    if (!playing_) return;
    // Emission up to the end of the duration (or forever when looping).
    const float before = time_;
    time_ += dt;
    float emitSpan = dt;
    // Only the part of the step inside the duration counts: with a duration of 1, a step of 0.1
    // from 0.95 emits for 0.05.
    if (!loop && time_ > duration) emitSpan = std::max(0.0f, duration - before);
    emitDebt_ += rateOverTime * emitSpan;
    // The fraction carries over: a rate of 10 with steps of 0.016 adds 0.16 each time, so the
    // seventh reaches 1.12, spawns one and keeps 0.12.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    spawn(n);
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(time_, duration)) spawn(bursts[nextBurst_++].count);
    // The clock wraps and the bursts due in the new loop fire at once. A zero duration is kept out
    // because fmod by zero gives NaN. Bursts must be in order of time, as the cursor stops at the
    // first one not yet due.
    if (loop && time_ >= duration && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
        nextBurst_ = 0;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) spawn(bursts[nextBurst_++].count);
    }
    if (!loop && time_ >= duration) playing_ = false;
}

void ParticleSystem::onEnable() {
    if (playOnAwake) {
        // Cleared first so that Play sees a stopped system and rewinds it.
        playing_ = false;
        Play(false);
    }
}

void ParticleSystem::onDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::update() { Simulate(Time::deltaTime); }

}  // namespace eng
