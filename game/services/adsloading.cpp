#include "game/services/adsloading.h"

#include "engine/core/Time.h"

void adsloading::update() {
    glm::vec3 e = transform().localEulerAngles();
    // Real time: the overlay keeps turning while the game clock is paused.
    e.z += speed * eng::Time::unscaledDeltaTime;
    transform().setLocalEulerAngles(e);
}
