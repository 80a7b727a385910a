#pragma once
// The sky behind a camera that clears to its skybox: a vertical gradient from the horizon
// colour to the zenith colour, taken along each pixel's view ray so the horizon stays level
// whatever the camera's pitch, and meets the fog colour there.
// Owns its program; it must not touch depth or the colours' source (RenderSettings is read by the
// caller).
#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace eng {

class GLSkyPass {
public:
    void init();
    void destroy();
    // Into the bound framebuffer and viewport; leaves depth untouched.
    void draw(const glm::mat4& viewProjection, const glm::vec3& zenith, const glm::vec3& horizon);

private:
    gl::Program program_;
    GLuint vao_ = 0;
};

}  // namespace eng
