/*
 * Holds the pop-up's parts and its player, both unset until InitFree runs; the remaining views
 * live in the player's userData, not here.
 */
#pragma once
// The free-diamond pop-up: a rewarded video pays diamonds, a few times a day.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;
class UIIconAD;

class UIFree : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    eng::Ref<eng::ui::Text> txtTitle, txtTitle2, txtAd, txtDiamond, txtDiamondReadme, txtNum;
    eng::Ref<eng::ui::Button> btnAd, btnClose;
    // Found on the same "btnAd" object as the button itself.
    eng::Ref<UIIconAD> btnAdIcon;
    eng::Ref<eng::GameObject> imgNum;

    void InitFree(NetLiving* player);
    void OnCheckLookVideoNum();
    // A result above zero takes one view and pays; zero or less only re-enables the button and
    // refreshes.
    void OnLookVideoBack(int result);
    void onAd();
    void onClose();

    bool isShown() const { return gameObject()->activeSelf(); }

    static void RegisterPrefab();

private:
    void bind();
    bool bound_ = false;
};
