#pragma once
// Turns about the vertical axis, shared by the level controller's turning rule and its per-frame
// smoothing. Yaw in degrees, measured from +z towards +x.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

namespace yaw {

inline float of(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

// The turn about the vertical axis taking direction a to direction b (heights ignored).
inline glm::quat fromTo(const glm::vec3& a, const glm::vec3& b) {
    return eng::eulerToQuat(glm::vec3(0.0f, of(b) - of(a), 0.0f));
}

// The horizontal unit direction of v, or zero when v is vertical.
inline glm::vec3 flat(const glm::vec3& v) {
    glm::vec3 f(v.x, 0.0f, v.z);
    const float l = glm::length(f);
    return l > 1e-6f ? f / l : glm::vec3(0.0f);
}

// Normalised linear interpolation of rotations (not spherical), along the shorter way.
inline glm::quat nlerp(glm::quat a, const glm::quat& b, float t) {
    if (glm::dot(a, b) < 0.0f) a = -a;
    return glm::normalize(glm::quat(glm::mix(a.w, b.w, t), glm::mix(a.x, b.x, t), glm::mix(a.y, b.y, t),
                                    glm::mix(a.z, b.z, t)));
}

}  // namespace yaw
