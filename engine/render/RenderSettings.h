#pragma once
// Scene-wide lighting and fog.
// Plain values; the passes read them.
#include <glm/glm.hpp>

namespace eng {

struct RenderSettings {
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    static inline float fogStartDistance = 40.0f;
    static inline float fogEndDistance = 160.0f;
    static inline glm::vec4 ambientLight{0.35f, 0.35f, 0.4f, 1.0f};
    // Ambient from below (light bounced off the ground), blended with ambientLight by normal.
    static inline glm::vec4 groundAmbientLight{0.35f, 0.35f, 0.4f, 1.0f};
    // The gradient of cameras that clear to their skybox.
    static inline glm::vec4 skyZenithColor{0.36f, 0.62f, 0.92f, 1.0f};
    static inline glm::vec4 skyHorizonColor{0.84f, 0.91f, 0.97f, 1.0f};

    static void reset() {
        fog = false;
        fogColor = {0.75f, 0.85f, 0.95f, 1.0f};
        fogStartDistance = 40.0f;
        fogEndDistance = 160.0f;
        ambientLight = {0.35f, 0.35f, 0.4f, 1.0f};
        groundAmbientLight = {0.35f, 0.35f, 0.4f, 1.0f};
        skyZenithColor = {0.36f, 0.62f, 0.92f, 1.0f};
        skyHorizonColor = {0.84f, 0.91f, 0.97f, 1.0f};
    }
};

}  // namespace eng
