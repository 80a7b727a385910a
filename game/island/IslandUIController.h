#pragma once
// The island screen: the resident panel, the candidate model list and the model operation panel
// with its three panel states, the income marker and the countdown to the next midnight.
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/DateTime.h"

class ModelOperationPanel;
class BottomRedidentOperationPanel;
class CandidateModelToggle;

class IslandUIController : public eng::Component {
public:
    static inline IslandUIController* Instance = nullptr;

    eng::Ref<eng::GameObject> modelSelectingPanel;
    eng::Ref<ModelOperationPanel> modelOperationPanel;
    eng::Ref<BottomRedidentOperationPanel> bottomRedidentOperationPanel;
    eng::Ref<eng::ui::ScrollRect> modelSelectingScrollRect;
    eng::Ref<eng::ui::RectTransform> modelSelectingOperationArea;
    eng::Ref<eng::GameObject> modelSelectingOperationAreaMask;
    eng::Ref<eng::ui::ToggleGroup> modelSelectingScrollRectContent;
    eng::Ref<eng::GameObject> entryTemplate;
    bool candidateModelToggleCreatedState = false;
    std::map<int, eng::Ref<CandidateModelToggle>> modelList;
    glm::vec2 aPosition2D{0.0f};
    eng::Ref<eng::ui::Text> listTitleText;
    std::shared_ptr<eng::Material> matGray;
    int lastPanelState = 0, currentPanelState = 0;
    eng::Ref<eng::ui::Text> txtGetDiamond;
    // The player's diamonds, kept in view while buying land and collecting.
    eng::Ref<eng::ui::Text> islandDiamondNum;
    int shownDiamonds_ = -1;
    eng::Ref<eng::ui::RectTransform> getDimageRect;
    bool diamgone = true;
    double showtxttime = 0.0;
    glm::vec3 fromv3{385.08f, -158.4f, 0.0f};
    // The collected income flies into the balance pill's own diamond and is hidden there: left
    // at the screen's middle it floated between the two top pills.
    glm::vec3 tov3{-287.0f, -158.4f, 0.0f};
    float showtxtspd = 10.0f;
    DateTime nextDay;
    double nextshow = 0.0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void SwitchPanelState(int from, int to) {
        lastPanelState = from;
        currentPanelState = to;
    }
    void SetBottomResidentOperationPanelActiveState(bool on);
    // The add-model button waits (greyed) while the saved models load.
    void SetAddModelEnableState(bool on);
    void ShowModelOperationPanel(int stateIndex);
    void HideModelOperationPanel(bool switchPanelStateEnable);
    void UpdateModelOperationPanelInteractableState(bool on);
    void UpdateRotateOperationEnableState(bool on);
    bool GetCurrentModelOperationPanelEnableState() const;
    void ModelSelectingPanelAppear();
    void ModelSelectingPanelExit();
    void OnCandidateModelToggleSelected(int idx);
    void listPosSet();
    void OpenOne(int idx);
    void disableShowList(int idx, bool show);
    // Places the shown entries in table order, two to a column, with no gaps.
    void layoutEntries();
    void ResetUI();
    void showTxtDiamond();
    void txtDiamondReset();
    void txtDiamondToPlace();
    void initNextDay();
    std::string GetNextTime();
    // Whole seconds to the next midnight (negative once it has passed).
    int secondsToNextDay() const;
    // The content of the list (scroll position source).
    eng::ui::RectTransform* listContent() const;

    static void RegisterPrefab();
    // Looks the parts up and wires the buttons (once the screen's tree exists).
    void bind();

private:
    eng::Seq buildEntries();
    eng::Seq slideArea(float y, bool exitAfter);
    bool bound_ = false;
    bool sliding_ = false;
};
