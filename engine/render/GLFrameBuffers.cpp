// The frame's framebuffers: a multisampled colour and depth target at quality 1, resolved into a
// texture that is read back for screenshots and copied to the window. Owns their size and
// sample count; it must not draw the scene.
#include "engine/render/GLRendererImpl.h"

#include <algorithm>

#include "engine/core/DriverHeap.h"
#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Screen.h"

namespace eng {
using namespace glr;

void GLRenderer::Impl::ensureFrame(int w, int h) {
    int want = 0;
    if (QualitySettings::level >= 1) {
        GLint maxS = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxS);
        want = std::min(4, static_cast<int>(maxS));
    }
    if (w == fw && h == fh && want == samples && resolveFbo) return;
    fw = w;
    fh = h;
    samples = want;
    if (!resolveFbo) {
        glGenFramebuffers(1, &resolveFbo);
        glGenTextures(1, &resolveColor);
        glGenRenderbuffers(1, &resolveDepth);
    }
    glBindTexture(GL_TEXTURE_2D, resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setFilter(GL_TEXTURE_2D, FilterMode::Bilinear);
    // With multisampling the scene's depth lives in the multisampled target; the resolved frame
    // only takes the UI, drawn without depth, so it keeps none.
    glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, want > 0 ? 1 : w, want > 0 ? 1 : h);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, want > 0 ? 0 : resolveDepth);
    if (samples > 0) {
        if (!msFbo) {
            glGenFramebuffers(1, &msFbo);
            glGenRenderbuffers(1, &msColor);
            glGenRenderbuffers(1, &msDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::warning("renderer: multisampling unavailable, drawing without it");
            samples = 0;
            glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
        }
    } else if (msFbo) {
        // Quality 0 after 1: let go of the multisampled frame (four samples a pixel).
        for (GLuint rb : {msColor, msDepth}) {
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            glRenderbufferStorage(GL_RENDERBUFFER, rb == msColor ? GL_RGBA8 : GL_DEPTH24_STENCIL8, 1, 1);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderer::Impl::destroyFrame() {
    GLuint fbos[] = {msFbo, resolveFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[] = {msColor, msDepth, resolveDepth};
    glDeleteRenderbuffers(3, rbs);
    glDeleteTextures(1, &resolveColor);
}

bool GLRenderer::readFrame(Image& out) {
    if (!d_->resolveFbo || d_->fw <= 0) return false;
    out.width = d_->fw;
    out.height = d_->fh;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    driverHeap::Scope driver;
    glBindFramebuffer(GL_FRAMEBUFFER, d_->resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    flipRows(out);
    // The frame is opaque; alpha left by blending says nothing about the picture.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

void GLRenderer::present(int w, int h) {
    driverHeap::Scope driver;
    if (!d_->resolveFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d_->resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d_->fw, d_->fh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
