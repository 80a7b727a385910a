// The GL backend's resource cache: meshes, textures and render targets made on the GPU on first
// use and kept on the engine object, re-made when their context is gone. Uploads only what
// changed; it must not draw.
#include "engine/render/GLRendererImpl.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/DriverHeap.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace eng {
using namespace glr;

GpuMesh::~GpuMesh() {
    // The last owner may let go after the renderer is gone or once another has started. GL names
    // are reused between contexts, so deleting an old one could destroy an unrelated object of the
    // new context.
    if (!g_alive || gen != g_generation) return;
    driverHeap::Scope driver;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
}

GpuTex::~GpuTex() {
    driverHeap::Scope driver;
    if (g_alive && gen == g_generation && tex) glDeleteTextures(1, &tex);
}

// The colour texture is not deleted here: it belongs to the GpuTex that target() stores in rt.gpu.
GpuTarget::~GpuTarget() {
    if (!g_alive || gen != g_generation) return;
    driverHeap::Scope driver;
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
}

GLuint GLRenderer::Impl::texture(const Texture* t) {
    if (!t) return white;
    auto* g = static_cast<GpuTex*>(t->gpu.get());
    if (g && g->gen == g_generation && g->version == t->version() && g->filter == t->filter) return g->tex;
    // A render texture's pixels come from drawing, so it must leave before the upload path below.
    // It shows white until target() has made its storage in this context.
    if (dynamic_cast<const RenderTexture*>(t)) return g && g->gen == g_generation ? g->tex : white;
    auto* tex = const_cast<Texture*>(t);
    {
        driverHeap::Pause game;
        tex->ensurePixels();
    }
    // glTexImage2D reads width x height x 4 bytes whatever the vector holds, so a short buffer
    // would be read past its end: 64 x 64 needs 16384 bytes. If the pixels were dropped after an
    // earlier upload, refill is raised and white is used until a later call finds them again.
    if (t->image.empty() || t->image.rgba.size() < static_cast<size_t>(t->image.width) * t->image.height * 4) {
        if (t->dropPixelsAfterUpload && !t->image.empty()) tex->refill = true;
        return white;
    }
    // A new version or filter within the same context keeps the GL name and only replaces its
    // contents. A new name is made just for a first use or a new context.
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
    if (t->dropPixelsAfterUpload || t->load) {
        driverHeap::Pause game;
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity. Width and height stay set.
        std::vector<uint8_t>().swap(tex->image.rgba);
    }
    return g->tex;
}

namespace {
// Interleaves `count` vertices from `first` into `out`, which is resized to exactly that range, so
// callers can take the upload size from it. The range must lie within m.vertices. The order of the
// floats must match the sizes mesh() gives to floatAttribs: 3 + 3 + 4 + 2 + 2 + 4 + 1 = 19.
void packVertices(const MeshData& m, int first, int count, std::vector<float>& out) {
    {
        driverHeap::Pause game;  // the backend's own scratch
        out.resize(static_cast<size_t>(count) * kMeshFloats);
    }
    float* o = out.data();
    for (int i = first; i < first + count; ++i, o += kMeshFloats) {
        const size_t k = static_cast<size_t>(i);
        const glm::vec3 p = m.vertices[k];
        // Each optional stream may be empty or shorter than the positions; vertices beyond its end
        // get a neutral default.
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

// Brings the GPU copy up to date and clears the dirty state, so repeated calls in a frame upload
// nothing more. renderFrame calls it for the whole list first, and the shadow pass then uses it as
// a lookup.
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
        // The vertex array records the index buffer binding and, through floatAttribs, the vertex
        // buffer of each attribute, so it has to be bound before them.
        glBindVertexArray(s->vao);
        glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->ibo);
        floatAttribs({3, 3, 4, 2, 2, 4, 1}, kMeshFloats);
        glBindVertexArray(0);
        m.gpu = s;
        g = s.get();
    }
    // glBufferSubData cannot enlarge a buffer, so growth past vertCap forces a full upload. Only
    // the full path rewrites the indices; a change to the triangles has to reach it through
    // allDirty().
    const bool full = fresh || m.allDirty() || n > g->vertCap;
    if (full) {
        packVertices(m.data, 0, n, meshScratch);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch.size() * sizeof(float)), meshScratch.data(),
                     GL_DYNAMIC_DRAW);
        // Indices that point past the vertices would read out of bounds on some drivers.
        std::vector<uint32_t> idx;
        idx.reserve(m.data.triangles.size());
        // Leftover indices that make no whole triangle are dropped: 7 indices give 2 triangles.
        // Adding to i, rather than subtracting from the unsigned size, keeps an empty list from
        // wrapping round.
        for (size_t i = 0; i + 2 < m.data.triangles.size(); i += 3) {
            const uint32_t a = m.data.triangles[i], b = m.data.triangles[i + 1], c = m.data.triangles[i + 2];
            if (a < static_cast<uint32_t>(n) && b < static_cast<uint32_t>(n) && c < static_cast<uint32_t>(n))
                idx.insert(idx.end(), {a, b, c});
        }
        // The index buffer binding is part of the bound vertex array, so binding it without this
        // one would alter another mesh's.
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_DYNAMIC_DRAW);
        glBindVertexArray(0);
        g->vertCap = n;
        g->indexCount = static_cast<int>(idx.size());
        self->stats_.uploadedVertices += n;
        // Starts inside out, so a mesh without vertices keeps min above max, which the shadow pass
        // tests to skip it.
        g->bmin = glm::vec3(1e30f);
        g->bmax = glm::vec3(-1e30f);
        for (const glm::vec3& v : m.data.vertices) {
            g->bmin = glm::min(g->bmin, v);
            g->bmax = glm::max(g->bmax, v);
        }
    } else if (m.dirtyCount() > 0) {
        // Clips the dirty range to the vertices that exist. With n = 100, a range of 20 from 90
        // uploads 10, and one from 120 uploads none.
        const int first = std::clamp(m.dirtyFirst(), 0, n);
        const int count = std::min(m.dirtyCount(), n - first);
        if (count > 0) {
            packVertices(m.data, first, count, meshScratch);
            glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * kMeshFloats * sizeof(float),
                            static_cast<GLsizeiptr>(meshScratch.size() * sizeof(float)), meshScratch.data());
            self->stats_.uploadedVertices += count;
            // The box can only grow here. Vertices that move inwards leave it larger than the mesh
            // until the next full upload, which still encloses everything.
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
    // A change of size builds a new texture, depth buffer and framebuffer rather than resizing the
    // old ones.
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
    // GL's default minifying filter expects mipmaps, and with only level 0 present the texture
    // would be incomplete and could not be sampled properly.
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
    // Both are replaced together, so the framebuffer and the texture that texture() returns stay a
    // pair. Letting go of the old ones deletes their GL objects if they belong to this context.
    rt.gpu = tex;
    rt.target = s;
    return s.get();
}

}  // namespace eng
