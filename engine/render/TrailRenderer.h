#pragma once
// A ribbon behind a moving object: points older than `time` drop off; width and colour run from
// start to end along the trail.
// Owns the points; drawing is the GL backend's effect geometry.
#include <deque>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace eng {

class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position;
        double born;
    };

    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void onEnable() override { points_.clear(); }
    void lateUpdate() override;

private:
    std::deque<Point> points_;
};

// A polyline through `positions` (world space, or the object's space when not useWorldSpace).
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(n > 0 ? n : 0); }
    void SetPosition(int i, const glm::vec3& p) {
        if (i >= 0 && i < positionCount()) positions[i] = p;
    }
    glm::vec3 worldPosition(int i) const;
};

}  // namespace eng
