#pragma once
// An off-screen colour + depth target a camera can render into. The backend owns the GPU side;
// `readback` holds the pixels of the last frame rendered into it when `readable` is set.
// Plain data; it must not hold GL names itself.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng {

class RenderTexture : public Texture {
public:
    RenderTexture(int w, int h, int depth = 24) : depthBits(depth) {
        image.width = w;
        image.height = h;
        filter = FilterMode::Bilinear;
    }
    int depthBits = 24;
    // Copy the rendered pixels back into `image` after each render (capture, tests).
    bool readable = true;
    std::shared_ptr<void> target;  // backend framebuffer slot
};

}  // namespace eng
