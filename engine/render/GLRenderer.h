#pragma once
// The OpenGL backend (desktop GL 3.3 core or GLES 3.0, through libepoxy). It needs a current
// context: the SDL window's or an off-screen one. The frame is drawn into its own framebuffer
// (multisampled at quality 1) and resolved; `present` copies it to the window. Its parts, one
// file per job, are listed in GLRendererImpl.h.
// Owns all GL state; nothing outside engine/render may call GL.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

class GLRenderer : public RenderBackend {
public:
    GLRenderer();
    ~GLRenderer() override;

    bool isNull() const override { return false; }
    void renderFrame(int width, int height, const ui::UiDrawList* ui) override;
    bool readFrame(Image& out) override;
    // Copies the last frame to the default framebuffer (the window), scaled to `w` x `h`.
    void present(int w, int h);
    // "GL 4.5 (Mesa llvmpipe)" and the like, for the log.
    std::string info() const;

    // Drawn on top of the UI: a small frame-rate counter (negative: hidden).
    int fpsOverlay = -1;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace eng
