#pragma once
// Pressable parts: Button, Toggle and ToggleGroup. A selectable tints its target graphic for the
// pressed and disabled looks and greys it out when not interactable.
// Owns the pressed and disabled looks and the click; what a click does is the listener's.
#include <functional>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Selectable : public UiComponent, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerExitHandler, public IPointerEnterHandler {
public:
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same part
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.6f};
    bool greyWhenDisabled = true;
    float pressedScale = 0.95f;  // a slight push-in reads well on phones

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Also false when a canvas group above forbids interaction.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    void awake() override;
    void onEnable() override { applyLook(); }
    void onDisable() override;
    void onPointerDown(PointerEventData&) override;
    void onPointerUp(PointerEventData&) override;
    void onPointerExit(PointerEventData&) override;
    void onPointerEnter(PointerEventData&) override;

protected:
    void applyLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    bool scaled_ = false;
    glm::vec3 restScale_{1.0f};
};

class Button : public Selectable, public IPointerClickHandler {
public:
    // Click listeners, in the order added.
    std::vector<std::function<void()>> onClick;
    void addListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
    void removeAllListeners() { onClick.clear(); }
    void onPointerClick(PointerEventData&) override;
    // A click from code, as if tapped.
    void click();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // shown while on (the check mark)
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Sets the value without calling listeners.
    void setIsOnWithoutNotify(bool on);
    void setGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_.get(); }

    void onPointerClick(PointerEventData&) override;
    void onEnable() override;
    void onDestroy() override;

private:
    void set(bool on, bool notify);
    void applyGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// At most one toggle of the group is on; with `allowSwitchOff` none may be.
class ToggleGroup : public UiComponent {
public:
    bool allowSwitchOff = false;

    void registerToggle(Toggle* t);
    void unregisterToggle(Toggle* t);
    void notifyToggleOn(Toggle* t);
    bool anyTogglesOn() const;
    Toggle* firstActiveToggle() const;
    void setAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng::ui
