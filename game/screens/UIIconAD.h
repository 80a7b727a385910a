#pragma once
// Sits on every button that plays a rewarded video: keeps it disabled, with a spinner and a
// ten-second countdown, until the ad service has a video ready; checks once a second.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class UIIconAD : public eng::Component {
public:
    bool mustInteractable = true;
    eng::Ref<eng::ui::Button> btnAd;
    eng::Ref<eng::ui::Graphic> btnAdImg, btnAdImg2;
    eng::Ref<eng::ui::Graphic> rawAD;
    eng::Ref<eng::GameObject> childTrm, rotImage;
    eng::Ref<eng::ui::Text> txtAdSec;
    bool AdReady = false;
    double beginIconTime = 0.0;
    int lastT = 0;
    float rotSpeed = 250.0f;
    glm::vec3 rot{0.0f};
    bool fresh = false;

    void SetInteractable(bool usable);
    void checkAd();

    void onEnable() override;
    void onApplicationFocus(bool focused) override;
    void update() override;

    // Binds the scene parts by their names below this part (prefabs).
    void bindParts();
    static void RegisterPrefab();

private:
    void restartWait();
    void readyLook();
    void waitingLook();
};
