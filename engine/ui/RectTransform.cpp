/*
 * Works out a part's rectangle from its nearest RectTransform ancestor and keeps the anchored
 * offset and the transform's localPosition agreeing in both directions. written_ holds the x and y
 * last stored or seen; a localPosition that differs from it was moved by other code and wins over
 * anchored_. anchoredPosition and setAnchoredPosition reconcile first, so such a move is absorbed
 * before the offset is used.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace eng::ui {

RectTransform* RectTransform::of(GameObject* go) { return go ? go->getComponent<RectTransform>() : nullptr; }

Rect parentRectOf(const GameObject* go) {
    // Ancestors without a RectTransform are skipped; with none at all the rect is empty at the
    // origin.
    for (Transform* p = go->transform.parent(); p; p = p->parent()) {
        GameObject* pg = p->gameObject();
        if (auto* rt = pg->getComponent<RectTransform>()) return rt->rect();
    }
    return Rect{};
}

Rect RectTransform::rect() const {
    if (auto* c = gameObject()->getComponent<Canvas>(); c && c->isRootCanvas()) {
        glm::vec2 s = c->canvasSize();
        return Rect{-pivot * s, (1.0f - pivot) * s};
    }
    return rectIn(parentRectOf(gameObject()));
}

Rect RectTransform::rectIn(const Rect& pr) const {
    // A parent 400 wide, anchors 0 to 1 and a size delta of -20 give a width of 380; with pivot
    // 0.5 the rect runs from -190 to 190.
    glm::vec2 s = (anchorMax - anchorMin) * pr.size() + sizeDelta;
    return Rect{-pivot * s, (1.0f - pivot) * s};
}

glm::vec2 RectTransform::anchorReference(const Rect& pr) const {
    glm::vec2 ps = pr.size();
    glm::vec2 aMin = pr.min + anchorMin * ps;
    glm::vec2 aMax = pr.min + anchorMax * ps;
    return aMin + (aMax - aMin) * pivot;
}

void RectTransform::reconcile() {
    glm::vec2 local(transform().localPosition);
    if (!synced_) {
        // First contact: the transform's position is where the part is meant to be.
        anchored_ = local - anchorReference(parentRectOf(gameObject()));
        written_ = local;
        synced_ = true;
    } else if (local != written_) {
        anchored_ = local - anchorReference(parentRectOf(gameObject()));
        written_ = local;
    }
}

glm::vec2 RectTransform::anchoredPosition() {
    reconcile();
    return anchored_;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    reconcile();
    anchored_ = p;
    syncLocalPosition();
}

void RectTransform::syncLocalPosition() {
    if (auto* c = gameObject()->getComponent<Canvas>(); c && c->isRootCanvas()) return;
    syncLocalPositionIn(parentRectOf(gameObject()));
}

void RectTransform::syncLocalPositionIn(const Rect& pr) {
    glm::vec2 ref = anchorReference(pr);
    glm::vec2 local(transform().localPosition);
    if (!synced_ || local != written_) {
        anchored_ = local - ref;
        synced_ = true;
    }
    local = ref + anchored_;
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
    written_ = local;
}

void RectTransform::setSize(glm::vec2 s) {
    Rect pr = parentRectOf(gameObject());
    glm::vec2 span = (anchorMax - anchorMin) * pr.size();
    sizeDelta = s - span;
}

void RectTransform::stretchFull() {
    // Absorbs a pending direct move and marks the part synced; otherwise syncLocalPosition would
    // take the old localPosition as newer and overwrite the zero offset set below.
    anchoredPosition();
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchored_ = glm::vec2(0.0f);
    syncLocalPosition();
}

}  // namespace eng::ui
