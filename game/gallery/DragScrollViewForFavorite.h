#pragma once
// A drag that starts on a tile scrolls the list the tile sits in.
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

class DragScrollViewForFavorite : public eng::ui::UiComponent, public eng::ui::IDragHandler {
public:
    eng::Ref<eng::ui::ScrollRect> scrollView;
    eng::Ref<eng::ui::ScrollRect> draggablePanel;  // older reference, used when scrollView is unset

    void onInitializePotentialDrag(eng::ui::PointerEventData& e) override;
    void onBeginDrag(eng::ui::PointerEventData& e) override;
    void onDrag(eng::ui::PointerEventData& e) override;
    void onEndDrag(eng::ui::PointerEventData& e) override;

private:
    eng::ui::ScrollRect* target();
};
