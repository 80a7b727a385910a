#pragma once
// Drawable UI parts: the Graphic base, Image (sprite, tint, grey, sliced and filled) and
// RawImage (a texture).
// Owns how a part looks; layout is RectTransform's and drawing the backend's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace eng::ui {

// A picture out of a texture: a sub-rectangle and the nine-slice borders (pixels: left, bottom,
// right, top) that keep rounded corners round when the part is stretched.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 1.0f;  // texture pixels per canvas unit
    glm::vec2 pixelSize() const {
        if (!texture) return glm::vec2(0);
        return (uvMax - uvMin) * glm::vec2(texture->width(), texture->height());
    }
};

// What a graphic draws into this frame.
struct DrawContext {
    std::vector<UiQuad>* out = nullptr;
    glm::mat4 toPixels{1.0f};  // local -> pixel
    float alpha = 1.0f;        // canvas-group alpha
    bool clipped = false;
    glm::vec4 clip{0.0f};
    float pixelsPerUnit = 1.0f;  // pixels per canvas unit, for crisp text

    UiQuad& quad(const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, const Texture* tex, glm::vec4 color) const;
};

class Graphic : public UiComponent {
public:
    Kind uiKind() const override { return Kind::Graphic; }

    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Multiplies the tint: set by selectables for their pressed and disabled looks.
    glm::vec4 stateTint{1.0f};

    virtual void populate(DrawContext& ctx, const Rect& r) = 0;
    // Optional test of a touch inside the rect, in normalised coordinates (u left to right, v top
    // to bottom); false lets the touch through to what lies below (a spotlight's hole).
    std::function<bool(glm::vec2 uv)> raycastFilter;

    // Finer hit test inside the rect (alpha threshold, then the filter); local is pivot-relative.
    virtual bool hitLocal(glm::vec2 local, const Rect& r) const { return passesFilter(local, r); }
    bool passesFilter(glm::vec2 local, const Rect& r) const {
        if (!raycastFilter) return true;
        glm::vec2 s = r.size();
        if (s.x <= 0 || s.y <= 0) return false;
        return raycastFilter({(local.x - r.min.x) / s.x, (r.max.y - local.y) / s.y});
    }

    glm::vec4 drawColor(const DrawContext& ctx) const {
        glm::vec4 c = color * stateTint;
        c.a *= ctx.alpha;
        return c;
    }
};

// The grey material that disabled and locked pictures use.
std::shared_ptr<Material> greyMaterial();
bool isGreyMaterial(const Material* m);

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Radial origins: 0 bottom, 1 right, 2 top, 3 left. Horizontal: 0 left, 1 right.
    // Vertical: 0 bottom, 1 top.

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;  // greyMaterial() draws desaturated
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 2;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Taps on pixels with alpha below this are ignored; 0 takes every tap in the rect.
    float alphaHitTestMinimumThreshold = 0.0f;

    // Sets the picture; a missing one (none) leaves the part empty rather than a white block.
    void setSprite(std::shared_ptr<Sprite> s) {
        sprite = std::move(s);
        empty_ = !sprite;
    }
    void setSprite(const std::string& resourcePath);

    void setNativeSize();
    void populate(DrawContext& ctx, const Rect& r) override;
    bool hitLocal(glm::vec2 local, const Rect& r) const override;

private:
    bool empty_ = false;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    std::shared_ptr<Material> material;

    void populate(DrawContext& ctx, const Rect& r) override;
};

}  // namespace eng::ui
