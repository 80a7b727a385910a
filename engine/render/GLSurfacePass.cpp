// The surface pass: one camera's clear, sky, and its meshes lit by two directional lights with
// fog and shadows, opaque first and see-through back to front, then its effects. It must not
// upload anything but what a mesh's first draw needs.
#include "engine/render/GLRendererImpl.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace eng {
using namespace glr;

// Draws one camera into its part of the target in a fixed order: clear, sky, opaque meshes,
// see-through meshes, effects. cam.rect holds fractions of the target's size, so (0.5, 0, 0.5, 1)
// on 800x600 gives a 400x600 viewport starting at x 400.
void GLRenderer::Impl::drawCamera(Camera& cam, GLuint fbo, int tw, int th, const glm::mat4& lightVP, bool shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const int vx = static_cast<int>(cam.rect.x * tw), vy = static_cast<int>(cam.rect.y * th);
    // Truncation can bring a thin rect down to 0 pixels, and a negative size is a GL error; the
    // floor of 1 prevents both.
    const int vw = std::max(1, static_cast<int>(cam.rect.z * tw)), vh = std::max(1, static_cast<int>(cam.rect.w * th));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor box; without it this clear would wipe the
    // parts other cameras drew.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // glClear also obeys the depth mask: with writes off, the depth clear would do nothing.
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 vp = cam.viewProjection();
    // An alpha above zero marks a colour the camera sets itself; otherwise the shared one applies,
    // separately for zenith and horizon.
    if (cam.clearFlags == CameraClearFlags::Skybox)
        sky.draw(vp, glm::vec3(cam.skyZenith.a > 0.0f ? cam.skyZenith : RenderSettings::skyZenithColor),
                 glm::vec3(cam.skyHorizon.a > 0.0f ? cam.skyHorizon : RenderSettings::skyHorizonColor));
    const glm::vec3 camPos = cam.transform().position();
    // The sky pass turns the depth test off, so it has to come back on before the meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // meshes of either winding stay visible
    glUseProgram(surface.id);
    glUniformMatrix4fv(surface.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(surface.loc("uLightVP"), 1, GL_FALSE, glm::value_ptr(lightVP));
    // A slot no light fills keeps a black colour and a usable unit direction.
    glm::vec3 dirs[2] = {glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)}, cols[2] = {glm::vec3(0), glm::vec3(0)};
    int n = 0;
    for (const Light* l : list.lights) {
        // Point lights are passed over, and so are directional lights after the second, so the
        // order of list.lights decides which two count.
        if (l->type != LightType::Directional || n >= 2) continue;
        dirs[n] = glm::normalize(l->direction());
        // A negative intensity counts as zero, so a light cannot take brightness away.
        cols[n] = glm::vec3(l->color) * std::max(0.0f, l->intensity);
        ++n;
    }
    glUniform3fv(surface.loc("uLightDir"), 2, glm::value_ptr(dirs[0]));
    glUniform3fv(surface.loc("uLightColor"), 2, glm::value_ptr(cols[0]));
    glUniform3fv(surface.loc("uAmbient"), 1, glm::value_ptr(glm::vec3(RenderSettings::ambientLight)));
    glUniform3fv(surface.loc("uGroundAmbient"), 1, glm::value_ptr(glm::vec3(RenderSettings::groundAmbientLight)));
    // A camera with its own fog colour gets fog even when the global switch is off, and its colour
    // and range are then both its own.
    const bool ownFog = cam.fogColor.a > 0.0f;
    glUniform1i(surface.loc("uFog"), ownFog || RenderSettings::fog ? 1 : 0);
    glUniform3fv(surface.loc("uFogColor"), 1, glm::value_ptr(glm::vec3(ownFog ? cam.fogColor : RenderSettings::fogColor)));
    if (ownFog) glUniform2f(surface.loc("uFogRange"), cam.fogRange.x, cam.fogRange.y);
    else glUniform2f(surface.loc("uFogRange"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    glUniform3fv(surface.loc("uCamPos"), 1, glm::value_ptr(camPos));
    glUniform1i(surface.loc("uShadow"), shadows ? 1 : 0);
    glUniform1i(surface.loc("uTex"), 0);
    glUniform1i(surface.loc("uShadowMap"), 1);
    // The shadow map goes on unit 1, then unit 0 is made active again: the mesh loop binds to the
    // active unit and would otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glActiveTexture(GL_TEXTURE0);

    // Opaque first, then see-through back to front.
    std::vector<const RenderList::MeshItem*> opaque, clear;
    // A mesh without a material counts as opaque. With one, the queue decides: 2499 is still
    // opaque, 2500 is see-through.
    for (auto& it : list.meshes) {
        if (!(it.layerBit & cam.cullingMask)) continue;
        const Material* m = it.renderer->material.get();
        (m && m->renderQueue >= 2500 ? clear : opaque).push_back(&it);
    }
    // Distance is measured to the mesh's origin, the translation column of its matrix, not to its
    // triangles. The stable sort keeps list order at equal distances, so such meshes don't swap
    // from frame to frame.
    std::stable_sort(clear.begin(), clear.end(), [&](auto* a, auto* b) {
        return glm::distance(glm::vec3(a->model[3]), camPos) > glm::distance(glm::vec3(b->model[3]), camPos);
    });
    // Each GL call costs the browser a trip through JS: what the last draw already set is not
    // sent again (most meshes share one material's tint, clip, lighting and texture).
    const GLint locModel = surface.loc("uModel"), locNormal = surface.loc("uNormalMat"),
                locTint = surface.loc("uTint"), locClip = surface.loc("uClip"), locLit = surface.loc("uLit");
    // Uniforms keep their values between cameras, so the cached ones below mean nothing until one
    // draw has sent them all.
    bool sent = false;
    glm::vec4 lastTint(0);
    float lastClip = 0;
    int lastLit = 0;
    GLuint lastTex = 0;
    auto draw = [&](const RenderList::MeshItem& it) {
        const Material* m = it.renderer->material.get();
        GpuMesh* g = mesh(*it.renderer->mesh);
        // Leaving before any state is sent keeps the cached values true to what GL holds.
        if (g->indexCount == 0) return;
        const glm::vec4 tint = (m ? m->getColor("_Color") : glm::vec4(1)) *
                               (m ? m->getColor("_ReflectColor", glm::vec4(1)) : glm::vec4(1));
        const float clip = m ? m->getFloat("_Clip", 0.0f) : 0.0f;
        const int lit = m && m->shader == "unlit" ? 0 : 1;
        const GLuint tex = texture(m ? m->getTexture("_MainTex").get() : nullptr);
        glUniformMatrix4fv(locModel, 1, GL_FALSE, glm::value_ptr(it.model));
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // stretching x by 2 multiplies a normal's x by 0.5.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(locNormal, 1, GL_FALSE, glm::value_ptr(nm));
        if (!sent || tint != lastTint) glUniform4fv(locTint, 1, glm::value_ptr(tint));
        if (!sent || clip != lastClip) glUniform1f(locClip, clip);
        if (!sent || lit != lastLit) glUniform1i(locLit, lit);
        if (!sent || tex != lastTex) glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(g->vao);
        sent = true;
        lastTint = tint;
        lastClip = clip;
        lastLit = lit;
        lastTex = tex;
        // The null pointer is offset 0 in the index buffer that the vertex array remembers.
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        ++self->stats_.drawCalls;
        self->stats_.triangles += g->indexCount / 3;
    };
    glDisable(GL_BLEND);
    for (auto* it : opaque) draw(*it);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against opaque depth but write none, so one cannot cut
    // holes in another that the sort by origin placed wrongly. The effects are drawn under the
    // same state.
    glDepthMask(GL_FALSE);
    for (auto* it : clear) draw(*it);
    drawFx(cam, vp);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The index buffer binding belongs to the bound vertex array; unbinding keeps later buffer
    // work from changing the last mesh's.
    glBindVertexArray(0);
}

}  // namespace eng
