// The UI batcher: the frame's UI quads in screen pixels, batched while they share a texture and a
// clip rectangle, drawn over the resolved frame without depth. It draws what the draw list
// says; it must not lay anything out.
#include "engine/render/GLRendererImpl.h"

#include <algorithm>
#include <vector>


namespace eng {
using namespace glr;

void GLRenderer::Impl::initUi() {
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    floatAttribs({2, 2, 4, 2, 4, 1}, kUiFloats);
    glBindVertexArray(0);
}

void GLRenderer::Impl::destroyUi() {
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &uiVao);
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

}  // namespace eng
