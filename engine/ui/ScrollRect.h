#pragma once
// A scroll view: drag its content inside a viewport, with inertia and clamping or an elastic
// edge, and a normalised position (0 = left / bottom, 1 = right / top). The content is expected
// to be a direct child of the viewport.
// Owns scrolling; the content's rows are ListView's or the owner's.
#include <functional>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class ScrollRect : public UiComponent, public IDragHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this part's own rect
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    glm::vec2 velocity{0.0f};          // canvas units per second
    std::vector<std::function<void(glm::vec2)>> onValueChanged;

    glm::vec2 normalizedPosition();
    void setNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    void stopMovement() { velocity = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    void onInitializePotentialDrag(PointerEventData&) override;
    void onBeginDrag(PointerEventData&) override;
    void onDrag(PointerEventData&) override;
    void onEndDrag(PointerEventData&) override;
    void lateUpdate() override;
    // Steps the inertia and the elastic return by dt seconds (lateUpdate uses the frame time).
    void step(float dt);

private:
    RectTransform* view();
    Rect viewBounds();
    Rect contentBounds();  // in the viewport's local space, grown to the view size
    glm::vec2 calculateOffset(glm::vec2 delta);
    void setContentPosition(glm::vec2 anchored);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    bool havePrev_ = false;
};

}  // namespace eng::ui
