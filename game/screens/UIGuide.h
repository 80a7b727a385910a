#pragma once
// The skill introduction: a panel that presents a newly unlocked skill once, holding the level
// (clock, rings and bullets) while it is open. Closing it lets the skill menu slide in.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;

class UIGuide : public eng::Component {
public:
    eng::Ref<eng::ui::Text> tTitle, tDesc, tButton, tMsg;
    eng::Ref<eng::ui::Image> imgBg, imgIcon, imgPicture;
    eng::Ref<eng::ui::Button> btnClose;
    eng::Ref<eng::GameObject> body;
    int nIndex = 0;

    void OnShowData(NetLiving* player, int nIndex);
    void onClose();
    bool shown() const { return gameObject()->activeSelf(); }
    // The body is growing or shrinking.
    bool animating() const { return anim_ != 0; }

    static void RegisterPrefab();

private:
    void bind();
    void finishClose();
    bool bound_ = false;
    int anim_ = 0;  // 1 growing, -1 shrinking (ScreenPop)
};
