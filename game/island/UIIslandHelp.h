#pragma once
// The island's help pop-up: five lines on how the island works.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;

class UIIslandHelp : public eng::Component {
public:
    eng::Ref<eng::ui::Text> txtTitle, txtHelp1, txtHelp2, txtHelp3, txtHelp4, txtHelp5;
    eng::Ref<eng::ui::Button> btnClose;
    eng::Ref<eng::GameObject> body;
    eng::Ref<NetLiving> hero;

    void create();
    void InitIslandHelp(NetLiving* net);
    void onClose();

private:
    bool bound_ = false;
};
