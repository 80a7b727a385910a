#pragma once
// The drop-down list of every island model with its daily yield, under the HUD's island
// income button.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Selectable.h"

class OneIslandTopIcon;

class UIIslandTopIcon : public eng::Component {
public:
    eng::Ref<eng::GameObject> defaultOne;
    eng::Ref<eng::ui::Button> btnTop;
    std::vector<eng::Ref<OneIslandTopIcon>> oneList;
    bool isopen = false;
    double opentime = 0.0;

    void create();
    void onTopClick();
    // Refused until opentime has passed unless forced (the island's teardown).
    void Close(bool force = false);
    void updateList();
    void Clear();
    eng::GameObject* container() const;

private:
    eng::Seq buildRows();
    bool bound_ = false;
};
