#pragma once
// Inside the GL backend: the state its parts share, one section per job. Only the GL backend's
// own files include this. Each job has its file:
//   GLRenderer.cpp        set-up, tear-down and the order of a frame
//   GLResourceCache.cpp   meshes, textures and render targets on the GPU, re-made per context
//   GLFrameBuffers.cpp    the frame's multisampled target, its resolve, read-back and present
//   GLShadowPass.cpp      the directional light's shadow map
//   GLSurfacePass.cpp     lit and unlit meshes of one camera
//   GLSkyPass.cpp         the sky gradient behind skybox cameras
//   GLEffectGeometry.cpp  particles, trails and lines as camera-facing quads
//   GLUiBatcher.cpp       the UI's quads in batches of one texture and clip
//   PixelFont.cpp         the frame-rate counter's digits (no GL)
#include <epoxy/gl.h>

#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLSkyPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class Camera;
class Mesh;
class RenderTexture;

namespace glr {
// GPU objects carry the generation of the renderer that made them: a mesh that outlives one
// context is re-uploaded by the next instead of using dead names.
inline int g_generation = 0;
inline bool g_alive = false;

struct GpuMesh {
    int gen = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    int vertCap = 0;
    int indexCount = 0;
    glm::vec3 bmin{0.0f}, bmax{0.0f};
    ~GpuMesh();
};

struct GpuTex {
    int gen = 0;
    GLuint tex = 0;
    unsigned version = 0;
    FilterMode filter = FilterMode::Bilinear;
    ~GpuTex();
};

struct GpuTarget {
    int gen = 0;
    GLuint fbo = 0, depth = 0;
    int w = 0, h = 0;
    ~GpuTarget();
};

constexpr int kMeshFloats = 19;  // pos 3, normal 3, colour 4, uv 2, uv2 2, tangent 4, ao 1
constexpr int kFxFloats = 9;     // pos 3, colour 4, uv 2
constexpr int kUiFloats = 15;    // pos 2, uv 2, colour 4, local 2, fill 4, grey 1
constexpr int kShadowSize = 2048;

inline void setFilter(GLenum target, FilterMode f) {
    const GLint m = f == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, m);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, m);
}
// Interleaved float attributes 0..n-1 of the bound vertex array and buffer, `sizes` floats each,
// one vertex every `floats` floats.
inline void floatAttribs(std::initializer_list<int> sizes, int floats) {
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    GLuint i = 0;
    size_t off = 0;
    for (int n : sizes) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i++, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(off * sizeof(float)));
        off += static_cast<size_t>(n);
    }
}

}  // namespace glr

struct GLRenderer::Impl {
    GLRenderer* self = nullptr;
    gl::Program surface, depth, fx, ui;
    GLSkyPass sky;
    GLuint white = 0;
    RenderList list;
    void init();
    void destroy();

    // Resource cache (GLResourceCache.cpp).
    std::vector<float> meshScratch;
    GLuint texture(const Texture* t);
    glr::GpuMesh* mesh(Mesh& m);
    glr::GpuTarget* target(RenderTexture& rt);

    // Frame: multisampled colour + depth (quality 1), resolved into a texture (GLFrameBuffers.cpp).
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    int fw = 0, fh = 0, samples = 0;
    void ensureFrame(int w, int h);
    void destroyFrame();

    // Shadows (GLShadowPass.cpp).
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    void ensureShadowMap();
    void destroyShadowMap();
    glm::mat4 shadowPass(bool& on);

    // One camera's meshes (GLSurfacePass.cpp).
    void drawCamera(Camera& cam, GLuint fbo, int tw, int th, const glm::mat4& lightVP, bool shadows);

    // Particles, trails and lines (GLEffectGeometry.cpp).
    GLuint fxVao = 0, fxVbo = 0;
    std::vector<float> fxData;
    void initFx();
    void destroyFx();
    void drawFx(Camera& cam, const glm::mat4& vp);

    // UI quads (GLUiBatcher.cpp); the frame counter is drawn as UI too.
    GLuint uiVao = 0, uiVbo = 0;
    std::vector<float> uiData;
    std::vector<ui::UiQuad> overlay;
    void initUi();
    void destroyUi();
    void drawUi(const std::vector<ui::UiQuad>& quads, int w, int h);
};

}  // namespace eng
