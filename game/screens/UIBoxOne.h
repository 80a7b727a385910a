#pragma once
// One chest of the chest screen: closed until a key opens it, then it shows the reward that
// the set had drawn for the n-th opening.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;
class UIBox;

class UIBoxOne : public eng::Component {
public:
    eng::Ref<eng::ui::Button> btnClick;
    eng::Ref<eng::ui::RawImage> imgItem;
    eng::Ref<eng::ui::Image> imgIcon;  // an item's icon, over the picture's place
    eng::Ref<eng::ui::Text> txtItemnum;
    eng::Ref<eng::GameObject> imgBox;
    eng::Ref<eng::Animator> ani;
    int id = -1;
    eng::Ref<NetLiving> hero;
    bool opening = false;
    // The lid is up (its prize went into the record when the key was taken).
    bool opened = false;
    // The skin this chest put into the record, shown when the lid is up.
    int paidSkin = 0;

    void bind();
    // Gives the chest its player and wires its click to the screen.
    void Init(NetLiving* player, UIBox* box);
    // Starts the opening of reward `rewardId`; false (nothing changes) while it already opens.
    bool openBox(int rewardId);

    // The chest's opening animation: "open" = 1 shakes the lid and lifts the reward out.
    static std::shared_ptr<eng::AnimatorController> Controller();
    static void RegisterPrefab();

private:
    eng::Seq opensequence();
    eng::Ref<UIBox> box_;
    bool bound_ = false;
};
