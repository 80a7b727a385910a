#pragma once
// The land purchase pop-up: buy a locked block with diamonds, or watch a video for diamonds.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;

class UIIslandBuy : public eng::Component {
public:
    eng::Ref<eng::ui::Text> txtTitle, txtGetDesc, txtGetDescCannt, txtDiamond, btnBuyTxt, btnAdTxt;
    eng::Ref<eng::ui::Button> btnBuy, btnAd, btnClose;
    eng::Ref<eng::GameObject> body;
    int buyDiamond = 100;
    int getDiamond = 100;
    eng::Ref<NetLiving> hero;

    void create();
    void InitIslandBuy(NetLiving* net);
    void onbtnBuy();
    void onAd();
    void onBuyAd(bool ad);
    void onClose();

private:
    bool bound_ = false;
};
