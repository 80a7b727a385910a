#pragma once
// Rectangle layout of a UI part: anchors in the parent's rect, a pivot, an anchored position and
// a size delta. The owning Transform keeps position (x, y), rotation and scale; the anchored
// position is kept in step with it, so code may move a part either way.
// Owns the rectangle; drawing and input are Canvas' and EventSystem's.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng::ui {

struct Rect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Every UI component derives from this so the layout walk needs one cast per component.
class UiComponent : public Component {
public:
    enum class Kind { Rect, Canvas, Group, Mask, Graphic, Other };
    virtual Kind uiKind() const { return Kind::Other; }
};

class RectTransform : public UiComponent {
public:
    Kind uiKind() const override { return Kind::Rect; }

    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition();
    void setAnchoredPosition(glm::vec2 p);
    // Size along each axis; for stretched axes this changes the size delta accordingly.
    void setSize(glm::vec2 size);
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchoredPosition();
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent completely.
    void stretchFull();

    // The rect in local space (relative to the pivot), from the current parent rect.
    Rect rect() const;
    // The same with the parent rect already known (the layout walk passes it down).
    Rect rectIn(const Rect& parentRect) const;
    void syncLocalPositionIn(const Rect& parentRect);
    glm::vec2 size() const { return rect().size(); }
    // Brings transform.localPosition in line with the anchored position.
    void syncLocalPosition();

    static RectTransform* of(GameObject* go);  // the part's RectTransform, or none

private:
    glm::vec2 anchorReference(const Rect& parentRect) const;
    void reconcile();  // picks up direct writes to transform.localPosition

    glm::vec2 anchored_{0.0f};
    glm::vec2 written_{0.0f};
    bool synced_ = false;
};

// The rect of the parent that `go` lays out in (its canvas rect at the root).
Rect parentRectOf(const GameObject* go);

}  // namespace eng::ui
