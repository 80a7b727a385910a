/*
 * Scrolls content by changing its anchored position, from drags, code or per-frame motion, all
 * ending in setContentPosition, which tells the listeners. Bounds of view and content are compared
 * in the viewport's local space, and calculateOffset gives the shift that brings content back to
 * an edge. While a drag runs, onDrag places the content and step only measures velocity; once it
 * ends, step uses that velocity for inertia and the elastic return.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

namespace {
// Turns a distance past the edge into a smaller one that levels off towards viewSize, keeping the
// sign: 100 past the edge of a 200 view gives about 43.
float rubber(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
// Critically damped approach, the usual smooth-damp form.
float smoothDamp(float cur, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime, x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // An overshoot lands exactly on the target with no speed left, so the return cannot swing past
    // the edge.
    if ((target - cur > 0.0f) == (out > target)) {
        out = target;
        vel = 0.0f;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::view() {
    if (auto* v = viewport.get()) return v;
    return RectTransform::of(gameObject());
}

Rect ScrollRect::viewBounds() {
    RectTransform* v = view();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() {
    RectTransform* c = content.get();
    if (!c) return Rect{};
    // localPosition is read directly below, so it must first follow any change of the parent's
    // size.
    c->syncLocalPosition();
    Rect r = c->rect();
    glm::vec2 off(c->transform().localPosition);
    glm::vec2 sc(c->transform().localScale);
    Rect b{off + r.min * sc, off + r.max * sc};
    glm::vec2 vs = viewBounds().size(), cs = b.size();
    // Content smaller than the view is grown to it about the pivot, so it rests aligned there:
    // content 200 tall in a 300 view with pivot y 1 grows 100 downwards and stays at the top.
    glm::vec2 excess = vs - cs;
    if (excess.x > 0) {
        b.min.x -= excess.x * c->pivot.x;
        b.max.x += excess.x * (1.0f - c->pivot.x);
    }
    if (excess.y > 0) {
        b.min.y -= excess.y * c->pivot.y;
        b.max.y += excess.y * (1.0f - c->pivot.y);
    }
    return b;
}

glm::vec2 ScrollRect::calculateOffset(glm::vec2 delta) {
    glm::vec2 off(0.0f);
    if (movementType == Movement::Unrestricted) return off;
    Rect v = viewBounds(), b = contentBounds();
    b.min += delta;
    b.max += delta;
    if (horizontal) {
        if (b.min.x > v.min.x + 0.001f) off.x = v.min.x - b.min.x;
        else if (b.max.x < v.max.x - 0.001f) off.x = v.max.x - b.max.x;
    }
    if (vertical) {
        if (b.max.y < v.max.y - 0.001f) off.y = v.max.y - b.max.y;
        else if (b.min.y > v.min.y + 0.001f) off.y = v.min.y - b.min.y;
    }
    return off;
}

void ScrollRect::setContentPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    glm::vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Listeners hear only real moves, and from a copy, so one that edits the list does not disturb
    // the loop.
    if (p == cur) return;
    c->setAnchoredPosition(p);
    glm::vec2 n = normalizedPosition();
    auto list = onValueChanged;
    for (auto& f : list)
        if (f) f(n);
}

glm::vec2 ScrollRect::normalizedPosition() {
    Rect v = viewBounds(), b = contentBounds();
    glm::vec2 out(0.0f);
    // Content 500 wide in a 200 view has a span of 300; with its left edge 150 beyond the view's
    // it reads 0.5. With no span to divide by, the result is just 0 or 1.
    glm::vec2 span = b.size() - v.size();
    out.x = span.x > 0.001f ? (v.min.x - b.min.x) / span.x : (v.min.x > b.min.x ? 1.0f : 0.0f);
    out.y = span.y > 0.001f ? (v.min.y - b.min.y) / span.y : (v.min.y > b.min.y ? 1.0f : 0.0f);
    return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 n) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect v = viewBounds(), b = contentBounds();
    glm::vec2 span = b.size() - v.size();
    glm::vec2 pos = c->anchoredPosition();
    // The content's min edge must sit at v.min - n * span.
    glm::vec2 wantMin = v.min - n * span;
    glm::vec2 shift = wantMin - b.min;
    if (horizontal) pos.x += shift.x;
    if (vertical) pos.y += shift.y;
    setContentPosition(pos);
    velocity = glm::vec2(0.0f);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

// Stops coasting content; content past an elastic edge is still drawn back by step until a drag
// begins.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity = glm::vec2(0.0f); }

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* v = view();
    if (!v || !content) return;
    // From where the finger went down, so the content stays under it.
    Layout::pixelToLocal(v->gameObject(), e.pressPosition, pointerStart_);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    glm::vec2 local;
    if (!Layout::pixelToLocal(view()->gameObject(), e.position, local)) return;
    glm::vec2 pos = contentStart_ + (local - pointerStart_);
    // off first puts the content back on the edge; for Elastic the damped distance is then taken
    // off again, so past the edge it lags behind the finger.
    glm::vec2 off = calculateOffset(pos - content->anchoredPosition());
    pos += off;
    if (movementType == Movement::Elastic) {
        glm::vec2 vs = viewBounds().size();
        if (off.x != 0) pos.x -= rubber(off.x, vs.x);
        if (off.y != 0) pos.y -= rubber(off.y, vs.y);
    }
    setContentPosition(pos);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::lateUpdate() { step(Time::unscaledDeltaTime); }

void ScrollRect::step(float dt) {
    RectTransform* c = content.get();
    if (!c || dt <= 0.0f) return;
    glm::vec2 pos = c->anchoredPosition();
    glm::vec2 off = calculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (off != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        for (int a = 0; a < 2; ++a) {
            if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
                velocity[a] = 0;
                continue;
            }
            if (movementType == Movement::Elastic && off[a] != 0) {
                float v = velocity[a];
                pos[a] = smoothDamp(pos[a], pos[a] + off[a], v, elasticity, dt);
                if (std::abs(v) < 1.0f) v = 0;
                velocity[a] = v;
            } else if (inertia) {
                // Raised to dt, the decay does not depend on the frame rate: 1000 units per second
                // become 135 after one second at the default rate.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0;
                pos[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (movementType == Movement::Clamped) {
            // Checks the position about to be set, so content stops at the edge in the same step.
            glm::vec2 o = calculateOffset(pos - c->anchoredPosition());
            pos += o;
            for (int a = 0; a < 2; ++a)
                if (o[a] != 0) velocity[a] = 0;
        }
        setContentPosition(pos);
    }
    if (dragging_ && inertia) {
        if (havePrev_) {
            // Blends in the latest speed, 20% of it at dt 0.02, so one uneven frame does not
            // decide the fling.
            glm::vec2 nv = (c->anchoredPosition() - prevPosition_) / dt;
            velocity = glm::mix(velocity, nv, std::min(1.0f, dt * 10.0f));
        }
    }
    prevPosition_ = c->anchoredPosition();
    havePrev_ = true;
}

}  // namespace eng::ui
