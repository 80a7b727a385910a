#pragma once
// The buttons for the selected model: one child panel per editing state (0 creating, 1 moving,
// 2 browsing).
#include <vector>

#include "engine/core/Object.h"

class ChildModelOperationPanel;

class ModelOperationPanel : public eng::Component {
public:
    bool modelOperationPanelEnableState = false;
    int currentStateIndex = -1;
    std::vector<eng::Ref<ChildModelOperationPanel>> childModelOperationPanelList;

    void awake() override;
    void resetPanel();
    void ActivateModelOperationPanel(int stateIndex);
    void InactivateModelOperationPanel();
    void SetModelOperationPanelInteractableState(bool on);
    void SetRotateOperationEnableState(bool on);
    bool GetModelOperationPanelEnableState() const { return modelOperationPanelEnableState; }
    ChildModelOperationPanel* current() const;
};
