/*
 * Ages and extends a trail once per late update, and maps line points to world space.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"

namespace eng {

// Points are kept oldest first, so expiry can stop at the first young one. It runs before the
// emitting test, which lets a stopped trail still fade out.
void TrailRenderer::lateUpdate() {
    const double now = Time::now;
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting) return;
    const glm::vec3 p = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().born = now;  // a resting head stays fresh
}

glm::vec3 LineRenderer::worldPosition(int i) const {
    // at() throws when i is outside the list.
    const glm::vec3 p = positions.at(i);
    return useWorldSpace ? p : transform().transformPoint(p);
}

}  // namespace eng
