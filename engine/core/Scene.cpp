/*
 * Drives a frame in two halves around rendering: frame() advances the clock, delivers messages and
 * calls the current scene's components, with waiting sequences resumed between update and late
 * update. queueDestroy() and loadScene() only record a request; endFrame() carries them out once
 * end-of-frame sequences have run, destruction before the scene switch. Skipping endFrame() would
 * leave both kinds of request pending.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
Scene* g_current = nullptr;
}

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>("__scene")) {}

Scene::~Scene() {
    Scene* prev = g_current;
    // Makes the dying scene current while its hooks run, so a hook asking for Scene::current()
    // gets this one. The previous scene is restored afterwards, unless it was this scene, whose
    // pointer would dangle.
    g_current = this;
    root_->runDestroyHooks();
    root_.reset();
    g_current = prev == this ? nullptr : prev;
}

Scene* Scene::current() { return g_current; }
void Scene::setCurrent(Scene* s) { g_current = s; }

template <class F>
void Scene::eachActiveComponent(F&& f) {
    // Snapshot first: hooks may add, remove or move objects.
    std::vector<Ref<Component>> list;
    std::vector<GameObject*> stack{root_.get()};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (!go->active_ || go->pendingDestroy_) continue;
        for (auto& c : go->components_)
            if (c->enabled_ && !c->destroyed_) list.emplace_back(c.get());
        // Pushed in reverse so the first child is popped first: with children A and B, A's whole
        // subtree is listed before B. An inactive object is skipped before this step, which leaves
        // out its subtree too.
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& r : list) {
        Component* c = r.get();
        if (c && c->isActiveAndEnabled()) f(c);
    }
}

void Scene::update() {
    // Two passes, so the listed start() calls finish before the first update(). A component added
    // by a start() still has started_ false in the second pass and waits for the next frame.
    eachActiveComponent([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->start();
        }
    });
    eachActiveComponent([](Component* c) {
        if (c->started_) c->update();
    });
}

void Scene::lateUpdate() {
    eachActiveComponent([](Component* c) {
        if (c->started_) c->lateUpdate();
    });
}

void Scene::queueDestroy(GameObject* go) { doomedObjects_.emplace_back(go); }
void Scene::queueDestroy(Component* c) { doomedComponents_.emplace_back(c); }

void Scene::flushDestroyed() {
    // Destroy hooks may queue more destruction; loop until quiet.
    for (int guard = 0; guard < 16 && (!doomedObjects_.empty() || !doomedComponents_.empty()); ++guard) {
        // Moved out first, so requests made by hooks land in the emptied queue and get another
        // round. After 16 rounds the rest waits for the next flush.
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || c->destroyed_) continue;
            GameObject* go = c->gameObject_;
            Scheduler::stopOwnedBy(c);
            if (c->enabled_ && go->activeInHierarchy()) c->onDisable();
            c->destroyed_ = true;
            c->onDestroy();
            auto& v = go->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
        }
        auto objs = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (auto& r : objs)
            if (GameObject* go = r.get()) GameObject::destroyImmediate(go);
    }
}

namespace SceneManager {
namespace {
std::map<std::string, std::function<void(Scene&)>>& builders() {
    static std::map<std::string, std::function<void(Scene&)>> b;
    return b;
}
std::unique_ptr<Scene> g_active;
std::string g_pending;
}  // namespace

void registerScene(const std::string& name, std::function<void(Scene&)> builder) {
    builders()[name] = std::move(builder);
}

void loadScene(const std::string& name) { g_pending = name; }
bool switchPending() { return !g_pending.empty(); }

void loadSceneNow(const std::string& name) {
    auto it = builders().find(name);
    if (it == builders().end()) {
        Log::error("scene not found: " + name);
        return;
    }
    // The lookup comes before this teardown, so an unknown name leaves the running scene in place.
    g_active.reset();
    Scheduler::clear();
    g_active = std::make_unique<Scene>(name);
    Scene::setCurrent(g_active.get());
    it->second(*g_active);
}

Scene* active() { return g_active.get(); }

void applyPendingSwitch() {
    if (g_pending.empty()) return;
    // Taken and cleared before loading, so a loadScene() call made by a destroy hook or the
    // builder stays pending for the next endFrame().
    std::string name = std::move(g_pending);
    g_pending.clear();
    loadSceneNow(name);
}

void unloadAll() {
    g_active.reset();
    Scheduler::clear();
    Scene::setCurrent(nullptr);
    g_pending.clear();
}
}  // namespace SceneManager

namespace Engine {
namespace {
std::vector<std::function<void()>>& frameStartHooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
}  // namespace

void addFrameStartHook(std::function<void()> hook) { frameStartHooks().push_back(std::move(hook)); }

void frame(float realDt) {
    Time::advance(realDt);
    for (auto& h : frameStartHooks()) h();
    Messages::deliver();
    Scene* s = Scene::current();
    if (!s) return;
    s->update();
    Scheduler::resumeFrame();
    s->lateUpdate();
}

void endFrame() {
    Scheduler::resumeEndOfFrame();
    if (Scene* s = Scene::current()) s->flushDestroyed();
    SceneManager::applyPendingSwitch();
}
}  // namespace Engine

}  // namespace eng
