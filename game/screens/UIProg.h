#pragma once
// One progress segment of the HUD: a background bar and a fill bar inside it.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class UIProg : public eng::Component {
public:
    eng::Ref<eng::ui::RectTransform> imgRoot;
    eng::Ref<eng::ui::RectTransform> imgProg;
    int iMax = 0;
    glm::vec2 progsize{0.0f};
    int lastprog = -1;

    void InitSize(int width);
    // p in 0..100; the bar is resized only when the percentage changes.
    void SetProg(int p);

private:
    void bind();
};
