#pragma once
// The platform's AR camera support, as far as the game uses it: while a session runs, a camera
// looks at the (shrunken) world from table-top distance over the device's camera image. A
// desktop has no camera, so its camera image is a still picture the caller hands in.
// Owns the session's camera state; it must not change the game's scene beyond the AR camera it is
// given.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng {

class ArSession {
public:
    // Starts looking at `target` (world space) from `distance` away; the picture fills the
    // view behind everything. A running session is moved to the new target.
    static void start(const glm::vec3& target, float distance, std::shared_ptr<Texture> cameraImage);
    static void stop();
    static bool running();
    // The session's camera object, or none.
    static GameObject* camera();
};

}  // namespace eng
