#pragma once
// One button set of the model operation panel: its background (first child) holds the buttons,
// one of them the "RotateButton".
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class ChildModelOperationPanel : public eng::Component {
public:
    std::vector<eng::Ref<eng::ui::Button>> childButtonArray;
    eng::Ref<eng::ui::Button> rotateButton;

    void SetChildButtonInteractableState(bool on);
    void SetRotateButtonInteractableState(bool on);

private:
    void find();
    bool found_ = false;
};
