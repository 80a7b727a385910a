#pragma once
// The scene tree and the frame loop that calls components.
// Owns the frame's order of calls and scene switching; it must not hold game rules.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    GameObject* root() { return root_.get(); }

    static Scene* current();
    static void setCurrent(Scene* s);

    // One frame of component calls.
    void update();      // start() of new components, then update()
    void lateUpdate();
    void flushDestroyed();  // deferred destruction at the end of the frame

    void queueDestroy(GameObject* go);
    void queueDestroy(Component* c);

private:
    template <class F>
    void eachActiveComponent(F&& f);

    std::string name_;
    std::unique_ptr<GameObject> root_;
    std::vector<Ref<GameObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
};

// Scenes are assembled by code registered under a name; loading happens at the end of the frame.
namespace SceneManager {
void registerScene(const std::string& name, std::function<void(Scene&)> builder);
void loadScene(const std::string& name);  // deferred
void loadSceneNow(const std::string& name);
Scene* active();
bool switchPending();
void applyPendingSwitch();
void unloadAll();
}  // namespace SceneManager

// Runs one whole frame: clock, messages, update, sequences, late update. The caller renders
// between frame() and endFrame().
namespace Engine {
void frame(float realDt);
void endFrame();
// Called at the start of every frame, after the clock advanced and before any update
// (input turns the events of the last frame into this frame's touches).
void addFrameStartHook(std::function<void()> hook);
}  // namespace Engine

}  // namespace eng
