#pragma once
// Perspective and orthographic cameras. Screen points are in pixels with the origin at the top
// left, y down: the same space as touches (engine/input) and the UI draw list. z of a screen
// point is the distance in front of the camera. Viewport points keep (0,0) at the bottom left.
// Owns projection and the screen/world conversions; drawing is the render backend's.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 getPoint(float d) const { return origin + direction * d; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspectOverride = 0.0f;  // 0: from the target's pixel size
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // A sky of the camera's own for Skybox clearing; alpha 0 takes the scene's (RenderSettings).
    glm::vec4 skyZenith{0.0f}, skyHorizon{0.0f};
    // A haze of the camera's own (start and end distance) whatever the scene's fog; alpha 0: none.
    glm::vec4 fogColor{0.0f};
    glm::vec2 fogRange{0.0f};
    float depth = 0.0f;            // lower renders first
    unsigned cullingMask = ~0u;    // layers drawn
    glm::vec4 rect{0, 0, 1, 1};    // normalised viewport
    std::shared_ptr<RenderTexture> targetTexture;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    void setAspect(float a) { aspectOverride = a; }
    void resetAspect() { aspectOverride = 0.0f; }

    glm::mat4 viewMatrix() const;        // world -> eye (left-handed, +z forward)
    glm::mat4 projectionMatrix() const;  // eye -> GL clip space
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // The enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object of the current scene, by depth.
    static std::vector<Camera*> allCameras();
};

}  // namespace eng
