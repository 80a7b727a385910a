/*
 * Answers ray and sphere queries against the scene's colliders, using Bullet for collision tests
 * only, with no simulation. An enabled collider keeps a Bullet object in one shared world. Before
 * a query, syncAll copies the current transforms, sizes and layers into those objects and
 * refreshes their bounds, so results follow objects moved since the last query. A hit leads back
 * to its collider through the user pointer that sync stores. Layer names and masks, which choose
 * what a query may hit, are kept here too.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace eng {

namespace LayerMask {
namespace {
constexpr int kEngineLayers = 8;
std::string* names() {
    static std::string n[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return n;
}
}  // namespace
void SetLayerName(int layer, const std::string& name) {
    // The first eight layers keep their built-in names; calls for them, or for numbers past 31,
    // are ignored.
    if (layer >= kEngineLayers && layer < 32) names()[layer] = name;
}
int NameToLayer(const std::string& name) {
    // Unnamed layers hold an empty string, so an empty name must not match one of them. If two
    // layers share a name, the lower number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (name == names()[i]) return i;
    return -1;
}
std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? names()[layer] : ""; }
unsigned GetMask(std::initializer_list<const char*> names) {
    unsigned m = 0;
    for (const char* n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}
}  // namespace LayerMask

namespace {
// Far enough for any level; an "infinite" ray becomes this long.
constexpr float kFar = 100000.0f;

// Only queries run, never contact generation: the contact pools (4,096 entries each by default,
// 3.6 MB) stay small; they grow from the heap should they ever be used.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

// The member order matters: the dispatcher points to the config and the world to all three before
// it, so they must be built first and destroyed last.
struct World {
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<Collider*> colliders;
    // Queries walk the broadphase trees; nothing reads the overlapping-pair cache, so moving
    // objects need not look for new pairs on every move.
    World() { broadphase.m_deferedcollide = true; }
};

World& world() {
    static World w;
    return w;
}

// Layer 5 becomes 32. Clamping keeps the shift within 32 bits.
int layerBit(const Collider* c) {
    const int layer = std::clamp(c->gameObject()->layer, 0, 31);
    return static_cast<int>(1u << layer);
}

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// World matrices of one sync pass: colliders of one ring share their ancestors, so each
// ancestor's matrix is built once per pass instead of once per collider.
struct WorldMatrices {
    std::unordered_map<const Transform*, glm::mat4> known;
    // Climbs to the root through parents not yet known and stores each result on the way back.
    // Returned references stay valid as the map grows, since unordered_map does not move its
    // elements. The cache fits one pass only; a transform moved during it would leave old matrices
    // behind.
    const glm::mat4& of(const Transform* t) {
        if (auto it = known.find(t); it != known.end()) return it->second;
        const Transform* p = t->parent();
        const glm::mat4 m = p ? of(p) * t->localMatrix() : t->localMatrix();
        return known.emplace(t, m).first->second;
    }
};

void syncAll() {
    WorldMatrices w;
    w.known.reserve(world().colliders.size() * 2);
    for (Collider* c : world().colliders) c->sync(w.of(&c->transform()));
    // Queries pick candidates by their bounds, so these must be refreshed after the objects have
    // moved.
    world().world.updateAabbs();
}
}  // namespace

struct Collider::Body {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    bool inWorld = false;
    glm::vec3 shapeKey{-1.0f};  // the size/scale the shape was built for
};

Collider::~Collider() = default;

void Collider::onEnable() {
    if (!body_) body_ = std::make_shared<Body>();
    if (body_->inWorld) return;
    // The object needs its shape and transform before it is added, because Bullet works out its
    // bounds at that moment.
    sync();
    // Objects take every query group; queries filter by the object's layer bit.
    world().world.addCollisionObject(&body_->object, layerBit(this), btBroadphaseProxy::AllFilter);
    body_->inWorld = true;
    world().colliders.push_back(this);
}

void Collider::onDisable() {
    // onDestroy also comes through here, so a second call must do nothing. The world and the
    // collider list hold plain pointers, which have to go before the collider does.
    if (!body_ || !body_->inWorld) return;
    world().world.removeCollisionObject(&body_->object);
    body_->inWorld = false;
    auto& v = world().colliders;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Collider::onDestroy() { onDisable(); }

void Collider::sync() { sync(transform().localToWorld()); }

// The matrix must be this collider's own world matrix: it places the centre, while scale and
// rotation are read from the transform. Before the first enable there is no body and nothing
// happens.
void Collider::sync(const glm::mat4& localToWorld) {
    if (!body_) return;
    const Transform& t = transform();
    const glm::vec3 s = t.lossyScale();
    updateShape(s);
    const glm::vec3 worldCenter = glm::vec3(localToWorld * glm::vec4(center, 1.0f));
    const glm::quat q = glm::normalize(t.rotation());
    btTransform tr;
    tr.setOrigin(bt(worldCenter));
    tr.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
    body_->object.setWorldTransform(tr);
    body_->object.setUserPointer(this);
    if (body_->inWorld) {
        // The layer may change at run time.
        btBroadphaseProxy* proxy = body_->object.getBroadphaseHandle();
        if (proxy) proxy->m_collisionFilterGroup = layerBit(this);
    }
}

void BoxCollider::updateShape(const glm::vec3& scale) {
    // The absolute value copes with mirrored scales, and the minimum keeps a flat box from having
    // zero thickness. Size (2, 1, 1) at scale (1, -3, 1) gives half extents (1, 1.5, 0.5).
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
    if (body_->shape && body_->shapeKey == half) return;
    // This frees the old shape while the object still points to it, so setCollisionShape must
    // follow before anything uses the object.
    body_->shape = std::make_unique<btBoxShape>(bt(half));
    body_->shape->setMargin(0.0f);
    body_->object.setCollisionShape(body_->shape.get());
    body_->shapeKey = half;
}

void SphereCollider::updateShape(const glm::vec3& scale) {
    // A sphere cannot stretch, so the largest axis counts: radius 0.5 at scale (1, 2, -3) becomes
    // 1.5.
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float r = std::max(1e-4f, radius * s);
    const glm::vec3 key(r, 0, 0);
    if (body_->shape && body_->shapeKey == key) return;
    body_->shape = std::make_unique<btSphereShape>(r);
    body_->object.setCollisionShape(body_->shape.get());
    body_->shapeKey = key;
}

namespace Physics {

int colliderCount() { return static_cast<int>(world().colliders.size()); }

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             unsigned layerMask) {
    // A direction of near zero length cannot be normalised. The negated comparison also turns away
    // a NaN distance.
    if (glm::dot(direction, direction) < 1e-12f || !(maxDistance > 0.0f)) return false;
    syncAll();
    const glm::vec3 dir = glm::normalize(direction);
    // An infinite length would make the end point infinite or NaN, so it is cut to kFar.
    const float len = std::min(maxDistance, kFar);
    const btVector3 from = bt(origin), to = bt(origin + dir * len);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // The query claims every group, so the layer mask alone decides what can be hit.
    cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    cb.m_collisionFilterMask = static_cast<int>(layerMask);
    world().world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return false;
    hit.collider = static_cast<Collider*>(cb.m_collisionObject->getUserPointer());
    hit.point = gl(cb.m_hitPointWorld);
    hit.normal = gl(cb.m_hitNormalWorld);
    // The fraction runs along the shortened ray: 0.2 of a length of 50 is a distance of 10,
    // however long the given direction was.
    hit.distance = cb.m_closestHitFraction * len;
    return hit.collider != nullptr;
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

void SyncTransforms() { syncAll(); }

bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance, unsigned layerMask) {
    return SphereCast(origin, radius, direction, hit, maxDistance, layerMask, true);
}

bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance, unsigned layerMask, bool syncTransforms) {
    if (glm::dot(direction, direction) < 1e-12f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    // A caller making many casts can run SyncTransforms once and pass false here; objects moved
    // after that are tested at their old place.
    if (syncTransforms) syncAll();
    const glm::vec3 dir = glm::normalize(direction);
    const float len = std::min(maxDistance, kFar);
    btSphereShape sphere(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(bt(origin));
    to.setOrigin(bt(origin + dir * len));
    btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
    cb.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    cb.m_collisionFilterMask = static_cast<int>(layerMask);
    world().world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit() || !cb.m_hitCollisionObject) return false;
    hit.collider = static_cast<Collider*>(cb.m_hitCollisionObject->getUserPointer());
    hit.point = gl(cb.m_hitPointWorld);
    hit.normal = gl(cb.m_hitNormalWorld);
    // This is how far the sphere's centre travels, not the distance to the hit point: a sphere of
    // radius 1 sent straight at a wall 10 away stops at about 9.
    hit.distance = cb.m_closestHitFraction * len;
    return hit.collider != nullptr;
}

}  // namespace Physics
}  // namespace eng
