// The GL backend's frame: set-up and tear-down of its parts, then each frame the scene's render
// list, uploads, the shadow pass, every camera (into its texture or the frame), the resolve and
// the UI on top. The parts' own work is in their files (see GLRendererImpl.h); this file only
// orders them.
#include "engine/render/GLRendererImpl.h"

#include <algorithm>
#include <string>

#include "engine/core/DriverHeap.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GLShaders.h"
#include "engine/render/ImageIO.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelFont.h"
#include "engine/render/RenderTexture.h"

namespace eng {
using namespace glr;

void GLRenderer::Impl::init() {
    surface.build(glsl::kSurfaceVS, glsl::kSurfaceFS);
    depth.build(glsl::kDepthVS, glsl::kDepthFS);
    fx.build(glsl::kFxVS, glsl::kFxFS);
    ui.build(glsl::kUiVS, glsl::kUiFS);
    sky.init();

    // A single white texel. texture() hands it out for a null texture, for missing pixels and for
    // a render texture no camera has drawn in this context, so callers get a usable name in those
    // cases.
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    setFilter(GL_TEXTURE_2D, FilterMode::Point);

    initFx();
    initUi();
}

// Needs the context still current. GL ignores the name 0 in its delete calls, so parts that were
// never made, such as the multisampled target at quality 0, need no check.
void GLRenderer::Impl::destroy() {
    destroyFrame();
    destroyShadowMap();
    glDeleteTextures(1, &white);
    destroyFx();
    destroyUi();
    for (gl::Program* p : {&surface, &depth, &fx, &ui}) glDeleteProgram(p->id);
    sky.destroy();
}

GLRenderer::GLRenderer() : d_(std::make_unique<Impl>()) {
    // Raised before init() so that whatever this renderer makes carries the new number. The first
    // renderer gets 1, so a GPU object left at its default gen of 0 never counts as current.
    ++g_generation;
    g_alive = true;
    d_->self = this;
    driverHeap::Scope driver;
    d_->init();
}

GLRenderer::~GLRenderer() {
    driverHeap::Scope driver;
    d_->destroy();
    // From here on the destructors of meshes and textures that outlive the renderer skip their GL
    // calls.
    g_alive = false;
}

std::string GLRenderer::info() const {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(v ? v : "?") + " (" + (r ? r : "?") + ")";
}

void GLRenderer::renderFrame(int width, int height, const ui::UiDrawList* uiList) {
    driverHeap::Scope driver;  // the frame buffers, uploads and drawing
    // Cleared before the uploads, because mesh() and the shadow pass add to these counters during
    // the frame.
    stats_ = {};
    Impl& d = *d_;
    width = std::max(1, width);
    height = std::max(1, height);
    // Comes before the shadow pass, which sizes its map from fw and fh, and before samples is read
    // below, since a failed multisampled target sets it back to 0.
    d.ensureFrame(width, height);
    Scene* scene = Scene::current();
    {
        driverHeap::Pause game;  // the draw lists
        if (scene)
            d.list.collect(*scene);
        else
            d.list.clear();
    }

    // Uploads first, once per frame, whatever the number of cameras.
    for (auto& it : d.list.meshes) d.mesh(*it.renderer->mesh);

    bool shadows = false;
    const glm::mat4 lightVP = d.shadowPass(shadows);

    const GLuint frameFbo = d.samples > 0 ? d.msFbo : d.resolveFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask, so with writes left off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Cameras run in list order, so a texture drawn by one is up to date for the cameras after it.
    for (Camera* cam : d.list.cameras) {
        if (cam->targetTexture) {
            RenderTexture& rt = *cam->targetTexture;
            GpuTarget* t = d.target(rt);
            d.drawCamera(*cam, t->fbo, t->w, t->h, lightVP, shadows);
            if (rt.readable) {
                rt.image.width = t->w;
                rt.image.height = t->h;
                driverHeap::Pause game;
                rt.image.rgba.resize(static_cast<size_t>(t->w) * t->h * 4);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                // Reads from whichever framebuffer is bound, so drawCamera must leave the target's
                // bound. GL returns the bottom row first, hence the flip.
                glReadPixels(0, 0, t->w, t->h, GL_RGBA, GL_UNSIGNED_BYTE, rt.image.rgba.data());
                flipRows(rt.image);
            }
        } else {
            d.drawCamera(*cam, frameFbo, width, height, lightVP, shadows);
        }
    }
    if (d.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.resolveFbo);
        // A multisampled blit needs source and destination rectangles of equal size. Depth is left
        // behind, as the UI does not use it.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.resolveFbo);
    if (uiList) d.drawUi(uiList->quads, width, height);
    if (fpsOverlay >= 0) {
        pixelNumberQuads(fpsOverlay, width, height, d.overlay);
        d.drawUi(d.overlay, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const long long pixels = static_cast<long long>(d.fw) * d.fh;
    // Four bytes a pixel for the resolved colour, then eight per sample for multisampled colour
    // and depth, or four for plain depth, then four per shadow texel. At 1920 x 1080 with 4
    // samples and a 2048 map: 8294400 + 66355200 + 16777216 = 91426816 bytes.
    stats_.targetBytes = 4 * pixels + (d.samples > 0 ? 8 * pixels * d.samples : 4 * pixels) +
                         4LL * d.shadowSize * d.shadowSize;
}

}  // namespace eng
