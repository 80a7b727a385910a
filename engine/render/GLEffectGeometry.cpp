// Effect geometry: particles as camera-facing quads, trails and lines as ribbons facing the
// camera, built on the CPU each frame and drawn in two calls (soft particles, then ribbons).
// Reads the effect components; it must not change them.
#include "engine/render/GLRendererImpl.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace eng {
using namespace glr;

// Position, colour and texture coordinates are interleaved, 3 + 4 + 2 floats. This must match both
// kFxFloats and the order in which drawFx writes a vertex.
void GLRenderer::Impl::initFx() {
    glGenVertexArrays(1, &fxVao);
    glGenBuffers(1, &fxVbo);
    glBindVertexArray(fxVao);
    // Bound before the attributes are set, because GL records the current array buffer with each
    // attribute pointer.
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    floatAttribs({3, 4, 2}, kFxFloats);
    glBindVertexArray(0);
}

// Needs the GL context still current. GL ignores zero names, so this is harmless if initFx never
// ran.
void GLRenderer::Impl::destroyFx() {
    glDeleteBuffers(1, &fxVbo);
    glDeleteVertexArrays(1, &fxVao);
}

// Gathers all vertices in fxData, particles first, then uploads once and draws the two ranges
// separately, because they differ in the uSoft uniform.
void GLRenderer::Impl::drawFx(Camera& cam, const glm::mat4& vp) {
    fxData.clear();
    // The inverse view gives the camera's axes and position in world space. The view carries no
    // scale, so the axes have unit length and particle sizes stay in world units.
    const glm::mat4 camWorld = glm::inverse(cam.viewMatrix());
    const glm::vec3 right(camWorld[0]), up(camWorld[1]), camPos(camWorld[3]);
    auto vert = [&](const glm::vec3& p, const glm::vec4& c, float u, float v) {
        fxData.insert(fxData.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v});
    };
    // Two triangles, a-b-c and a-c-d, without an index buffer: six vertices. Corners a and b take
    // the first colour, c and d the second, so a ribbon fades along its length.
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
        // The clamp keeps the shift within 32 bits, where it is defined; layer 40 would be tested
        // as 31.
        if (!(1u << std::clamp(ps->gameObject()->layer, 0, 31) & cam.cullingMask)) continue;
        const Transform* space = ps->simulationTransform();
        // Without a simulation transform the particle positions are already in world space.
        const glm::mat4 toWorld = space ? space->localToWorld() : glm::mat4(1.0f);
        for (const Particle& p : ps->particles()) {
            const glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            // Size is the full edge, hence the halves. Only the centre goes through toWorld, so a
            // rotated or scaled emitter moves its particles without turning or stretching the
            // quads.
            const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            quad(c - r - u, c + r - u, c + r + u, c - r + u, p.color, p.color);
        }
    }
    // Marks where particles end and ribbons begin, counted in floats.
    const size_t particleFloats = fxData.size();
    // Trails and lines as ribbons facing the camera.
    auto ribbon = [&](const std::vector<glm::vec3>& pts, float w0, float w1, glm::vec4 c0, glm::vec4 c1) {
        const size_t n = pts.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
            const glm::vec3 a = pts[i], b = pts[i + 1];
            // At right angles to both the segment and the direction to the camera, so the ribbon
            // shows its flat side.
            glm::vec3 side = glm::cross(b - a, camPos - a);
            // A repeated point, or a segment aimed straight at the camera, has no usable side, and
            // normalising it would give NaN corners.
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side);
            // Half the width goes to each side: tapering from 2 to 0, the middle is 1 wide and its
            // corners lie 0.5 from the line.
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
        // Repeating the first point closes the loop; the closing segment then carries the end
        // width and colour.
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
    // Allocates fresh storage on each call, so the buffer fits this camera's data and the driver
    // need not wait for earlier draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(fxData.size() * sizeof(float)), fxData.data(),
                 GL_STREAM_DRAW);
    if (particleFloats > 0) {
        glUniform1i(fx.loc("uSoft"), 1);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleFloats / kFxFloats));
        ++self->stats_.drawCalls;
    }
    if (fxData.size() > particleFloats) {
        glUniform1i(fx.loc("uSoft"), 0);
        // GL counts vertices here, not floats. With 100 particles, 5400 floats at nine a vertex
        // put the first ribbon vertex at 600.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(particleFloats / kFxFloats),
                     static_cast<GLsizei>((fxData.size() - particleFloats) / kFxFloats));
        ++self->stats_.drawCalls;
    }
}

}  // namespace eng
