#pragma once
// A recycling list on a scroll view: it asks its owner for the row at an index only while that
// row is in view, and rows that scroll out are kept and handed out again by newItem().
// Owns recycling; a row's content is the owner's.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"

namespace eng::ui {

class ListView : public UiComponent {
public:
    using ItemSource = std::function<GameObject*(ListView& list, int index)>;

    enum class Direction { TopToBottom, LeftToRight };
    Direction direction = Direction::TopToBottom;
    float spacing = 0.0f;
    float padding = 0.0f;  // before the first row and after the last
    Ref<ScrollRect> scroll;  // defaults to the ScrollRect on this part
    std::string templateName;  // the row template that sets the row size before any row exists

    void init(int count, ItemSource source);
    // A row made from the template part of that name under the content (kept hidden), reused
    // from rows that scrolled out when possible.
    GameObject* newItem(const std::string& templateName);
    void setItemCount(int count, bool resetPosition = true);
    int itemCount() const { return count_; }
    // Asks the owner again for every shown row.
    void refreshAllShown();
    // Scrolls so that row i is at the top (left).
    void moveToIndex(int i);
    // The row shown at an index, or none.
    GameObject* shownItem(int index) const;
    std::vector<int> shownIndexes() const;
    int createdCount() const { return created_; }

    void lateUpdate() override { updateShown(); }
    // Brings the shown rows in line with the scroll position now.
    void updateShown();

private:
    struct Row {
        int index;
        std::string tmpl;
        Ref<GameObject> go;
    };
    RectTransform* contentRt();
    float rowSize();
    void placeRow(GameObject* go, int index);
    void recycle(Row& r);
    void resizeContent();

    int count_ = 0;
    ItemSource source_;
    std::vector<Row> shown_;
    std::map<std::string, std::vector<Ref<GameObject>>> pool_;
    std::map<GameObject*, std::string> tmplOf_;
    std::string lastTemplate_;
    float rowSize_ = 0.0f;
    int created_ = 0;
};

}  // namespace eng::ui
