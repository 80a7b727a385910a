// The page has one WebGL context, the canvas's; there is no second surface to draw into.
#include "engine/render/OffscreenContext.h"

namespace eng {

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string* error) {
    if (error) *error = "no off-screen context in the browser";
    return nullptr;
}

OffscreenContext::~OffscreenContext() = default;
void OffscreenContext::makeCurrent() {}

}  // namespace eng
