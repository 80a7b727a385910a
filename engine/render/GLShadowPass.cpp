// The shadow pass: the first directional light's depth map over everything some camera draws
// that casts, at quality 1 only. Owns the shadow map; the surface pass samples it.
#include "engine/render/GLRendererImpl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

namespace eng {
using namespace glr;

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

void GLRenderer::Impl::destroyShadowMap() {
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTex);
    shadowFbo = shadowTex = 0;
    shadowSize = 0;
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
    const GLint locModel = depth.loc("uModel");
    for (auto& it : list.meshes) {
        if (!it.renderer->castShadows || !(it.layerBit & drawn)) continue;
        GpuMesh* g = mesh(*it.renderer->mesh);
        glUniformMatrix4fv(locModel, 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++self->stats_.drawCalls;
    }
    on = true;
    return vp;
}

}  // namespace eng
