/*
 * Turns image parts into textured quads for the frame's draw list and decides whether a touch
 * lands on a solid enough pixel. populate() takes a rect in local units with y up, trims or splits
 * it by the image type, and hands each piece to DrawContext::quad(), which converts it to pixels
 * and adds the clip. Texture v runs downwards instead, so drawing and hit testing both flip
 * between the two. Grey comes from the material and travels as an amount on the quad.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/ui/Sprites.h"

namespace eng::ui {

// Corners go out as top left, top right, bottom right, bottom left, so uvMin belongs to the first
// and uvMax to the third. The returned reference points into the output vector, so set extra
// fields before adding the next quad, which may move the storage.
UiQuad& DrawContext::quad(const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, const Texture* tex,
                          glm::vec4 c) const {
    UiQuad& q = out->emplace_back();
    q.texture = tex;
    const glm::vec2 local[4] = {{r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}, {r.min.x, r.min.y}};
    for (int i = 0; i < 4; ++i) q.corners[i] = glm::vec2(toPixels * glm::vec4(local[i], 0.0f, 1.0f));
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = c;
    q.clipped = clipped;
    q.clipRect = clip;
    return q;
}

std::shared_ptr<Material> greyMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto g = std::make_shared<Material>("uiGrey");
        g->name = "uiCray";
        return g;
    }();
    return m;
}

bool isGreyMaterial(const Material* m) { return m && (m->shader == "uiGrey" || m->getFloat("_Grey") > 0.5f); }

void Image::setSprite(const std::string& resourcePath) { setSprite(loadSprite(resourcePath)); }

void Image::setNativeSize() {
    auto* rt = RectTransform::of(gameObject());
    if (!rt || !sprite) return;
    rt->setSize(sprite->pixelSize() / std::max(sprite->pixelsPerUnit, 1e-6f));
}

void Image::populate(DrawContext& ctx, const Rect& rIn) {
    if (!sprite && empty_) return;
    glm::vec4 c = drawColor(ctx);
    if (c.a <= 0.0f) return;
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    glm::vec2 uv0 = sprite ? sprite->uvMin : glm::vec2(0);
    glm::vec2 uv1 = sprite ? sprite->uvMax : glm::vec2(1);
    float grey = isGreyMaterial(material.get()) ? 1.0f : 0.0f;
    Rect r = rIn;

    // Fits the whole picture inside the rect, centred. A 200 by 100 picture in a 100 by 100 rect
    // gives k = min(0.5, 1) = 0.5 and draws at 100 by 50.
    if (preserveAspect && sprite && type != Type::Sliced) {
        glm::vec2 ps = sprite->pixelSize();
        glm::vec2 s = r.size();
        if (ps.x > 0 && ps.y > 0 && s.x > 0 && s.y > 0) {
            float k = std::min(s.x / ps.x, s.y / ps.y);
            glm::vec2 fit = ps * k;
            glm::vec2 cen = r.center();
            r = Rect{cen - fit * 0.5f, cen + fit * 0.5f};
        }
    }

    if (type == Type::Sliced && sprite && tex && sprite->border != glm::vec4(0)) {
        glm::vec2 texPx(tex->width(), tex->height());
        float ppu = std::max(sprite->pixelsPerUnit, 1e-6f);
        // left, bottom, right, top in canvas units, shrunk when the part is smaller than them
        glm::vec4 b = sprite->border / ppu;
        glm::vec2 s = r.size();
        // Borders wider than the part shrink together. Left and right borders of 30 in a width of
        // 40 give kx = 40 / 60, so each takes 20 and the middle column closes up; the texture cuts
        // stay where they are.
        float kx = (b.x + b.z) > s.x && (b.x + b.z) > 0 ? s.x / (b.x + b.z) : 1.0f;
        float ky = (b.y + b.w) > s.y && (b.y + b.w) > 0 ? s.y / (b.y + b.w) : 1.0f;
        float xs[4] = {r.min.x, r.min.x + b.x * kx, r.max.x - b.z * kx, r.max.x};
        float ys[4] = {r.max.y, r.max.y - b.w * ky, r.min.y + b.y * ky, r.min.y};  // top to bottom
        float us[4] = {uv0.x, uv0.x + sprite->border.x / texPx.x, uv1.x - sprite->border.z / texPx.x, uv1.x};
        float vs[4] = {uv0.y, uv0.y + sprite->border.w / texPx.y, uv1.y - sprite->border.y / texPx.y, uv1.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0.0f || ys[j] - ys[j + 1] <= 0.0f) continue;
                Rect cell{{xs[i], ys[j + 1]}, {xs[i + 1], ys[j]}};
                ctx.quad(cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, tex, c).grey = grey;
            }
        return;
    }

    if (type == Type::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        // Rect and texture range shrink by the same share, so the picture is uncovered rather than
        // squeezed. With f = 0.25 and a width of 200 from the left, 50 units show the first
        // quarter of u.
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.size().x * f, du = (uv1.x - uv0.x) * f;
            if (fillOrigin == 1) {
                r.min.x = r.max.x - w;
                uv0.x = uv1.x - du;
            } else {
                r.max.x = r.min.x + w;
                uv1.x = uv0.x + du;
            }
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.size().y * f, dv = (uv1.y - uv0.y) * f;
            if (fillOrigin == 1) {  // from the top
                r.min.y = r.max.y - h;
                uv1.y = uv0.y + dv;
            } else {
                r.max.y = r.min.y + h;
                uv0.y = uv1.y - dv;
            }
        } else {
            UiQuad& q = ctx.quad(r, uv0, uv1, tex, c);
            q.grey = grey;
            q.radial = f < 1.0f;
            q.fillAmount = f;
            // Degrees clockwise from the top, indexed by origin: bottom 180, right 90, top 0, left
            // 270.
            static const float startDeg[4] = {180.0f, 90.0f, 0.0f, 270.0f};
            q.fillStartDeg = startDeg[std::clamp(fillOrigin, 0, 3)];
            q.fillClockwise = fillClockwise;
            return;
        }
    }
    ctx.quad(r, uv0, uv1, tex, c).grey = grey;
}

bool Image::hitLocal(glm::vec2 local, const Rect& r) const {
    if (!passesFilter(local, r)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    // Without readable pixels the whole rect takes the touch.
    if (!sprite || !sprite->texture || !sprite->texture->ensurePixels()) return true;
    glm::vec2 s = r.size();
    if (s.x <= 0 || s.y <= 0) return false;
    glm::vec2 t = (local - r.min) / s;  // 0..1, y up
    // The top edge has t.y = 1 but must read the sprite's first row, hence 1 - t.y.
    glm::vec2 uv = sprite->uvMin + glm::vec2(t.x, 1.0f - t.y) * (sprite->uvMax - sprite->uvMin);
    const eng::Image& img = sprite->texture->image;
    // A touch on the far edge can give uv 1, which would index one past the last pixel without the
    // clamp.
    int x = std::clamp(int(uv.x * img.width), 0, img.width - 1);
    int y = std::clamp(int(uv.y * img.height), 0, img.height - 1);
    float a = img.rgba[(size_t(y) * img.width + x) * 4 + 3] / 255.0f;
    return a >= alphaHitTestMinimumThreshold;
}

void RawImage::populate(DrawContext& ctx, const Rect& r) {
    glm::vec4 c = drawColor(ctx);
    if (c.a <= 0.0f) return;
    ctx.quad(r, uvMin, uvMax, texture.get(), c).grey = isGreyMaterial(material.get()) ? 1.0f : 0.0f;
}

}  // namespace eng::ui
