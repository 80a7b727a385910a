/*
 * Fills the viewport with a sky gradient worked out per pixel from the view direction. init must
 * run first, since draw uses its program and its vertex array. draw passes the inverse
 * view-projection to the fragment shader, which unprojects each pixel's near and far points and
 * takes the height of the ray between them. Depth test and blending are left off, so later passes
 * set what they need.
 */
#include "engine/render/GLSkyPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace eng {

namespace {
// One triangle covering the screen; no vertex data.
const char* kSkyVS = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFS = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = smoothstep(0.0, 0.75, d.y);
    vec3 c = mix(uHorizon, uZenith, sqrt(t));
    // A soft bright band just above the horizon, so the line where ground meets sky reads.
    c += vec3(0.07, 0.06, 0.04) * (1.0 - smoothstep(0.0, 0.09, abs(d.y)));
    // A little noise keeps the wide gradient from banding in 8 bits.
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    oColor = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";
}  // namespace

void GLSkyPass::init() {
    program_.build(kSkyVS, kSkyFS);
    glGenVertexArrays(1, &vao_);
}

void GLSkyPass::destroy() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_.id);
}

void GLSkyPass::draw(const glm::mat4& viewProjection, const glm::vec3& zenith, const glm::vec3& horizon) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(program_.id);
    // Inverted once here rather than for every pixel in the shader.
    const glm::mat4 inv = glm::inverse(viewProjection);
    glUniformMatrix4fv(program_.loc("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(program_.loc("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(program_.loc("uHorizon"), 1, glm::value_ptr(horizon));
    glBindVertexArray(vao_);
    // Vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), a triangle that covers the whole
    // screen square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace eng
