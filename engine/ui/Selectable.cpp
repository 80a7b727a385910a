/*
 * Gives UI parts their pressed, disabled and on/off behaviour. Pointer events and interactable
 * changes set a few flags, and applyLook then derives tint, material, label greying and scale from
 * them. Toggles pass their changes through one setter, which consults the group they share, and
 * the group in turn switches its other members off through that same setter. The group's
 * allowSwitchOff flag is lifted for a moment while it does so.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace eng::ui {

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject()->getComponent<Graphic>());
    restScale_ = transform().localScale;
}

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    applyLook();
}

// The walk starts at the part itself and goes up to the root, so one enabled CanvasGroup with
// interactable off blocks everything below it.
bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void Selectable::onDisable() {
    pressed_ = inside_ = false;
    applyLook();
}

void Selectable::applyLook() {
    bool usable = isInteractable();
    if (Graphic* g = targetGraphic.get()) {
        g->stateTint = !usable ? disabledTint : pressed_ ? pressedTint : normalTint;
        if (auto* img = dynamic_cast<Image*>(g); img && greyWhenDisabled) {
            // Grey goes only on an image without a material, and only grey is taken off again, so
            // an image's own material survives both ways.
            if (!usable && !img->material) img->material = greyMaterial();
            else if (usable && img->material == greyMaterial()) img->material.reset();
        }
    }
    // Its labels go grey with it (a button inside it keeps its own look).
    if (greyWhenDisabled)
        for (Text* t : gameObject()->getComponentsInChildren<Text>(true)) {
            // The nearest Selectable at or above the label owns it; labels owned by a nested one
            // are left alone.
            const Selectable* owner = nullptr;
            for (const Transform* p = &t->transform(); p && !owner; p = p->parent())
                owner = p->gameObject()->getComponent<Selectable>();
            if (owner == this) t->greyed = !usable;
        }
    // Shrinking needs the pointer inside, whereas the pressed tint stays while the press is held
    // outside.
    bool push = usable && pressed_ && inside_ && pressedScale != 1.0f;
    if (push && !scaled_) {
        // The scale is read afresh at each press, and scaled_ stops it compounding: with rest 2
        // and pressedScale 0.9, repeated calls stay at 1.8.
        restScale_ = transform().localScale;
        transform().localScale = restScale_ * pressedScale;
        scaled_ = true;
    } else if (!push && scaled_) {
        transform().localScale = restScale_;
        scaled_ = false;
    }
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = inside_ = true;
    applyLook();
}

void Selectable::onPointerUp(PointerEventData&) {
    pressed_ = false;
    applyLook();
}

void Selectable::onPointerExit(PointerEventData&) {
    inside_ = false;
    applyLook();
}

void Selectable::onPointerEnter(PointerEventData&) {
    inside_ = true;
    applyLook();
}

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    click();
}

// Does not check isInteractable, so a call from code runs the listeners on a disabled button too.
void Button::click() {
    // Listeners may add or remove listeners.
    auto list = onClick;
    for (auto& f : list)
        if (f) f();
}

void Toggle::onEnable() {
    Selectable::onEnable();
    applyGraphic();
}

void Toggle::onDestroy() {
    if (auto* g = group_.get()) g->unregisterToggle(this);
}

// Joining while on switches the new group's other toggles off; null just leaves the old group.
void Toggle::setGroup(ToggleGroup* g) {
    if (auto* old = group_.get()) old->unregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    if (g) {
        g->registerToggle(this);
        if (isOn_) g->notifyToggleOn(this);
    }
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that forbids none stays on.
    if (!on && g && !g->allowSwitchOff && g->firstActiveToggle() == this) return;
    // Set before the group is told, so the group already counts this toggle as on while the others
    // go off.
    isOn_ = on;
    if (on && g) g->notifyToggleOn(this);
    applyGraphic();
    if (notify) {
        auto list = onValueChanged;
        for (auto& f : list)
            if (f) f(on);
    }
}

void Toggle::applyGraphic() {
    if (Graphic* g = graphic.get()) g->gameObject()->setActive(isOn_);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    setIsOn(!isOn_);
}

void ToggleGroup::registerToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
    // Handles whose toggle is gone are dropped in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::notifyToggleOn(Toggle* on) {
    // Iterates over a copy, since listeners run by setIsOn may change the membership.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get(); t && t != on && t->isOn()) {
            bool keep = allowSwitchOff;
            // With A and B registered in that order and B just turned on, firstActiveToggle still
            // returns A, so A would refuse to go off.
            allowSwitchOff = true;  // turning the others off must not be refused
            t->setIsOn(false);
            allowSwitchOff = keep;
        }
}

bool ToggleGroup::anyTogglesOn() const { return firstActiveToggle() != nullptr; }

Toggle* ToggleGroup::firstActiveToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

// Can leave none on even when the group normally forbids it.
void ToggleGroup::setAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get()) notify ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

}  // namespace eng::ui
