/*
 * Works out one uniform scale for a screen's body from the display's shape and the body's design
 * size. The prefab component applies it through fitBody on awake and on each enable, then undoes
 * it on the mask.
 */
#include "game/screens/ScreenFit.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Prefab.h"
#include "game/data/globalData.h"

namespace ScreenFit {

namespace {
// Wider than this (width / height) is a tablet.
constexpr float kTabletAspect = 0.7f;
// The share of a tablet's canvas a body may take.
constexpr float kWidthShare = 0.86f, kHeightShare = 0.96f;

class Fit : public eng::Component {
public:
    // While width is still 0 scaleFor answers 1, so an apply before the prefab's values arrive
    // leaves the body at full size.
    float width = 0.0f, height = 0.0f, most = 1.25f;
    void awake() override { apply(); }
    void onEnable() override { apply(); }

private:
    // A screen's dimming mask keeps covering the whole screen whatever its body's scale.
    void apply() {
        fitBody(transform(), width, height, most);
        // The mask is a child and inherits the scale: 1.25 on the body and 0.8 here multiply to 1.
        if (eng::Transform* mask = transform().find("mask")) mask->localScale = glm::vec3(1.0f / transform().localScale.x);
    }
};
}  // namespace

float scaleFor(float designWidth, float designHeight, float most) {
    const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
    if (w <= 0.0f || h <= 0.0f || designWidth <= 0.0f) return 1.0f;
    const float canvasHeight = static_cast<float>(globalData::CanvasHeight);
    // With a canvas height of 1000, an aspect of 0.45 makes it 450 wide, and a body 500 wide gets
    // 0.9.
    const float canvasWidth = w / h * canvasHeight;
    if (w / h < kTabletAspect) return std::min(1.0f, canvasWidth / designWidth);
    float s = std::min(most, kWidthShare * canvasWidth / designWidth);
    // Height limits growth but never shrinks: on a canvas 1000 high, 900 allows about 1.07 and
    // 1200 allows 1.
    if (designHeight > 0.0f) s = std::min(s, std::max(1.0f, kHeightShare * canvasHeight / designHeight));
    return std::max(s, 1.0f);
}

void fitBody(eng::Transform& body, float designWidth, float designHeight, float most) {
    body.localScale = glm::vec3(scaleFor(designWidth, designHeight, most));
}

void RegisterPrefab() {
    eng::ui::Prefab::registerComponent("ScreenFit", [](eng::GameObject* go, const eng::ui::Json& s, eng::ui::PrefabContext&) {
        auto* f = go->addComponent<Fit>();
        f->width = s.value("width", 0.0f);
        f->height = s.value("height", 0.0f);
        f->most = s.value("max", 1.25f);
    });
}

}  // namespace ScreenFit
