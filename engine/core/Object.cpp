// Objects, transforms, components, weak references and deferred destruction (see Object.h). It
// must not know any component beyond the base class.
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

namespace eng {

// The quaternion product applies its rightmost factor first. For example, (90, 0, 0) turns +z to
// -y, so a positive x looks down, and (0, 90, 0) turns +z to +x.
glm::quat eulerToQuat(const glm::vec3& e) {
    const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Rounding noise just under a full turn reads as 0: -0.00001 gives 0 rather than almost 360,
    // while -90 gives 270.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

glm::vec3 quatToEuler(const glm::quat& qIn) {
    // Inverse of y * x * z: read the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.3 degrees of straight up or down, y and z turn about the same axis and
        // cannot be told apart. z is set to 0 and y takes the whole turn: (90, 50, 20) reads back
        // as (90, 30, 0), which is the same rotation.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

// ---- Transform ----

Transform* Transform::parent() const {
    // A direct child of the root gets null here, so the world getters below treat its local values
    // as world values and the root's own transform is left out.
    GameObject* p = owner_->parent_;
    if (!p || !p->parent_) return nullptr;  // the scene root is invisible
    return &p->transform;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? newParent->gameObject() : (Scene::current() ? Scene::current()->root() : nullptr);
    GameObject* old = owner_->parent_;
    if (!target || target == old) return;
    // World values and the active state are read while the old parent is still linked; after the
    // move they would be worked out against the new one.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (old) {
        auto& v = old->children_;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& c) { return c.get() == owner_; });
        if (it != v.end()) {
            self = std::move(*it);
            v.erase(it);
        }
    }
    // An object created without a scene sits in no parent's list. The new parent takes ownership
    // of it here, so its creator must no longer delete it.
    if (!self) self.reset(owner_);
    owner_->parent_ = target;
    target->children_.push_back(std::move(self));
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1);
        // Divides by the parent's scale without its sign, held above zero, then puts the sign
        // back; the tiny bias makes a zero scale count as positive. A world scale of (2, 2, 2)
        // under a parent of (-4, 1, 1) becomes (-0.5, 2, 2).
        localScale = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps + glm::vec3(1e-9f));
    }
    const bool nowActive = owner_->activeInHierarchy();
    // Moving under an inactive parent, or out from under one, fires the same hooks as setActive().
    if (wasActive != nowActive) owner_->propagateActive(nowActive);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &owner_->children_[i]->transform;
}

// Each path part is matched against direct children and the first match is final: if two children
// are called "a", "a/b" looks inside the first one alone. Inactive children are found, those
// waiting for destruction are not, and an empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->owner_->children_)
            if (!c->pendingDestroy_ && c->name == part) {
                next = &c->transform;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    GameObject* p = owner_->parent_;
    if (!p) return 0;
    for (size_t i = 0; i < p->children_.size(); ++i)
        if (p->children_[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    GameObject* p = owner_->parent_;
    if (!p) return;
    auto& v = p->children_;
    const int cur = siblingIndex();
    auto self = std::move(v[cur]);
    v.erase(v.begin() + cur);
    // The index counts positions after the object has been taken out, so the shortened size is a
    // valid place, the end. Moving A to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, std::move(self));
}

// The oversized index is clamped to the end of the list.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

// Points are scaled first, then rotated, then moved.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? glm::vec3(p->localToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

// Inverts the parent's matrix, so the scales up the chain must not be zero.
void Transform::setPosition(const glm::vec3& w) {
    const Transform* p = parent();
    localPosition = p ? glm::vec3(p->worldToLocal() * glm::vec4(w, 1.0f)) : w;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* p = parent();
    // Solves parent rotation * local = q for the local part.
    localRotation = p ? glm::inverse(p->rotation()) * q : q;
}

// Multiplies axis by axis and ignores rotation, so it is an approximation when a rotated child
// sits under a non-uniform scale.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::transformPoint(const glm::vec3& pt) const {
    return glm::vec3(localToWorld() * glm::vec4(pt, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& pt) const {
    return glm::vec3(worldToLocal() * glm::vec4(pt, 1.0f));
}

void Transform::rotate(const glm::vec3& e, bool worldSpace) {
    const glm::quat q = eulerToQuat(e);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation = localRotation * q;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking along worldUp leaves no sideways direction, so the x axis stands in for it; looking
    // straight up then puts the object's own up at -z.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the hook, so the hook sees the new state. On an inactive object the flag is
    // merely stored, and propagateActive() calls onEnable() once the object becomes active.
    enabled_ = on;
    if (gameObject_ && gameObject_->activeInHierarchy()) {
        if (on)
            onEnable();
        else
            onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The scheduler resumes the sequence at once, so its code up to the first wait runs before this
// returns.
void Component::startSequence(Seq&& seq) { Scheduler::start(this, std::move(seq)); }
void Component::stopAllSequences() { Scheduler::stopOwnedBy(this); }

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) { ++live_; }

// Runs no lifecycle hooks; destroyImmediate() calls them before the memory goes.
GameObject::~GameObject() {
    --live_;
    // Children first, then own components, newest first.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::create(std::string name, Transform* parent) {
    GameObject* target = parent ? parent->gameObject() : (Scene::current() ? Scene::current()->root() : nullptr);
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    if (target) {
        raw->parent_ = target;
        target->children_.push_back(std::move(go));
    } else {
        go.release();  // no scene: caller owns it (tools only)
    }
    return raw;
}

// Searches depth first and returns the first match. An inactive or doomed object hides its whole
// subtree.
static GameObject* findIn(GameObject* go, std::string_view name) {
    for (auto& c : go->children()) {
        if (!c->activeSelf() || c->pendingDestroy()) continue;
        if (c->name == name) return c.get();
        if (auto* f = findIn(c.get(), name)) return f;
    }
    return nullptr;
}

GameObject* GameObject::find(std::string_view nameOrPath) {
    Scene* s = Scene::current();
    if (!s) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        Transform* t = s->root()->transform.find(nameOrPath);
        // The path walk ignores active state, so the object and its ancestors are checked here.
        return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
    }
    return findIn(s->root(), nameOrPath);
}

void GameObject::destroy(GameObject* go) {
    if (!go || go->pendingDestroy_) return;
    // Hides the object from find() at once and keeps a second call from queuing it again.
    go->pendingDestroy_ = true;
    if (Scene::current()) Scene::current()->queueDestroy(go);
}

void GameObject::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (Scene::current()) Scene::current()->queueDestroy(c);
}

void GameObject::destroyImmediate(GameObject* go) {
    if (!go) return;
    // Hooks run over the whole subtree while all of it still exists, so they can reach parents and
    // siblings. Erasing the owning pointer then frees it, and the delete below is for objects no
    // parent holds.
    go->runDestroyHooks();
    if (go->parent_) {
        auto& v = go->parent_->children_;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& c) { return c.get() == go; });
        if (it != v.end()) {
            v.erase(it);
            return;
        }
    }
    delete go;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    const bool was = activeInHierarchy();
    active_ = on;
    const bool now = activeInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so no hooks
    // fire.
    if (was != now) propagateActive(now);
}

void GameObject::propagateActive(bool nowActive) {
    // Sequences are ended, not suspended: activating the object again does not resume them.
    if (!nowActive) Scheduler::stopOwnedByObject(this);
    // Indexed because a hook may add components or children, which would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || !c->enabled_) continue;
        if (nowActive)
            c->onEnable();
        else
            c->onDisable();
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->propagateActive(nowActive);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before awake(), so that awake() can already reach the object and its other components,
    // which a constructor cannot.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    raw->awake();
    if (raw->enabled_ && activeInHierarchy() && !raw->destroyed_) raw->onEnable();
}

void GameObject::runDestroyHooks() {
    // Children hear of the destruction before their parent.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->runDestroyHooks();
    const bool active = activeInHierarchy();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        Scheduler::stopOwnedBy(c);
        if (active && c->enabled_) c->onDisable();
        // Set before onDestroy(), so getComponent() no longer returns this component and a second
        // pass skips it.
        c->destroyed_ = true;
        c->onDestroy();
    }
}

// Parents are told before their children, and disabled components and inactive objects are told
// too. sendQuit() and sendFocus() follow the same rule.
void GameObject::sendPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) components_[i]->onApplicationPause(paused);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->sendPause(paused);
}

void GameObject::sendQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) components_[i]->onApplicationQuit();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->sendQuit();
}

void GameObject::sendFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) components_[i]->onApplicationFocus(focused);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->sendFocus(focused);
}

}  // namespace eng
