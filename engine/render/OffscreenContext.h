#pragma once
// A GL context without any display (EGL, Mesa's surfaceless platform): for screenshots of
// headless runs, picture tools and benchmarks. The renderer draws into its own framebuffers, so
// no surface is needed.
// Owns the EGL context only; drawing is the renderer's.
#include <memory>
#include <string>

namespace eng {

class OffscreenContext {
public:
    // Null (with `error`) when no EGL device can give a GL 3.3 core or GLES 3 context.
    static std::unique_ptr<OffscreenContext> create(std::string* error = nullptr);
    ~OffscreenContext();
    void makeCurrent();

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng
