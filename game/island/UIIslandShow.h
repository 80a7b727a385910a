/*
 * Declares a pop-up that InitIslandGet fills and opens, while loadPicture runs on as a sequence
 * and fills getimg later.
 */
#pragma once
// Presents a newly obtained island model: its picture, name and daily yield.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;
class islandXML;

class UIIslandShow : public eng::Component {
public:
    eng::Ref<eng::ui::Text> txtTitle, txtGetDesc, txtModelDesc, txtDiamond, btnOkTxt;
    eng::Ref<eng::ui::Button> btnOk, btnClose;
    eng::Ref<eng::ui::RawImage> getimg;
    eng::Ref<eng::GameObject> body;
    eng::Ref<NetLiving> hero;
    // The id of the entry last shown.
    int shownIdx = 0;

    void awake() override;
    void create();
    void InitIslandGet(NetLiving* net, const islandXML& entry, int noguide);
    void onOk();
    void onClose();

private:
    eng::Seq loadPicture(std::string model);
    void hide();
    // Set by the first create(), so button listeners are added once.
    bool bound_ = false;
};
