/*
 * Forwards the four drag events to a scroll list. The target is resolved on use: an assigned
 * reference wins, otherwise the nearest ancestor with a ScrollRect is found and kept for later
 * events.
 */
#include "game/gallery/DragScrollViewForFavorite.h"

eng::ui::ScrollRect* DragScrollViewForFavorite::target() {
    if (!scrollView && !draggablePanel) {
        // The nearest list above the tile.
        for (eng::Transform* t = transform().parent(); t; t = t->parent())
            if (auto* sr = t->gameObject()->getComponent<eng::ui::ScrollRect>()) {
                scrollView = eng::Ref<eng::ui::ScrollRect>(sr);
                break;
            }
    }
    // Null when there is no list; the handlers then drop the event and the next one searches
    // again.
    return scrollView ? scrollView.get() : draggablePanel.get();
}

void DragScrollViewForFavorite::onInitializePotentialDrag(eng::ui::PointerEventData& e) {
    if (auto* s = target()) s->onInitializePotentialDrag(e);
}
void DragScrollViewForFavorite::onBeginDrag(eng::ui::PointerEventData& e) {
    if (auto* s = target()) s->onBeginDrag(e);
}
void DragScrollViewForFavorite::onDrag(eng::ui::PointerEventData& e) {
    if (auto* s = target()) s->onDrag(e);
}
void DragScrollViewForFavorite::onEndDrag(eng::ui::PointerEventData& e) {
    if (auto* s = target()) s->onEndDrag(e);
}
