#pragma once
// The skin screen's pager: a drag ends by easing to the nearest page in the drag's direction;
// the arrows step one page.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

class UIScrollViewTest : public eng::Component, public eng::ui::IDragHandler {
public:
    float scrollSpeed = 10.0f;
    eng::Ref<eng::GameObject> UIGrid;
    std::vector<eng::Ref<eng::GameObject>> items;
    int pageCount = 0;
    std::vector<float> pageArray;
    float sensitivity = 0.0f;
    int currentPage = 0;
    float targetPagePosition = 0.0f;
    bool isDrag = false, bMove = false;
    float beginDragPos = 0.0f;
    eng::Ref<eng::ui::ScrollRect> rect;
    // Told the page a drag or an arrow turns to.
    std::function<void(int)> onPageChanged;

    void InitPageArray();
    void SetCurrentPageIndex(int i);
    void ToLeft();
    void ToRight();
    void OnBeginDrag();
    void OnEndDrag();

    // The page whose position is nearest `pos`; the lower page on a tie.
    static int NearestPage(const std::vector<float>& pages, float pos);

    void update() override;
    void onBeginDrag(eng::ui::PointerEventData&) override { OnBeginDrag(); }
    void onDrag(eng::ui::PointerEventData&) override {}
    void onEndDrag(eng::ui::PointerEventData&) override { OnEndDrag(); }

    static void RegisterPrefab();

private:
    eng::ui::ScrollRect* scroll();
    void easeTo(int page);
};
