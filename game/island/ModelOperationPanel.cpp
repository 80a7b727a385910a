/*
 * Shows one child button panel at a time and passes button changes on to it. Activation stores the
 * index and raises the enable flag; until then the two setters and the hiding call do nothing, and
 * afterwards they reach the shown child through current(). The child list has to be collected by
 * awake first.
 */
#include "game/island/ModelOperationPanel.h"

#include "game/island/ChildModelOperationPanel.h"

void ModelOperationPanel::awake() {
    // Child order fixes the state index: the first child carrying the component gets 0, and
    // children without it take no slot.
    childModelOperationPanelList.clear();
    for (auto& ch : gameObject()->children())
        if (auto* p = ch->getComponent<ChildModelOperationPanel>()) childModelOperationPanelList.emplace_back(p);
}

// Gives null for an index outside the list, including the initial -1.
ChildModelOperationPanel* ModelOperationPanel::current() const {
    if (currentStateIndex < 0 || currentStateIndex >= static_cast<int>(childModelOperationPanelList.size())) return nullptr;
    return childModelOperationPanelList[static_cast<size_t>(currentStateIndex)].get();
}

void ModelOperationPanel::resetPanel() {
    for (auto& p : childModelOperationPanelList)
        if (p && p->gameObject()->activeSelf()) p->gameObject()->setActive(false);
}

void ModelOperationPanel::ActivateModelOperationPanel(int stateIndex) {
    gameObject()->setActive(true);
    for (size_t i = 0; i < childModelOperationPanelList.size(); ++i)
        if (auto* p = childModelOperationPanelList[i].get()) p->gameObject()->setActive(static_cast<int>(i) == stateIndex);
    modelOperationPanelEnableState = true;
    currentStateIndex = stateIndex;
}

void ModelOperationPanel::InactivateModelOperationPanel() {
    if (!modelOperationPanelEnableState) return;
    if (ChildModelOperationPanel* p = current()) p->gameObject()->setActive(false);
    modelOperationPanelEnableState = false;
}

void ModelOperationPanel::SetModelOperationPanelInteractableState(bool on) {
    if (!modelOperationPanelEnableState) return;
    if (ChildModelOperationPanel* p = current()) p->SetChildButtonInteractableState(on);
}

void ModelOperationPanel::SetRotateOperationEnableState(bool on) {
    if (!modelOperationPanelEnableState) return;
    if (ChildModelOperationPanel* p = current()) p->SetRotateButtonInteractableState(on);
}
