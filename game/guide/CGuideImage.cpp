/*
 * Draws a mask with an elliptical hole and decides which touches the mask blocks. Center, Size and
 * radius describe the hole in coordinates from 0 to 1. Call apply() after changing them:
 * populate() prefers the material's copies while hitLocal() reads the fields, so the visible and
 * the touchable hole would otherwise differ.
 */
#include "game/guide/CGuideImage.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/UiDrawList.h"

bool CGuideImage::passes(glm::vec2 uv, glm::vec2 center, glm::vec2 size, float radius) {
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const glm::vec2 d = uv - center;
    // radius limits a squared distance: with size 0.5 and radius 0.01 the hole reaches 0.5 * 0.1 =
    // 0.05 from its centre.
    const float e = d.x * d.x / (size.x * size.x) + d.y * d.y / (size.y * size.y);
    return e < radius;
}

void CGuideImage::apply() {
    if (!material) material = std::make_shared<eng::Material>("uiGuideMask");
    material->setFloat("_CenterX", Center.x);
    material->setFloat("_CenterY", Center.y);
    material->setFloat("_Width", Size.x);
    material->setFloat("_Height", Size.y);
    material->setFloat("_LengthRate", radius);
}

void CGuideImage::populate(eng::ui::DrawContext& ctx, const eng::ui::Rect& r) {
    // Marks where this image's quads begin, so that quads already in the list get no hole.
    const size_t first = ctx.out ? ctx.out->size() : 0;
    Image::populate(ctx, r);
    if (!ctx.out || radius <= 0.0f || Size.x <= 0.0f || Size.y <= 0.0f) return;
    const eng::Material* m = material.get();
    const glm::vec2 c(m ? m->getFloat("_CenterX", Center.x) : Center.x, m ? m->getFloat("_CenterY", Center.y) : Center.y);
    const glm::vec2 s(m ? m->getFloat("_Width", Size.x) : Size.x, m ? m->getFloat("_Height", Size.y) : Size.y);
    const float k = m ? m->getFloat("_LengthRate", radius) : radius;
    for (size_t i = first; i < ctx.out->size(); ++i) {
        eng::ui::UiQuad& q = (*ctx.out)[i];
        q.spotlight = true;
        q.spotCenter = c;
        // Dividing by k as well turns the test e < k into a sum below 1.
        q.spotScale = glm::vec2(1.0f / (s.x * s.x * k), 1.0f / (s.y * s.y * k));
    }
}

bool CGuideImage::hitLocal(glm::vec2 local, const eng::ui::Rect& r) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) {
        LocationCanClick = false;
        return true;  // the whole mask blocks
    }
    const glm::vec2 size = r.max - r.min;
    if (alphaHitTestMinimumThreshold > 1.0f || size.x <= 0.0f || size.y <= 0.0f) {
        LocationCanClick = true;
        return false;
    }
    const glm::vec2 uv((local.x - r.min.x) / size.x, (r.max.y - local.y) / size.y);
    LocationCanClick = passes(uv, Center, Size, radius);
    return !LocationCanClick;
}
