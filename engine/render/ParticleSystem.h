#pragma once
// A small CPU particle system: emission over time and in bursts, a cone shape, gravity, colour
// fading over lifetime. Particles live in the simulation space: the object's own (Local), the
// world, or another transform's (Custom; used to draw particles into a target).
// Owns simulation; drawing is the GL backend's effect geometry.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace eng {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.2f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
};

enum class SimulationSpace { Local, World, Custom };

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

class ParticleSystem : public Component {
public:
    // Main module.
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
    float gravityModifier = 0.0f;
    // Scales the size and speed of particles emitted from now on (an effect in a shrunk world).
    float sizeScale = 1.0f;
    int maxParticles = 500;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    Ref<GameObject> customSimulationSpace;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Cone shape around the object's forward axis.
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    std::shared_ptr<Material> material;  // optional "_MainTex"; particles draw as soft quads

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);  // stops emitting; live particles run out
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Still emitting or with live particles (children included).
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    std::vector<Particle>& particles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // The transform particles are simulated in (null: world).
    Transform* simulationTransform() const;

    // Advances by `dt` seconds (update() calls it with the frame time).
    void Simulate(float dt);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void spawn(int count);
    std::vector<ParticleSystem*> selfAndChildren(bool withChildren) const;
    float rand01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    size_t nextBurst_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace eng
