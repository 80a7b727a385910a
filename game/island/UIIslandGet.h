#pragma once
// The collect pop-up for the island's waiting diamonds: x3 at once, x9 with a video.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;

class UIIslandGet : public eng::Component {
public:
    eng::Ref<eng::ui::Text> txtTitle, txtGetDesc, txtDiamond, TextNoDiamond, btnGetTxt, btnGet3Txt;
    eng::Ref<eng::GameObject> TxtGet, body;
    eng::Ref<eng::ui::Button> btnGet, btnGet3, btnClose;
    // Countdown text last fetched by refreshCountdown(); empty when no island UI exists.
    std::string sNextTime;
    eng::Ref<NetLiving> hero;

    void update() override;
    void create();
    void InitIslandGet(NetLiving* net);
    void onGet();
    void onGet3();
    void onGetAd(bool ad);
    void onClose();

private:
    void refreshCountdown();
    bool bound_ = false;
};
