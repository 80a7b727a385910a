/*
 * Splits a scroll view into pages and eases from one to another. InitPageArray has to run first:
 * until it has filled pageArray, pageCount is 0 and easeTo turns down any page. Drags, arrows and
 * SetCurrentPageIndex all end in easeTo, which only records the target position and sets bMove;
 * update then moves the view a little each frame until it arrives.
 */
#include "game/screens/UIScrollViewTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"

eng::ui::ScrollRect* UIScrollViewTest::scroll() {
    if (!rect) rect = eng::Ref<eng::ui::ScrollRect>(gameObject()->getComponent<eng::ui::ScrollRect>());
    return rect.get();
}

void UIScrollViewTest::InitPageArray() {
    if (eng::GameObject* grid = UIGrid.get())
        for (auto& ch : grid->children()) {
            if (!ch->activeSelf() || ch->pendingDestroy()) continue;
            // Children already listed are skipped, so calling this again adds only the new ones.
            const bool known = std::any_of(items.begin(), items.end(), [&](const auto& r) { return r.get() == ch.get(); });
            if (!known) items.emplace_back(ch.get());
        }
    pageCount = static_cast<int>(items.size());
    pageArray.assign(pageCount, 0.0f);
    // Positions run evenly from 0 to 1: five pages sit at 0, 0.25, 0.5, 0.75 and 1, with a
    // sensitivity of 0.2. A single page stays at 0, which also avoids a division by zero.
    for (int i = 0; i < pageCount; ++i) pageArray[i] = pageCount > 1 ? static_cast<float>(i) / (pageCount - 1) : 0.0f;
    sensitivity = pageCount > 0 ? 1.0f / pageCount : 0.0f;
}

int UIScrollViewTest::NearestPage(const std::vector<float>& pages, float pos) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(pages.size()); ++i)
        if (std::fabs(pages[i] - pos) < std::fabs(pages[best] - pos)) best = i;
    return best;
}

void UIScrollViewTest::easeTo(int page) {
    if (page < 0 || page >= pageCount) return;
    const bool turned = page != currentPage;
    currentPage = page;
    // currentPage already holds the new page here; easing back to the same page is not reported.
    if (turned && onPageChanged) onPageChanged(page);
    targetPagePosition = pageArray[page];
    bMove = true;
}

void UIScrollViewTest::SetCurrentPageIndex(int i) {
    if (i < pageCount) easeTo(i);
}

void UIScrollViewTest::ToLeft() {
    if (currentPage > 0) easeTo(currentPage - 1);
}

void UIScrollViewTest::ToRight() {
    if (currentPage + 1 < pageCount) easeTo(currentPage + 1);
}

void UIScrollViewTest::OnBeginDrag() {
    if (bMove) return;
    isDrag = true;
    if (eng::ui::ScrollRect* s = scroll()) beginDragPos = s->horizontalNormalizedPosition();
}

void UIScrollViewTest::OnEndDrag() {
    isDrag = false;
    eng::ui::ScrollRect* s = scroll();
    if (!s || pageCount == 0) return;
    const float now = s->horizontalNormalizedPosition();
    // With five pages, a drag from 0.25 to 0.31 aims at 0.51 and turns to the page at 0.5,
    // although 0.25 is nearer to where it was let go.
    const float aim = now > beginDragPos ? now + sensitivity : now - sensitivity;
    easeTo(NearestPage(pageArray, aim));
}

void UIScrollViewTest::update() {
    if (isDrag || !bMove) return;
    eng::ui::ScrollRect* s = scroll();
    if (!s) return;
    // Capped at 1 so that a long frame lands on the target and not beyond it.
    const float k = std::min(1.0f, scrollSpeed * eng::Time::deltaTime);
    if (s->horizontal) {
        s->stopMovement();
        float p = s->horizontalNormalizedPosition();
        p += (targetPagePosition - p) * k;
        // Each step covers only a fraction of what is left, so a snap closes the last bit and ends
        // the move.
        if (std::fabs(p - targetPagePosition) < 0.00004f) {
            p = targetPagePosition;
            bMove = false;
        }
        s->setHorizontalNormalizedPosition(p);
    } else if (s->vertical) {
        float p = s->verticalNormalizedPosition();
        s->setVerticalNormalizedPosition(p + (targetPagePosition - p) * k);
    }
}

void UIScrollViewTest::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIScrollViewTest", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIScrollViewTest>();
    });
}
