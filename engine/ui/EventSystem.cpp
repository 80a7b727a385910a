/*
 * Routes pointer input to handlers on UI objects. pointer finds the object under a pixel by
 * raycast, pointerOn is given it directly, and both feed down, move and up. These share one record
 * per pointer id, which carries the press, hover and drag targets from call to call, and they
 * search up the parent chain for the nearest object with a fitting handler. EventTriggerListener
 * turns the handler calls into plain callbacks.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

namespace {

std::map<int, PointerEventData> gPointers;
// Set at the press and kept until release, so a drag that slides off the UI still counts as the
// UI's.
std::map<int, bool> gDownOnUi;

GameObject* parentOf(GameObject* g) {
    Transform* p = g->transform.parent();
    return p ? p->gameObject() : nullptr;
}

template <class I>
bool has(GameObject* g) {
    for (auto& c : g->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// Starts at the object itself, so a hit on a button's label reaches the button if the label has no
// such handler.
template <class I>
GameObject* findHandler(GameObject* go) {
    for (GameObject* g = go; g; g = parentOf(g))
        if (has<I>(g)) return g;
    return nullptr;
}

// Calls every enabled handler of type I on `go`. Handlers may change the scene, so the list is
// copied first; destruction is deferred to the end of the frame, so the pointers stay valid.
template <class I, class F>
void execute(GameObject* go, F&& f) {
    if (!go) return;
    std::vector<Ref<Component>> list;
    for (auto& c : go->components())
        if (dynamic_cast<I*>(c.get())) list.emplace_back(c.get());
    for (auto& r : list) {
        Component* c = r.get();
        // An earlier handler in this list may have disabled this one, so it is checked again just
        // before its call.
        if (!c || !c->isActiveAndEnabled()) continue;
        f(*dynamic_cast<I*>(c));
    }
}

std::vector<GameObject*> chain(GameObject* g) {
    std::vector<GameObject*> out;
    for (; g; g = parentOf(g)) out.push_back(g);
    return out;
}

// Exits run from the leaf up, enters from the root down, and shared ancestors get neither: going
// from panel/a to panel/b sends exit to a and enter to b, nothing to panel. pointerEnter changes
// in between, so exit handlers still see the old object.
void updateEnter(PointerEventData& ped, GameObject* now) {
    GameObject* old = ped.pointerEnter.get();
    if (old == now) return;
    auto oldChain = chain(old), newChain = chain(now);
    for (GameObject* g : oldChain)
        if (std::find(newChain.begin(), newChain.end(), g) == newChain.end())
            execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.onPointerExit(ped); });
    ped.pointerEnter = Ref<GameObject>(now);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
            execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.onPointerEnter(ped); });
}

GameObject* hitAt(glm::vec2 px) {
    Graphic* g = Layout::raycast(px, true);
    return g ? g->gameObject() : nullptr;
}

bool down(int id, glm::vec2 pos, GameObject* hit) {
    PointerEventData& ped = gPointers[id];
    ped = PointerEventData{};
    ped.pointerId = id;
    ped.position = ped.pressPosition = pos;
    ped.pressed = true;
    ped.pressTime = Time::now;
    updateEnter(ped, hit);
    GameObject* press = findHandler<IPointerDownHandler>(hit);
    if (press) execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.onPointerDown(ped); });
    GameObject* click = findHandler<IPointerClickHandler>(hit);
    // An object with only a click handler still becomes the press target; otherwise up would have
    // no press to match its click against.
    if (!press) press = click;
    ped.pointerPress = Ref<GameObject>(press);
    ped.rawPointerPress = Ref<GameObject>(hit);
    ped.eligibleForClick = true;
    GameObject* drag = findHandler<IDragHandler>(hit);
    ped.pointerDrag = Ref<GameObject>(drag);
    if (drag) execute<IDragHandler>(drag, [&](IDragHandler& h) { h.onInitializePotentialDrag(ped); });
    gDownOnUi[id] = hit != nullptr;
    return hit != nullptr;
}

bool move(int id, glm::vec2 pos, GameObject* hit) {
    PointerEventData& ped = gPointers[id];
    ped.pointerId = id;
    ped.delta = pos - ped.position;
    ped.position = pos;
    updateEnter(ped, hit);
    // A hovering pointer reports what is under it now; a pressed one, where its press began.
    if (!ped.pressed) return hit != nullptr;
    GameObject* drag = ped.pointerDrag.get();
    // Measured from the press, not from the last move, so slow steps add up.
    if (drag && !ped.dragging && glm::distance(pos, ped.pressPosition) >= EventSystem::dragThreshold()) {
        execute<IDragHandler>(drag, [&](IDragHandler& h) { h.onBeginDrag(ped); });
        ped.dragging = true;
        // A drag that belongs to someone else (a scroll view under a button) cancels the press.
        if (ped.pointerPress && ped.pointerPress.get() != drag) {
            execute<IPointerUpHandler>(ped.pointerPress.get(), [&](IPointerUpHandler& h) { h.onPointerUp(ped); });
            ped.eligibleForClick = false;
            ped.pointerPress.reset();
        }
    }
    if (ped.dragging && ped.pointerDrag)
        execute<IDragHandler>(ped.pointerDrag.get(), [&](IDragHandler& h) { h.onDrag(ped); });
    return gDownOnUi[id];
}

// Handlers see a fixed order: up, click, end of drag, exit. An id with no press is ignored, and
// its hover record stays.
bool up(int id, glm::vec2 pos, GameObject* hit, bool cancel) {
    auto it = gPointers.find(id);
    if (it == gPointers.end() || !it->second.pressed) return false;
    PointerEventData& ped = it->second;
    ped.delta = pos - ped.position;
    ped.position = pos;
    GameObject* press = ped.pointerPress.get();
    if (press) execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(ped); });
    GameObject* click = findHandler<IPointerClickHandler>(hit);
    // The nearest click handler under the release must be the object that took the press, so
    // sliding off a button before letting go gives no click.
    if (!cancel && press && click == press && ped.eligibleForClick)
        execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(ped); });
    if (ped.dragging && ped.pointerDrag)
        execute<IDragHandler>(ped.pointerDrag.get(), [&](IDragHandler& h) { h.onEndDrag(ped); });
    ped.pressed = false;
    ped.dragging = false;
    ped.pointerPress.reset();
    ped.pointerDrag.reset();
    updateEnter(ped, nullptr);  // a lifted finger leaves whatever it was on
    // Read before the erase below, which has to wait until the last use of ped because ped refers
    // into the map.
    bool wasOnUi = gDownOnUi[id];
    gPointers.erase(id);
    gDownOnUi.erase(id);
    return wasOnUi;
}

}  // namespace

namespace EventSystem {

// 10 pixels up to a height of 1920, then in proportion: 3840 gives 20.
float dragThreshold() { return std::max(10.0f, float(Layout::pixelSize().y) / 192.0f); }

bool pointer(const PointerInput& in) {
    switch (in.phase) {
        case PointerPhase::Down: return down(in.id, in.position, hitAt(in.position));
        case PointerPhase::Move: return move(in.id, in.position, hitAt(in.position));
        case PointerPhase::Up: return up(in.id, in.position, hitAt(in.position), false);
        // With no hit and the cancel flag, the press gets its up and a drag its end, but no click
        // follows.
        case PointerPhase::Cancel: return up(in.id, in.position, nullptr, true);
    }
    return false;
}

// Uses the target's centre and no raycast, so a target covered by another graphic still gets the
// events.
bool pointerOn(GameObject* target, int id, PointerPhase phase) {
    glm::vec2 px(0.0f);
    if (!Layout::centreOf(target, px)) return false;
    switch (phase) {
        case PointerPhase::Down: return down(id, px, target);
        case PointerPhase::Move: return move(id, px, target);
        case PointerPhase::Up: return up(id, px, target, false);
        case PointerPhase::Cancel: return up(id, px, nullptr, true);
    }
    return false;
}

bool isOverUi(glm::vec2 px) { return hitAt(px) != nullptr; }

// Answers for where the press began, not where the pointer is now; false for an id that is not
// down.
bool pointerOverUi(int id) {
    auto it = gDownOnUi.find(id);
    return it != gDownOnUi.end() && it->second;
}

// Forgets every pointer without sending up, end of drag or exit.
void reset() {
    gPointers.clear();
    gDownOnUi.clear();
}

}  // namespace EventSystem

EventTriggerListener* EventTriggerListener::Get(GameObject* go) {
    if (auto* l = go->getComponent<EventTriggerListener>()) return l;
    return go->addComponent<EventTriggerListener>();
}

void EventTriggerListener::onPointerClick(PointerEventData&) {
    if (onClick) onClick(gameObject());
}
void EventTriggerListener::onPointerDown(PointerEventData& ped) {
    if (std::find(held_.begin(), held_.end(), ped.pointerId) == held_.end()) held_.push_back(ped.pointerId);
    if (onDown) onDown(gameObject());
}
void EventTriggerListener::onPointerUp(PointerEventData& ped) {
    held_.erase(std::remove(held_.begin(), held_.end(), ped.pointerId), held_.end());
    if (onUp) onUp(gameObject());
}
// execute skips disabled components, so a listener disabled while held would miss the release.
// onUp is called here instead, once however many pointers hold it, and held_ is cleared first so
// the callback runs with nothing held.
void EventTriggerListener::onDisable() {
    if (held_.empty()) return;
    held_.clear();
    if (onUp) onUp(gameObject());
}
void EventTriggerListener::onPointerExit(PointerEventData&) {
    if (onExit) onExit(gameObject());
}
void EventTriggerListener::onPointerEnter(PointerEventData&) {
    if (onEnter) onEnter(gameObject());
}

}  // namespace eng::ui
