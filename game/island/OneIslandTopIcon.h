#pragma once
// One row of the island model list: picture and daily yield of a placed model, or a blank
// for one not placed.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class OneIslandTopIcon : public eng::Component {
public:
    eng::Ref<eng::GameObject> tsfHave;
    eng::Ref<eng::ui::RawImage> rawImage;
    eng::Ref<eng::ui::Text> voxDiamond;
    eng::Ref<eng::GameObject> tsfNone;
    // Looks its parts up (rows are copies of the template).
    void bind();
};
