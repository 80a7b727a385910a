/*
 * Works out one uniform scale for a screen's body from the display's size.
 */
#include "game/screens/ScreenFit.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "game/data/Fun.h"
#include "game/shell/globalData.h"

namespace ScreenFit {

float scaleFor(float designWidth) {
    const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
    if (w <= 0.0f || h <= 0.0f) return 1.0f;
    const float canvasWidth = w / h * static_cast<float>(globalData::CanvasHeight);
    // The smaller limit wins: a body 1000 units wide on an 800-unit canvas gets at most 0.8.
    return std::min(Fun::UIScaleFor(w, h), designWidth > 0.0f ? canvasWidth / designWidth : 1.0f);
}

void fitBody(eng::Transform& body, float designWidth) { body.localScale = glm::vec3(scaleFor(designWidth)); }

}  // namespace ScreenFit
