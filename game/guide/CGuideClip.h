#pragma once
// The island tutorial: eight steps that darken the screen except for a spotlight on the next
// thing to touch, point at it with an arrow and say a few words. Each step ends when the island
// reports its event id; progress is saved as it goes, but a restart never resumes it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/guide/CGuide.h"

class NetLiving;
class CGuideImage;

// The event ids the island reports.
enum class GuideEvent : int {
    IslandTouch = 0,      // a touch begins on the island view
    IslandReady = 1,      // the island screen has been set up
    ModelListShown = 2,   // the model selection panel is shown
    ModelCreated = 3,     // a model has been created on the island
    ModelPlaced = 4,      // the model has been placed on its tiles
    YieldOpened = 5,      // the yield pop-up opens
    YieldCollected = 6,   // the yield is collected
    IslandLeft = 7,       // the player leaves the island
};

class CGuideClip : public eng::Component {
public:
    static inline CGuideClip* inst = nullptr;

    eng::Ref<CGuideImage> back;
    eng::Ref<eng::GameObject> front;
    eng::Ref<eng::ui::CanvasGroup> group;  // hides the step while its target is off screen
    eng::Ref<eng::GameObject> readmeObj, readmebg;
    eng::Ref<eng::ui::Text> readmetext;
    // The four anchors of the guide layer: centre, top left, bottom left, bottom.
    eng::Ref<eng::GameObject> centerUI, topUILeft, bottomLeft, bottomUI;

    std::vector<CGuideStep> steps;
    int nowStep = -1;
    int heroStep = -1;
    int closeStep = -1;
    bool guildLoading = false;

    // Builds the step table (start-up, while nowLv <= 3).
    void InitClips(NetLiving* player);
    void guildBegin();
    void checkFinish(int id);
    void checkFinish(GuideEvent e) { checkFinish(static_cast<int>(e)); }
    bool running() const { return heroStep != -1; }

    // Reports an event when the tutorial exists (callers need not check).
    static void report(GuideEvent e) {
        if (inst) inst->checkFinish(e);
    }

    void awake() override;
    void update() override;
    // The part the shown step points at, when it is on screen.
    eng::GameObject* stepTarget() const;
    void onDestroy() override;
    static void RegisterPrefab();

private:
    static bool rewardShowing();
    void bind();
    void next();
    eng::Seq openStep(int index);
    void placeStep(int index);
    void keepTextOffCard(eng::GameObject* target);
    void closeStepNow(int index);
    eng::GameObject* anchor(int zone) const;
    NetLiving* player() const;
    bool bound_ = false;
};
