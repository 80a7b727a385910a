/*
 * Builds the view and projection matrices from the camera's transform and settings, and converts
 * points between world, viewport and screen space. Screen conversions go through viewport space,
 * which adds the camera's rect and the y flip, and rays are made by converting two depths of the
 * same point. It also walks the current scene to find enabled cameras in drawing order.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace eng {

// Rounds to the nearest pixel: half of 1281 is 640.5 and becomes 641. The minimum of 1 keeps
// aspect() and the screen conversions from dividing by zero.
int Camera::pixelWidth() const {
    const int w = targetTexture ? targetTexture->width() : Screen::width;
    return std::max(1, static_cast<int>(w * rect.z + 0.5f));
}

int Camera::pixelHeight() const {
    const int h = targetTexture ? targetTexture->height() : Screen::height;
    return std::max(1, static_cast<int>(h * rect.w + 0.5f));
}

float Camera::aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::viewMatrix() const {
    // Scale never reaches the view: cameras under scaled rigs still see undistorted.
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

// Both branches are left-handed with depth from -1 to 1, whatever GLM's defaults are. With
// orthographicSize 5 and aspect 2, x spans -10 to 10 and y -5 to 5.
glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    // Avoids dividing by zero for a point in the camera's own plane. In perspective, points behind
    // the camera have negative w and come out mirrored, so check that z is positive before using x
    // and y.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // z is eye-space distance, not clip depth, which is what ViewportToWorldPoint expects back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const int fullW = targetTexture ? targetTexture->width() : Screen::width;
    const int fullH = targetTexture ? targetTexture->height() : Screen::height;
    // Placed from the bottom of the target, then flipped: at full rect and height 720, viewport y
    // 0.25 is 180 up, so screen y is 540.
    const float yUp = rect.y * fullH + v.y * pixelHeight();
    return {rect.x * fullW + v.x * pixelWidth(), fullH - yUp, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp) const {
    // Eye-space point at distance vp.z along the view axis.
    const glm::mat4 invProj = glm::inverse(projectionMatrix());
    const glm::vec2 ndc(vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f);
    glm::vec3 eye;
    if (orthographic) {
        const glm::vec4 p = invProj * glm::vec4(ndc, 0.0f, 1.0f);
        // Orthographic x and y do not depend on depth, so the distance is set directly.
        eye = glm::vec3(p.x / p.w, p.y / p.w, vp.z);
    } else {
        const glm::vec4 p = invProj * glm::vec4(ndc, 1.0f, 1.0f);
        const glm::vec3 dir = glm::vec3(p) / p.w;  // on the far plane
        // Slides the far-plane point along its line through the eye to the wanted depth: (10, 0,
        // 1000) at depth 5 becomes (0.05, 0, 5).
        eye = dir * (vp.z / dir.z);
    }
    return glm::vec3(glm::inverse(viewMatrix()) * glm::vec4(eye, 1.0f));
}

// Undoes WorldToScreenPoint step by step; the two must change together.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    const int fullW = targetTexture ? targetTexture->width() : Screen::width;
    const int fullH = targetTexture ? targetTexture->height() : Screen::height;
    const float yUp = fullH - s.y;
    return ViewportToWorldPoint({(s.x - rect.x * fullW) / pixelWidth(), (yUp - rect.y * fullH) / pixelHeight(), s.z});
}

// Starts on the near plane and aims at the same point one unit deeper. This suits both
// projections: orthographic rays come out parallel, perspective ones spread.
Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    const glm::vec3 a = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    const glm::vec3 b = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1.0f});
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    const glm::vec3 a = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
    const glm::vec3 b = ScreenToWorldPoint({s.x, s.y, nearClipPlane + 1.0f});
    return {a, glm::normalize(b - a)};
}

// Stops at an inactive or dying object, which leaves out its whole subtree. Parents come before
// their children.
static void collectCameras(GameObject* go, std::vector<Camera*>& out) {
    if (!go->activeSelf() || go->pendingDestroy()) return;
    for (auto& c : go->components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) out.push_back(cam);
    for (auto& ch : go->children()) collectCameras(ch.get(), out);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (Scene* s = Scene::current()) collectCameras(s->root(), out);
    // The stable sort keeps hierarchy order for cameras of equal depth, so their drawing order
    // does not flicker between frames.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// If several cameras carry the tag, the one with the lowest depth wins.
Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->tag == "MainCamera") return c;
    return nullptr;
}

}  // namespace eng
