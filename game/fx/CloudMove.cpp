/*
 * Picks a start angle about the vertical axis, then adds spd degrees on each update, not per
 * second.
 */
#include "game/fx/CloudMove.h"

#include <random>

void CloudMove::start() {
    // One generator serves all clouds, so they draw successive values from it.
    static std::mt19937 rng{std::random_device{}()};
    std::uniform_real_distribution<float> d(0.0f, 300.0f);
    glm::vec3 e = transform().localEulerAngles();
    e.y = d(rng);
    transform().setLocalEulerAngles(e);
}

void CloudMove::update() {
    glm::vec3 e = transform().localEulerAngles();
    e.y += spd;
    transform().setLocalEulerAngles(e);
}
