#pragma once
// The tutorial's spotlight mask: an image darkened everywhere outside an ellipse, drawn by the
// UI's spotlight shader. A touch inside the ellipse passes to what lies below.
#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

class CGuideImage : public eng::ui::Image {
public:
    glm::vec2 Center{0.5f, 0.5f};
    glm::vec2 Size{0.5f, 0.15f};
    float radius = 0.1f;
    // Set by the last hit test.
    mutable bool LocationCanClick = false;

    // Applies the values to the shader parameters ("_CenterX" ...).
    void apply();
    // Whether a touch at mask coordinates (u left to right, v top to bottom) passes.
    static bool passes(glm::vec2 uv, glm::vec2 center, glm::vec2 size, float radius);

    void populate(eng::ui::DrawContext& ctx, const eng::ui::Rect& r) override;
    bool hitLocal(glm::vec2 local, const eng::ui::Rect& r) const override;
};
