#pragma once
// The island's resident buttons: add a model, collect income, help, reset the view.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class BottomRedidentOperationPanel : public eng::Component {
public:
    std::vector<eng::Ref<eng::ui::Button>> childButtonArray;
    void awake() override {
        for (eng::ui::Button* b : gameObject()->getComponentsInChildren<eng::ui::Button>(true)) childButtonArray.emplace_back(b);
    }
};
