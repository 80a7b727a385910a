#pragma once
// Pointer routing for the UI: raw pointer events in (window pixels), handler calls out. The
// mouse is pointer 0; touches use their own ids. A press that turns into a drag of a scroll view
// is cancelled, so a list can be scrolled by starting on a button.
// Owns routing; it must not read devices (Input hands it the pointers).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng::ui {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // pixels, top-left origin
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    Ref<GameObject> pointerEnter;   // topmost part under the pointer
    Ref<GameObject> pointerPress;   // the part that received the press
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;    // the drag handler's part
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    double pressTime = 0.0;
};

struct IPointerDownHandler { virtual void onPointerDown(PointerEventData&) = 0; virtual ~IPointerDownHandler() = default; };
struct IPointerUpHandler { virtual void onPointerUp(PointerEventData&) = 0; virtual ~IPointerUpHandler() = default; };
struct IPointerClickHandler { virtual void onPointerClick(PointerEventData&) = 0; virtual ~IPointerClickHandler() = default; };
struct IPointerEnterHandler { virtual void onPointerEnter(PointerEventData&) = 0; virtual ~IPointerEnterHandler() = default; };
struct IPointerExitHandler { virtual void onPointerExit(PointerEventData&) = 0; virtual ~IPointerExitHandler() = default; };
// Drags: the potential-drag call comes with the press, begin once the pointer has moved past
// the drag threshold, then every move, then end on release.
struct IDragHandler {
    virtual void onInitializePotentialDrag(PointerEventData&) {}
    virtual void onBeginDrag(PointerEventData&) {}
    virtual void onDrag(PointerEventData&) = 0;
    virtual void onEndDrag(PointerEventData&) {}
    virtual ~IDragHandler() = default;
};

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};  // pixels
};

namespace EventSystem {
// Routes one raw pointer event through the UI. Returns true when it landed on a UI part (so
// game-world input can ignore it).
bool pointer(const PointerInput& in);
// The same event aimed at a given part (script input by name); the part's centre is used.
bool pointerOn(GameObject* target, int id, PointerPhase phase);
// Whether a pixel is over any raycast target of the UI.
bool isOverUi(glm::vec2 pixel);
// Whether the pointer with this id went down on the UI.
bool pointerOverUi(int id);
// Pixels the pointer must travel before a press becomes a drag.
float dragThreshold();
void reset();
}  // namespace EventSystem

// Relays a part's click, press, release and pointer-exit to callbacks. A part hidden while
// pressed reports the release then: hidden, it would not hear its finger lift.
class EventTriggerListener : public Component,
                             public IPointerClickHandler,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerExitHandler,
                             public IPointerEnterHandler {
public:
    using Callback = std::function<void(GameObject*)>;
    Callback onClick, onDown, onUp, onExit, onEnter;

    static EventTriggerListener* Get(GameObject* go);

    void onPointerClick(PointerEventData&) override;
    void onPointerDown(PointerEventData&) override;
    void onPointerUp(PointerEventData&) override;
    void onPointerExit(PointerEventData&) override;
    void onPointerEnter(PointerEventData&) override;
    void onDisable() override;

private:
    std::vector<int> held_;  // pointers pressed on the part and not lifted yet
};

}  // namespace eng::ui
