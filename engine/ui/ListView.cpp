/*
 * Shows a long list with only as many row objects as the viewport needs. Every row takes the same
 * stride (row size plus spacing), so a row's place, the content's length and the visible index
 * range are all plain arithmetic. Each update turns the scroll position into a first and last
 * index, moves rows outside that range to a pool, then asks the source for the missing ones. The
 * source is expected to call newItem(), which takes a pooled row or clones the template.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Prefab.h"

namespace eng::ui {

RectTransform* ListView::contentRt() {
    if (!scroll) scroll = Ref<ScrollRect>(gameObject()->getComponent<ScrollRect>());
    return scroll ? scroll->content.get() : nullptr;
}

// Children recorded in tmplOf_ are rows cloned earlier, so a second init() hides only the others.
// The rows still shown are recycled by setItemCount().
void ListView::init(int count, ItemSource source) {
    source_ = std::move(source);
    if (RectTransform* c = contentRt()) {
        // Templates live hidden under the content.
        for (auto& ch : c->gameObject()->children())
            if (!tmplOf_.count(ch.get())) ch->setActive(false);
    }
    setItemCount(count, true);
}

// The first positive measurement is kept for good, so later templates of another size don't change
// the stride. The fallback of 100 is not stored, and measuring is tried again on the next call.
float ListView::rowSize() {
    if (rowSize_ > 0) return rowSize_;
    RectTransform* c = contentRt();
    const std::string& name = lastTemplate_.empty() ? templateName : lastTemplate_;
    if (!c || name.empty()) return 100.0f;
    if (GameObject* t = findPart(c->gameObject(), name))
        if (auto* rt = RectTransform::of(t)) {
            glm::vec2 s = rt->rect().size();
            rowSize_ = direction == Direction::TopToBottom ? s.y : s.x;
        }
    return rowSize_ > 0 ? rowSize_ : 100.0f;
}

GameObject* ListView::newItem(const std::string& name) {
    lastTemplate_ = name;
    auto& free = pool_[name];
    // Pool entries can outlive their objects, so empty handles are dropped until a live row turns
    // up. It comes back still inactive; updateShown() places it and then activates it.
    while (!free.empty()) {
        GameObject* go = free.back().get();
        free.pop_back();
        if (go) return go;
    }
    RectTransform* c = contentRt();
    if (!c) return nullptr;
    GameObject* tmpl = nullptr;
    for (auto& ch : c->gameObject()->children())
        if (ch->name == name && !tmplOf_.count(ch.get())) tmpl = ch.get();
    if (!tmpl) {
        Log::error("ListView: no row template \"" + name + "\"");
        return nullptr;
    }
    GameObject* go = Prefab::clone(tmpl, &c->gameObject()->transform);
    if (!go) return nullptr;
    tmplOf_[go] = name;
    ++created_;
    return go;
}

// With padding 10, row size 100 and spacing 5, row 2 of a vertical list lands at y = -(10 + 2 *
// 105) = -220.
void ListView::placeRow(GameObject* go, int index) {
    auto* rt = RectTransform::of(go);
    if (!rt) return;
    float stride = rowSize() + spacing;
    // A fresh clone may still stretch like its template: keep the size it has now.
    const glm::vec2 size = rt->size();
    if (direction == Direction::TopToBottom) {
        rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->pivot = {0.5f, 1.0f};
        rt->setAnchoredPosition({0.0f, -(padding + index * stride)});
    } else {
        rt->setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rt->pivot = {0.0f, 0.5f};
        rt->setAnchoredPosition({padding + index * stride, 0.0f});
    }
    rt->setSize(size);
}

void ListView::resizeContent() {
    RectTransform* c = contentRt();
    if (!c) return;
    float len = 2 * padding + count_ * rowSize() + std::max(0, count_ - 1) * spacing;
    glm::vec2 s = c->rect().size();
    if (direction == Direction::TopToBottom) s.y = len;
    else s.x = len;
    c->setSize(s);
}

// The caller must also drop the row from shown_, or the same object could be shown and handed out
// again.
void ListView::recycle(Row& r) {
    if (GameObject* go = r.go.get()) {
        go->setActive(false);
        pool_[r.tmpl].emplace_back(go);
    }
}

void ListView::setItemCount(int count, bool resetPosition) {
    count_ = std::max(0, count);
    for (auto& r : shown_) recycle(r);
    shown_.clear();
    resizeContent();
    if (resetPosition && scroll) {
        scroll->stopMovement();
        if (RectTransform* c = contentRt()) c->setAnchoredPosition(glm::vec2(0.0f));
    }
    updateShown();
}

void ListView::refreshAllShown() {
    for (auto& r : shown_) recycle(r);
    shown_.clear();
    updateShown();
}

// The offset leaves out the padding, so row 0 means offset 0. A vertical content moves up
// (positive y), a horizontal one left (negative x).
void ListView::moveToIndex(int i) {
    RectTransform* c = contentRt();
    if (!c) return;
    i = std::clamp(i, 0, std::max(0, count_ - 1));
    float off = i * (rowSize() + spacing);
    glm::vec2 p = c->anchoredPosition();
    if (direction == Direction::TopToBottom) p.y = off;
    else p.x = -off;
    if (scroll) scroll->stopMovement();
    c->setAnchoredPosition(p);
    updateShown();
}

GameObject* ListView::shownItem(int index) const {
    for (auto& r : shown_)
        if (r.index == index) return r.go.get();
    return nullptr;
}

std::vector<int> ListView::shownIndexes() const {
    std::vector<int> out;
    // New rows are appended after the surviving ones, so shown_ is not in index order.
    for (auto& r : shown_) out.push_back(r.index);
    std::sort(out.begin(), out.end());
    return out;
}

void ListView::updateShown() {
    RectTransform* c = contentRt();
    if (!c || !source_) return;
    ScrollRect* sr = scroll.get();
    RectTransform* vp = sr && sr->viewport ? sr->viewport.get() : RectTransform::of(gameObject());
    if (!vp) return;
    // Visible span along the list, measured from the content's leading edge.
    Rect v = vp->rect();
    c->syncLocalPosition();
    Rect cr = c->rect();
    glm::vec2 cpos(c->transform().localPosition);
    float first, last;
    if (direction == Direction::TopToBottom) {
        float top = cpos.y + cr.max.y;  // content top in viewport space
        first = top - v.max.y;
        last = top - v.min.y;
    } else {
        float left = cpos.x + cr.min.x;
        first = v.min.x - left;
        last = v.max.x - left;
    }
    resizeContent();
    float stride = rowSize() + spacing;
    int lo = 0, hi = -1;
    if (count_ > 0 && stride > 0) {
        // If the span is 220 to 720, with padding 10 and stride 105, lo = floor(210 / 105) = 2 and
        // hi = floor(710 / 105) = 6.
        lo = std::max(0, int(std::floor((first - padding) / stride)));
        hi = std::min(count_ - 1, int(std::floor((last - padding) / stride)));
    }
    // Recycling comes before the requests below, so rows that just left the view can be reused in
    // the same pass.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (!it->go || it->index < lo || it->index > hi) {
            recycle(*it);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = lo; i <= hi; ++i) {
        if (shownItem(i)) continue;
        GameObject* go = source_(*this, i);
        // An index without a row is not recorded, so the source is asked for it again on the next
        // update.
        if (!go) continue;
        std::string tmpl = tmplOf_.count(go) ? tmplOf_[go] : lastTemplate_;
        placeRow(go, i);
        go->setActive(true);
        shown_.push_back(Row{i, tmpl, Ref<GameObject>(go)});
    }
}

}  // namespace eng::ui
