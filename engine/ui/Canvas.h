#pragma once
// Canvases, canvas groups, rect masks and the per-frame layout walk that produces the draw list
// and the hit-test list.
// Owns layout and the draw and hit lists; it must not call GL.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace eng::ui {

class Graphic;

// A root canvas covers the screen: its height is `referenceHeight` canvas units and its width
// follows the window's aspect ratio. A nested canvas with `overrideSorting` draws its subtree
// with its own sorting order.
class Canvas : public UiComponent {
public:
    Kind uiKind() const override { return Kind::Canvas; }

    int sortingOrder = 0;
    bool overrideSorting = false;
    float referenceHeight = 1920.0f;

    void awake() override;
    void onDestroy() override;

    bool isRootCanvas() const;
    // Canvas units per pixel: 1 / scale.
    float scaleFactor() const;
    glm::vec2 canvasSize() const;
    // The root canvas `go` lies in, or none.
    static Canvas* rootOf(const GameObject* go);
    static std::vector<Canvas*> roots();  // in registration order
};

// Fades and gates a subtree.
class CanvasGroup : public UiComponent {
public:
    Kind uiKind() const override { return Kind::Group; }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips its subtree (drawing and hits) to its own rectangle; what scroll views use.
class RectMask : public UiComponent {
public:
    Kind uiKind() const override { return Kind::Mask; }
};

// One raycast target as laid out this frame, topmost last.
struct HitEntry {
    Ref<Graphic> graphic;
    glm::mat4 toPixels{1.0f};  // local -> pixel
    Rect rect;                 // local rect
    bool clipped = false;
    glm::vec4 clip{0.0f};
};

struct DrawContext;

// The layout of the whole UI for one screen size.
namespace Layout {
// Lays out every root canvas; fills `out` (if given) and the hit list.
void build(UiDrawList* out, int pixelWidth, int pixelHeight);
const std::vector<HitEntry>& hits();
// The topmost raycast target under a pixel, or none. Lays out first when `fresh`.
Graphic* raycast(glm::vec2 pixel, bool fresh = true);
// The pixel size the last build used (the screen size when none ran yet).
glm::ivec2 pixelSize();
// Pixel position of a part's rect centre, and whether the part lies in a shown canvas.
bool centreOf(GameObject* go, glm::vec2& pixel);
// Local (pivot-relative) point of a part under a pixel; false when the matrix is singular.
bool pixelToLocal(GameObject* go, glm::vec2 pixel, glm::vec2& local);
// Local -> pixel matrix of a part.
glm::mat4 toPixels(GameObject* go);
}  // namespace Layout

}  // namespace eng::ui
