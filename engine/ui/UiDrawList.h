#pragma once
// The flat list of quads the UI produces each frame. The GL backend draws it in order (back to
// front) on top of the 3-D scene; nothing here knows about GL.
//
// Coordinates are window pixels, origin at the top-left, y down. Colours are straight (not
// premultiplied) alpha: blend with SRC_ALPHA, ONE_MINUS_SRC_ALPHA. A quad samples its texture
// (white when there is none), multiplies by `color`, then applies grey, clip and radial fill.
// Plain data between the UI and the backend.
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Texture;
}

namespace eng::ui {

struct UiQuad {
    // The texture to sample; nullptr means plain white. Owned by the widget, valid until the next
    // build of the draw list. The backend uploads it when Texture::version() changes.
    const Texture* texture = nullptr;

    // Corners in pixels: top-left, top-right, bottom-right, bottom-left of the widget's rect
    // (rotated or scaled rects stay correct because all four corners are given).
    glm::vec2 corners[4]{};
    // Texture coordinates of the top-left and bottom-right corners (v = 0 is the image's top row).
    glm::vec2 uvMin{0.0f, 0.0f};
    glm::vec2 uvMax{1.0f, 1.0f};

    glm::vec4 color{1.0f};  // tint times group alpha

    // Scissor in pixels: x0, y0, x1, y1 (exclusive). Only meaningful when `clipped`.
    bool clipped = false;
    glm::vec4 clipRect{0.0f};

    // 0 = normal colours, 1 = fully desaturated (the grey material for disabled buttons).
    float grey = 0.0f;

    // Radial fill for cooldowns and countdown rings. With `radial` set, a fragment is kept when
    // its angle around the quad centre, measured from `fillStartDeg` (0 = straight up, 90 =
    // right on screen) in the fill direction, is at most fillAmount * 360 degrees.
    // The backend computes the angle from the quad-local position (0,0 at corner 0, 1,1 at
    // corner 2), so rotation of the quad rotates the fill with it.
    bool radial = false;
    float fillAmount = 1.0f;
    float fillStartDeg = 0.0f;
    bool fillClockwise = true;

    // Spotlight: the quad is see-through inside the ellipse
    // spotScale.x * (u - cx)^2 + spotScale.y * (v - cy)^2 < 1 of its local position (u, v from the
    // top-left corner), with a soft edge. Replaces grey and radial fill.
    bool spotlight = false;
    glm::vec2 spotCenter{0.5f};
    glm::vec2 spotScale{1.0f};
};

struct UiDrawList {
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<UiQuad> quads;

    void clear() { quads.clear(); }
};

// Lays out every active canvas of the current scene for a window of the given pixel size and
// fills `out` in drawing order (canvas sorting order, then hierarchy order). Implemented by the
// canvas; call it once per frame between Engine::frame() and rendering.
void buildUiDrawList(UiDrawList& out, int pixelWidth, int pixelHeight);

}  // namespace eng::ui
