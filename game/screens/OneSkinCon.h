#pragma once
// One cell of the skin grid: the skin's picture (grey while not owned) with what unlocks it,
// the in-use and new-skin marks; a click selects it.
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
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
    eng::Ref<eng::GameObject> useskin, newskin, lockTag;
    eng::Ref<eng::ui::Text> txtLock;
    bool mbool = false;

    void OnShowSkin(NetLiving* player, const skinXML& row, UISkinCon* screen);
    void OnSelectItem();
    void SetSelected(bool on);

    bool owned() const;
    // What unlocks a skin not owned, short enough for its cell; empty when nothing is to say.
    static std::string unlockLine(const skinXML& row);

private:
    eng::Seq loadPicture(std::string url);
    bool pictureAsked_ = false;
};
