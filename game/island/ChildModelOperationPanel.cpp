/*
 * Switches a set of buttons on or off together, or the rotate button alone. Both setters call find
 * first, so no earlier setup call is needed.
 */
#include "game/island/ChildModelOperationPanel.h"

#include "engine/ui/Prefab.h"

void ChildModelOperationPanel::find() {
    if (found_) return;
    found_ = true;
    eng::GameObject* go = gameObject();
    // Without children the panel's own object serves as the background.
    eng::GameObject* bg = go->children().empty() ? go : go->children().front().get();
    for (eng::ui::Button* b : bg->getComponentsInChildren<eng::ui::Button>(true)) childButtonArray.emplace_back(b);
    rotateButton = eng::ui::partOf<eng::ui::Button>(bg, "RotateButton");
}

void ChildModelOperationPanel::SetChildButtonInteractableState(bool on) {
    find();
    for (auto& b : childButtonArray)
        if (b) b->setInteractable(on);
}

void ChildModelOperationPanel::SetRotateButtonInteractableState(bool on) {
    find();
    if (rotateButton) rotateButton->setInteractable(on);
}
