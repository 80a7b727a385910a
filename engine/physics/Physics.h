#pragma once
// Collision queries over Bullet's collision world: box and sphere colliders on objects (synced
// from their transforms before every query), named layers as filter bits, and the nearest hit of
// a ray or a sphere sweep. There is no simulation. Owns the collision world; it must not know
// the game's layers, which the game names (LayerMask::SetLayerName).
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"  // Ray

namespace eng {

// Layers 0..7 are the engine's own; a game names the others it uses for itself.
namespace LayerMask {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int UI = 5;
// Names `layer` (8..31); an empty name forgets it. The engine's own names stay.
void SetLayerName(int layer, const std::string& name);
int NameToLayer(const std::string& name);  // -1 when unknown
std::string LayerToName(int layer);
unsigned GetMask(std::initializer_list<const char*> names);
constexpr unsigned AllLayers = ~0u;
constexpr unsigned DefaultRaycastLayers = ~(1u << IgnoreRaycast);
}  // namespace LayerMask

class Collider : public Component {
public:
    ~Collider() override;
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Brings the collision object in line with the transform (called before queries).
    void sync();
    // The same with the transform's local-to-world matrix already known.
    void sync(const glm::mat4& localToWorld);
    struct Body;
    Body* body() const { return body_.get(); }

protected:
    virtual void updateShape(const glm::vec3& lossyScale) = 0;
    std::shared_ptr<Body> body_;  // shared: the type stays private to Physics.cpp
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

protected:
    void updateShape(const glm::vec3& lossyScale) override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    void updateShape(const glm::vec3& lossyScale) override;
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

namespace Physics {
constexpr float Infinity = std::numeric_limits<float>::infinity();

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
             unsigned layerMask = LayerMask::DefaultRaycastLayers);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
             unsigned layerMask = LayerMask::DefaultRaycastLayers);
// Sweeps a sphere of `radius` from `origin` along `direction`; the nearest collider it touches.
bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance = Infinity, unsigned layerMask = LayerMask::DefaultRaycastLayers);
// The same without first bringing colliders in line with their transforms: for callers that
// sweep many times a frame and call SyncTransforms themselves when something moved.
bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance, unsigned layerMask, bool syncTransforms);
// Brings every enabled collider in line with its transform (queries do this by default).
void SyncTransforms();
int colliderCount();
}  // namespace Physics

}  // namespace eng
