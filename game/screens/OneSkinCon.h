#pragma once
// One cell of the skin grid: the skin's picture (grey while not owned), the in-use and
// new-skin marks; a click selects it.
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/skinXML.h"

class NetLiving;
class UISkinCon;

class OneSkinCon : public eng::Component {
public:
    std::optional<skinXML> skinxml;
    eng::Ref<NetLiving> hero;
    eng::Ref<UISkinCon> uiskincon;
    eng::Ref<eng::ui::Button> bBut;
    eng::Ref<eng::ui::Image> bgImg;
    eng::Ref<eng::ui::RawImage> rawimg;
    eng::Ref<eng::GameObject> useskin, newskin;
    bool mbool = false;

    void OnShowSkin(NetLiving* player, const skinXML& row, UISkinCon* screen);
    void OnSelectItem();
    void SetSelected(bool on);

    bool owned() const;

private:
    eng::Seq loadPicture(std::string url);
    bool pictureAsked_ = false;
};
