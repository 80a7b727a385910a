/*
 * Passes each frame's touches on in a fixed order: the UI hears of a touch before the gesture
 * system does, because its answer to a press becomes the over-UI flag, and the recognisers run
 * once after the whole list is delivered.
 */
#include "engine/input/GestureInput.h"

#include "engine/core/Scene.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace eng::input {

namespace {
Ref<GameObject> gRouter;
Scene* gRouterScene = nullptr;
}  // namespace

// Does nothing without a current scene or while the remembered router belongs to it, so it may be
// called repeatedly; a different current scene gets a router of its own.
void ensureTouchRouter() {
    Scene* s = Scene::current();
    if (!s || (gRouter && gRouterScene == s)) return;
    GameObject* go = GameObject::create("[Touch]");
    go->addComponent<TouchRouter>();
    gRouter = Ref<GameObject>(go);
    gRouterScene = s;
}

void TouchRouter::update() {
    using ui::PointerPhase;
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: {
                bool overUi = ui::EventSystem::pointer({t.fingerId, PointerPhase::Down, t.position});
                GestureSystem::touchDown(t.fingerId, t.position, overUi);
                break;
            }
            case TouchPhase::Moved:
                ui::EventSystem::pointer({t.fingerId, PointerPhase::Move, t.position});
                GestureSystem::touchMove(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
                ui::EventSystem::pointer({t.fingerId, PointerPhase::Up, t.position});
                GestureSystem::touchUp(t.fingerId, t.position);
                break;
            // The UI is told of a cancel, while the gesture system gets an ordinary lift.
            case TouchPhase::Canceled:
                ui::EventSystem::pointer({t.fingerId, PointerPhase::Cancel, t.position});
                GestureSystem::touchUp(t.fingerId, t.position);
                break;
        }
    }
    GestureSystem::update();
}

}  // namespace eng::input
