/*
 * Binds the particle system to the target's space, then pulls the particles to that space's origin
 * after the delay. Because the goal is always zero there, a moving target needs no extra handling.
 */
#include "game/fx/ParticleTarget.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

void ParticleTarget::start() {
    startTime_ = eng::Time::now;
    if (auto* ps = getComponent<eng::ParticleSystem>(); ps && targetTransform) {
        ps->simulationSpace = eng::SimulationSpace::Custom;
        ps->customSimulationSpace = targetTransform;
    }
}

void ParticleTarget::lateUpdate() {
    if (!targetTransform) {
        eng::Log::info("NO target!!!!");
        return;
    }
    auto* ps = getComponent<eng::ParticleSystem>();
    if (!ps) return;
    // A target set after start still takes the particles over.
    if (ps->customSimulationSpace.get() != targetTransform.get()) {
        ps->simulationSpace = eng::SimulationSpace::Custom;
        ps->customSimulationSpace = targetTransform;
    }
    const double t = eng::Time::now - startTime_ - delaytime;
    if (t <= 0.0) return;
    const float f = std::clamp(static_cast<float>(t * speed), 0.0f, 1.0f);
    // Each frame blends from the current position, so the pull compounds. At speed 0.3, f reaches
    // 1 about 3.3 s after the delay.
    for (eng::Particle& p : ps->particles()) p.position = glm::mix(p.position, glm::vec3(0.0f), f);
}
