#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLSkyPass.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiDrawList.h"

// Mesa's drivers keep allocations past exit that the leak checker cannot see them free; under
// the sanitizer build only, those are not our leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\nleak:libdbus-1.so\n"
           "leak:libX11.so\nleak:libSDL2\n";
}

namespace eng {

namespace {
// GPU objects carry the generation of the renderer that made them: a mesh that outlives one
// context is re-uploaded by the next instead of using dead names.
int g_generation = 0;
bool g_alive = false;

struct GpuMesh {
    int gen = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    int vertCap = 0;
    int indexCount = 0;
    glm::vec3 bmin{0.0f}, bmax{0.0f};
    ~GpuMesh() {
        if (!g_alive || gen != g_generation) return;
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct GpuTex {
    int gen = 0;
    GLuint tex = 0;
    unsigned version = 0;
    FilterMode filter = FilterMode::Bilinear;
    ~GpuTex() {
        if (g_alive && gen == g_generation && tex) glDeleteTextures(1, &tex);
    }
};

struct GpuTarget {
    int gen = 0;
    GLuint fbo = 0, depth = 0;
    int w = 0, h = 0;
    ~GpuTarget() {
        if (!g_alive || gen != g_generation) return;
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &depth);
    }
};

constexpr int kMeshFloats = 19;  // pos 3, normal 3, colour 4, uv 2, uv2 2, tangent 4, ao 1
constexpr int kFxFloats = 9;     // pos 3, colour 4, uv 2
constexpr int kUiFloats = 15;    // pos 2, uv 2, colour 4, local 2, fill 4, grey 1
constexpr int kShadowSize = 2048;

void setFilter(GLenum target, FilterMode f) {
    const GLint m = f == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, m);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, m);
}
}  // namespace

struct GLRenderer::Impl {
    GLRenderer* self = nullptr;
    gl::Program surface, depth, fx, ui;
    GLSkyPass sky;
    GLuint white = 0;
    // Frame: multisampled colour + depth (quality 1), resolved into a texture.
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    int fw = 0, fh = 0, samples = 0;
    // Shadows.
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    void ensureShadowMap();
    // Dynamic geometry.
    GLuint fxVao = 0, fxVbo = 0, uiVao = 0, uiVbo = 0;
    std::vector<float> fxData, uiData, meshScratch;
    RenderList list;
    std::vector<ui::UiQuad> overlay;

    void init();
    void destroy();
    void ensureFrame(int w, int h);
    GLuint texture(const Texture* t);
    GpuMesh* mesh(Mesh& m);
    GpuTarget* target(RenderTexture& rt);
    void drawCamera(Camera& cam, GLuint fbo, int tw, int th, const glm::mat4& lightVP, bool shadows);
    glm::mat4 shadowPass(bool& on);
    void drawFx(Camera& cam, const glm::mat4& vp);
    void drawUi(const std::vector<ui::UiQuad>& quads, int w, int h);
    void buildOverlay(int fps, int w);
};

void GLRenderer::Impl::init() {
    surface.build(glsl::kSurfaceVS, glsl::kSurfaceFS);
    depth.build(glsl::kDepthVS, glsl::kDepthFS);
    fx.build(glsl::kFxVS, glsl::kFxFS);
    ui.build(glsl::kUiVS, glsl::kUiFS);
    sky.init();

    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    setFilter(GL_TEXTURE_2D, FilterMode::Point);

    glGenVertexArrays(1, &fxVao);
    glGenBuffers(1, &fxVbo);
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    const GLsizei fs = kFxFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, fs, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, fs, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, fs, reinterpret_cast<void*>(7 * sizeof(float)));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const GLsizei us = kUiFloats * sizeof(float);
    const int sizes[6] = {2, 2, 4, 2, 4, 1};
    int off = 0;
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(off * sizeof(float)));
        off += sizes[i];
    }
    glBindVertexArray(0);

}

// The shadow map is made the first time quality 1 draws shadows, not before, and sized to the
// frame: its texels stay finer than the screen's pixels over the level (4 MB on a phone, 16 MB at
// 2048^2 on a tablet).
void GLRenderer::Impl::ensureShadowMap() {
    int want = 1024;
    while (want < std::max(fw, fh) && want < kShadowSize) want *= 2;
    if (shadowFbo && want == shadowSize) return;
    if (!shadowFbo) {
        glGenTextures(1, &shadowTex);
        glGenFramebuffers(1, &shadowFbo);
    }
    shadowSize = want;
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    setFilter(GL_TEXTURE_2D, FilterMode::Point);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderer::Impl::destroy() {
    GLuint fbos[] = {msFbo, resolveFbo, shadowFbo};
    glDeleteFramebuffers(3, fbos);
    GLuint rbs[] = {msColor, msDepth, resolveDepth};
    glDeleteRenderbuffers(3, rbs);
    GLuint texs[] = {resolveColor, shadowTex, white};
    glDeleteTextures(3, texs);
    shadowFbo = shadowTex = 0;
    shadowSize = 0;
    GLuint bufs[] = {fxVbo, uiVbo};
    glDeleteBuffers(2, bufs);
    GLuint vaos[] = {fxVao, uiVao};
    glDeleteVertexArrays(2, vaos);
    for (gl::Program* p : {&surface, &depth, &fx, &ui}) glDeleteProgram(p->id);
    sky.destroy();
}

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

GLuint GLRenderer::Impl::texture(const Texture* t) {
    if (!t) return white;
    auto* g = static_cast<GpuTex*>(t->gpu.get());
    if (g && g->gen == g_generation && g->version == t->version() && g->filter == t->filter) return g->tex;
    if (dynamic_cast<const RenderTexture*>(t)) return g && g->gen == g_generation ? g->tex : white;
    auto* tex = const_cast<Texture*>(t);
    if (t->image.empty() || t->image.rgba.size() < static_cast<size_t>(t->image.width) * t->image.height * 4) {
        if (t->dropPixelsAfterUpload && !t->image.empty()) tex->refill = true;
        return white;
    }
    if (!g || g->gen != g_generation) {
        auto fresh = std::make_shared<GpuTex>();
        fresh->gen = g_generation;
        glGenTextures(1, &fresh->tex);
        tex->gpu = fresh;
        g = fresh.get();
    }
    glBindTexture(GL_TEXTURE_2D, g->tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->image.width, t->image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->image.rgba.data());
    setFilter(GL_TEXTURE_2D, t->filter);
    const GLint wrap = t->clampToEdge ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g->version = t->version();
    g->filter = t->filter;
    if (t->dropPixelsAfterUpload) std::vector<uint8_t>().swap(tex->image.rgba);
    return g->tex;
}

namespace {
void packVertices(const MeshData& m, int first, int count, std::vector<float>& out) {
    out.resize(static_cast<size_t>(count) * kMeshFloats);
    float* o = out.data();
    for (int i = first; i < first + count; ++i, o += kMeshFloats) {
        const size_t k = static_cast<size_t>(i);
        const glm::vec3 p = m.vertices[k];
        const glm::vec3 n = k < m.normals.size() ? m.normals[k] : glm::vec3(0, 1, 0);
        const glm::vec4 c = k < m.colors.size() ? m.colors[k] : glm::vec4(1);
        const glm::vec2 uv = k < m.uv.size() ? m.uv[k] : glm::vec2(0);
        const glm::vec2 uv2 = k < m.uv2.size() ? m.uv2[k] : glm::vec2(0);
        const glm::vec4 t = k < m.tangents.size() ? m.tangents[k] : glm::vec4(1, 0, 0, 1);
        const float ao = k < m.ao.size() ? m.ao[k] : 1.0f;
        const float v[kMeshFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a,
                                      uv.x, uv.y, uv2.x, uv2.y, t.x, t.y, t.z, t.w, ao};
        std::memcpy(o, v, sizeof v);
    }
}
}  // namespace

GpuMesh* GLRenderer::Impl::mesh(Mesh& m) {
    auto* g = static_cast<GpuMesh*>(m.gpu.get());
    const int n = m.vertexCount();
    const bool fresh = !g || g->gen != g_generation;
    if (fresh) {
        auto s = std::make_shared<GpuMesh>();
        s->gen = g_generation;
        glGenVertexArrays(1, &s->vao);
        glGenBuffers(1, &s->vbo);
        glGenBuffers(1, &s->ibo);
        glBindVertexArray(s->vao);
        glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->ibo);
        const GLsizei st = kMeshFloats * sizeof(float);
        const int sizes[7] = {3, 3, 4, 2, 2, 4, 1};
        int off = 0;
        for (int i = 0; i < 7; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(off * sizeof(float)));
            off += sizes[i];
        }
        glBindVertexArray(0);
        m.gpu = s;
        g = s.get();
    }
    const bool full = fresh || m.allDirty() || n > g->vertCap;
    if (full) {
        packVertices(m.data, 0, n, meshScratch);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch.size() * sizeof(float)), meshScratch.data(),
                     GL_DYNAMIC_DRAW);
        // Indices that point past the vertices would read out of bounds on some drivers.
        std::vector<uint32_t> idx;
        idx.reserve(m.data.triangles.size());
        for (size_t i = 0; i + 2 < m.data.triangles.size(); i += 3) {
            const uint32_t a = m.data.triangles[i], b = m.data.triangles[i + 1], c = m.data.triangles[i + 2];
            if (a < static_cast<uint32_t>(n) && b < static_cast<uint32_t>(n) && c < static_cast<uint32_t>(n))
                idx.insert(idx.end(), {a, b, c});
        }
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_DYNAMIC_DRAW);
        glBindVertexArray(0);
        g->vertCap = n;
        g->indexCount = static_cast<int>(idx.size());
        self->stats_.uploadedVertices += n;
        g->bmin = glm::vec3(1e30f);
        g->bmax = glm::vec3(-1e30f);
        for (const glm::vec3& v : m.data.vertices) {
            g->bmin = glm::min(g->bmin, v);
            g->bmax = glm::max(g->bmax, v);
        }
    } else if (m.dirtyCount() > 0) {
        const int first = std::clamp(m.dirtyFirst(), 0, n);
        const int count = std::min(m.dirtyCount(), n - first);
        if (count > 0) {
            packVertices(m.data, first, count, meshScratch);
            glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * kMeshFloats * sizeof(float),
                            static_cast<GLsizeiptr>(meshScratch.size() * sizeof(float)), meshScratch.data());
            self->stats_.uploadedVertices += count;
            for (int i = first; i < first + count; ++i) {
                g->bmin = glm::min(g->bmin, m.data.vertices[i]);
                g->bmax = glm::max(g->bmax, m.data.vertices[i]);
            }
        }
    }
    m.clearDirty();
    return g;
}

GpuTarget* GLRenderer::Impl::target(RenderTexture& rt) {
    auto* g = static_cast<GpuTarget*>(rt.target.get());
    const int w = std::max(1, rt.width()), h = std::max(1, rt.height());
    if (g && g->gen == g_generation && g->w == w && g->h == h) return g;
    auto s = std::make_shared<GpuTarget>();
    s->gen = g_generation;
    s->w = w;
    s->h = h;
    auto tex = std::make_shared<GpuTex>();
    tex->gen = g_generation;
    glGenTextures(1, &tex->tex);
    glBindTexture(GL_TEXTURE_2D, tex->tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setFilter(GL_TEXTURE_2D, rt.filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &s->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, s->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &s->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s->depth);
    rt.gpu = tex;
    rt.target = s;
    return s.get();
}

glm::mat4 GLRenderer::Impl::shadowPass(bool& on) {
    on = false;
    if (QualitySettings::level < 1 || list.lights.empty() || list.lights[0]->type != LightType::Directional)
        return glm::mat4(1.0f);
    // Fit an orthographic light view around everything that casts.
    glm::vec3 lo(1e30f), hi(-1e30f);
    // Only what some camera draws casts: a far-off part of the scene would stretch the map.
    unsigned drawn = 0;
    for (const Camera* c : list.cameras) drawn |= c->cullingMask;
    for (auto& it : list.meshes) {
        if (!it.renderer->castShadows || !(it.layerBit & drawn)) continue;
        GpuMesh* g = mesh(*it.renderer->mesh);
        if (g->bmin.x > g->bmax.x) continue;
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner((c & 1) ? g->bmax.x : g->bmin.x, (c & 2) ? g->bmax.y : g->bmin.y,
                                   (c & 4) ? g->bmax.z : g->bmin.z);
            const glm::vec3 w = glm::vec3(it.model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    }
    if (lo.x > hi.x) return glm::mat4(1.0f);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(0.5f, glm::length(hi - lo) * 0.5f);
    const glm::vec3 dir = glm::normalize(list.lights[0]->direction());
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(centre - dir * radius * 2.0f, centre, up);
    const glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.01f, radius * 4.0f);
    const glm::mat4 vp = proj * view;

    ensureShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(depth.id);
    glUniformMatrix4fv(depth.loc("uLightVP"), 1, GL_FALSE, glm::value_ptr(vp));
    for (auto& it : list.meshes) {
        if (!it.renderer->castShadows || !(it.layerBit & drawn)) continue;
        GpuMesh* g = mesh(*it.renderer->mesh);
        glUniformMatrix4fv(depth.loc("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++self->stats_.drawCalls;
    }
    on = true;
    return vp;
}

void GLRenderer::Impl::drawCamera(Camera& cam, GLuint fbo, int tw, int th, const glm::mat4& lightVP, bool shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const int vx = static_cast<int>(cam.rect.x * tw), vy = static_cast<int>(cam.rect.y * th);
    const int vw = std::max(1, static_cast<int>(cam.rect.z * tw)), vh = std::max(1, static_cast<int>(cam.rect.w * th));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 vp = cam.viewProjection();
    if (cam.clearFlags == CameraClearFlags::Skybox)
        sky.draw(vp, glm::vec3(RenderSettings::skyZenithColor), glm::vec3(RenderSettings::skyHorizonColor));
    const glm::vec3 camPos = cam.transform().position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // meshes of either winding stay visible
    glUseProgram(surface.id);
    glUniformMatrix4fv(surface.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(surface.loc("uLightVP"), 1, GL_FALSE, glm::value_ptr(lightVP));
    glm::vec3 dirs[2] = {glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)}, cols[2] = {glm::vec3(0), glm::vec3(0)};
    int n = 0;
    for (const Light* l : list.lights) {
        if (l->type != LightType::Directional || n >= 2) continue;
        dirs[n] = glm::normalize(l->direction());
        cols[n] = glm::vec3(l->color) * std::max(0.0f, l->intensity);
        ++n;
    }
    glUniform3fv(surface.loc("uLightDir"), 2, glm::value_ptr(dirs[0]));
    glUniform3fv(surface.loc("uLightColor"), 2, glm::value_ptr(cols[0]));
    glUniform3fv(surface.loc("uAmbient"), 1, glm::value_ptr(glm::vec3(RenderSettings::ambientLight)));
    glUniform3fv(surface.loc("uGroundAmbient"), 1, glm::value_ptr(glm::vec3(RenderSettings::groundAmbientLight)));
    glUniform1i(surface.loc("uFog"), RenderSettings::fog ? 1 : 0);
    glUniform3fv(surface.loc("uFogColor"), 1, glm::value_ptr(glm::vec3(RenderSettings::fogColor)));
    glUniform2f(surface.loc("uFogRange"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    glUniform3fv(surface.loc("uCamPos"), 1, glm::value_ptr(camPos));
    glUniform1i(surface.loc("uShadow"), shadows ? 1 : 0);
    glUniform1i(surface.loc("uTex"), 0);
    glUniform1i(surface.loc("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glActiveTexture(GL_TEXTURE0);

    // Opaque first, then see-through back to front.
    std::vector<const RenderList::MeshItem*> opaque, clear;
    for (auto& it : list.meshes) {
        if (!(it.layerBit & cam.cullingMask)) continue;
        const Material* m = it.renderer->material.get();
        (m && m->renderQueue >= 2500 ? clear : opaque).push_back(&it);
    }
    std::stable_sort(clear.begin(), clear.end(), [&](auto* a, auto* b) {
        return glm::distance(glm::vec3(a->model[3]), camPos) > glm::distance(glm::vec3(b->model[3]), camPos);
    });
    auto draw = [&](const RenderList::MeshItem& it) {
        const Material* m = it.renderer->material.get();
        GpuMesh* g = mesh(*it.renderer->mesh);
        if (g->indexCount == 0) return;
        const glm::vec4 tint = (m ? m->getColor("_Color") : glm::vec4(1)) *
                               (m ? m->getColor("_ReflectColor", glm::vec4(1)) : glm::vec4(1));
        glUniformMatrix4fv(surface.loc("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(surface.loc("uNormalMat"), 1, GL_FALSE, glm::value_ptr(nm));
        glUniform4fv(surface.loc("uTint"), 1, glm::value_ptr(tint));
        glUniform1f(surface.loc("uClip"), m ? m->getFloat("_Clip", 0.0f) : 0.0f);
        glUniform1i(surface.loc("uLit"), m && m->shader == "unlit" ? 0 : 1);
        glBindTexture(GL_TEXTURE_2D, texture(m ? m->getTexture("_MainTex").get() : nullptr));
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++self->stats_.drawCalls;
        self->stats_.triangles += g->indexCount / 3;
    };
    glDisable(GL_BLEND);
    for (auto* it : opaque) draw(*it);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto* it : clear) draw(*it);
    drawFx(cam, vp);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GLRenderer::Impl::drawFx(Camera& cam, const glm::mat4& vp) {
    fxData.clear();
    const glm::mat4 camWorld = glm::inverse(cam.viewMatrix());
    const glm::vec3 right(camWorld[0]), up(camWorld[1]), camPos(camWorld[3]);
    auto vert = [&](const glm::vec3& p, const glm::vec4& c, float u, float v) {
        fxData.insert(fxData.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v});
    };
    auto quad = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, glm::vec4 ca,
                    glm::vec4 cb) {
        vert(a, ca, 0, 0);
        vert(b, ca, 1, 0);
        vert(c, cb, 1, 1);
        vert(a, ca, 0, 0);
        vert(c, cb, 1, 1);
        vert(d, cb, 0, 1);
    };
    // Particles as camera-facing quads.
    for (const ParticleSystem* ps : list.particles) {
        if (!(1u << std::clamp(ps->gameObject()->layer, 0, 31) & cam.cullingMask)) continue;
        const Transform* space = ps->simulationTransform();
        const glm::mat4 toWorld = space ? space->localToWorld() : glm::mat4(1.0f);
        for (const Particle& p : ps->particles()) {
            const glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            quad(c - r - u, c + r - u, c + r + u, c - r + u, p.color, p.color);
        }
    }
    const size_t particleFloats = fxData.size();
    // Trails and lines as ribbons facing the camera.
    auto ribbon = [&](const std::vector<glm::vec3>& pts, float w0, float w1, glm::vec4 c0, glm::vec4 c1) {
        const size_t n = pts.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
            const glm::vec3 a = pts[i], b = pts[i + 1];
            glm::vec3 side = glm::cross(b - a, camPos - a);
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side);
            const glm::vec3 sa = side * (glm::mix(w0, w1, t0) * 0.5f), sb = side * (glm::mix(w0, w1, t1) * 0.5f);
            quad(a - sa, a + sa, b + sb, b - sb, glm::mix(c0, c1, t0), glm::mix(c0, c1, t1));
        }
    };
    std::vector<glm::vec3> pts;
    for (const TrailRenderer* tr : list.trails) {
        pts.clear();
        // The head (newest point) carries the start width and colour.
        for (auto it = tr->points().rbegin(); it != tr->points().rend(); ++it) pts.push_back(it->position);
        ribbon(pts, tr->startWidth * tr->widthMultiplier, tr->endWidth * tr->widthMultiplier, tr->startColor,
               tr->endColor);
    }
    for (const LineRenderer* lr : list.lines) {
        pts.clear();
        for (int i = 0; i < lr->positionCount(); ++i) pts.push_back(lr->worldPosition(i));
        if (lr->loop && !pts.empty()) pts.push_back(pts.front());
        ribbon(pts, lr->startWidth, lr->endWidth, lr->startColor, lr->endColor);
    }
    if (fxData.empty()) return;
    glUseProgram(fx.id);
    glUniformMatrix4fv(fx.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(fx.loc("uTex"), 0);
    glBindTexture(GL_TEXTURE_2D, white);
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fxData.size() * sizeof(float)), fxData.data(),
                 GL_STREAM_DRAW);
    if (particleFloats > 0) {
        glUniform1i(fx.loc("uSoft"), 1);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleFloats / kFxFloats));
        ++self->stats_.drawCalls;
    }
    if (fxData.size() > particleFloats) {
        glUniform1i(fx.loc("uSoft"), 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(particleFloats / kFxFloats),
                     static_cast<GLsizei>((fxData.size() - particleFloats) / kFxFloats));
        ++self->stats_.drawCalls;
    }
}

void GLRenderer::Impl::drawUi(const std::vector<ui::UiQuad>& quads, int w, int h) {
    if (quads.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, w, h);
    glUseProgram(ui.id);
    glUniform2f(ui.loc("uSize"), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(ui.loc("uTex"), 0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // Batches of quads that share a texture and a clip rectangle.
    size_t i = 0;
    while (i < quads.size()) {
        const ui::UiQuad& first = quads[i];
        size_t j = i;
        uiData.clear();
        while (j < quads.size() && quads[j].texture == first.texture && quads[j].clipped == first.clipped &&
               (!first.clipped || quads[j].clipRect == first.clipRect)) {
            const ui::UiQuad& q = quads[j];
            const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
            const glm::vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            // The fill slots carry the spotlight's ellipse instead when it is one.
            const glm::vec4 fill = q.spotlight ? glm::vec4(2.0f, q.spotCenter, q.spotScale.x)
                                               : glm::vec4(q.radial ? 1.0f : 0.0f, q.fillAmount, q.fillStartDeg,
                                                           q.fillClockwise ? 1.0f : 0.0f);
            const float grey = q.spotlight ? q.spotScale.y : q.grey;
            for (int k : order)
                uiData.insert(uiData.end(), {q.corners[k].x, q.corners[k].y, uv[k].x, uv[k].y, q.color.r, q.color.g,
                                             q.color.b, q.color.a, local[k].x, local[k].y, fill.x, fill.y, fill.z,
                                             fill.w, grey});
            ++j;
        }
        if (first.clipped) {
            glEnable(GL_SCISSOR_TEST);
            const int x0 = static_cast<int>(first.clipRect.x), y0 = static_cast<int>(first.clipRect.y);
            const int x1 = static_cast<int>(first.clipRect.z), y1 = static_cast<int>(first.clipRect.w);
            glScissor(x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, texture(first.texture));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiData.size() * sizeof(float)), uiData.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiData.size() / kUiFloats));
        ++self->stats_.drawCalls;
        i = j;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// A tiny 3 x 5 pixel font, enough for a frame counter without any font files.
void GLRenderer::Impl::buildOverlay(int fps, int w) {
    static const uint16_t digits[10] = {0x7B6F, 0x2492, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    overlay.clear();
    const std::string text = std::to_string(std::clamp(fps, 0, 999));
    const float px = std::max(2.0f, w / 180.0f);
    const float x0 = px * 2, y0 = px * 2;
    auto box = [&](float x, float y, float bw, float bh, glm::vec4 c) {
        ui::UiQuad q;
        q.corners[0] = {x, y};
        q.corners[1] = {x + bw, y};
        q.corners[2] = {x + bw, y + bh};
        q.corners[3] = {x, y + bh};
        q.color = c;
        overlay.push_back(q);
    };
    box(x0 - px, y0 - px, (text.size() * 4 + 1) * px, 7 * px, glm::vec4(0, 0, 0, 0.55f));
    for (size_t i = 0; i < text.size(); ++i) {
        const uint16_t bits = digits[text[i] - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (bits & (1u << (14 - (r * 3 + c))))
                    box(x0 + (i * 4 + c) * px, y0 + r * px, px, px, glm::vec4(0.3f, 1.0f, 0.4f, 1.0f));
    }
}

GLRenderer::GLRenderer() : d_(std::make_unique<Impl>()) {
    ++g_generation;
    g_alive = true;
    d_->self = this;
    d_->init();
}

GLRenderer::~GLRenderer() {
    d_->destroy();
    g_alive = false;
}

std::string GLRenderer::info() const {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(v ? v : "?") + " (" + (r ? r : "?") + ")";
}

void GLRenderer::renderFrame(int width, int height, const ui::UiDrawList* uiList) {
    stats_ = {};
    Impl& d = *d_;
    width = std::max(1, width);
    height = std::max(1, height);
    d.ensureFrame(width, height);
    Scene* scene = Scene::current();
    if (scene)
        d.list.collect(*scene);
    else
        d.list.clear();

    // Uploads first, once per frame, whatever the number of cameras.
    for (auto& it : d.list.meshes) d.mesh(*it.renderer->mesh);

    bool shadows = false;
    const glm::mat4 lightVP = d.shadowPass(shadows);

    const GLuint frameFbo = d.samples > 0 ? d.msFbo : d.resolveFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (Camera* cam : d.list.cameras) {
        if (cam->targetTexture) {
            RenderTexture& rt = *cam->targetTexture;
            GpuTarget* t = d.target(rt);
            d.drawCamera(*cam, t->fbo, t->w, t->h, lightVP, shadows);
            if (rt.readable) {
                rt.image.width = t->w;
                rt.image.height = t->h;
                rt.image.rgba.resize(static_cast<size_t>(t->w) * t->h * 4);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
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
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.resolveFbo);
    if (uiList) d.drawUi(uiList->quads, width, height);
    if (fpsOverlay >= 0) {
        d.buildOverlay(fpsOverlay, width);
        d.drawUi(d.overlay, width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GLRenderer::readFrame(Image& out) {
    if (!d_->resolveFbo || d_->fw <= 0) return false;
    out.width = d_->fw;
    out.height = d_->fh;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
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
    if (!d_->resolveFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d_->resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, d_->fw, d_->fh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
