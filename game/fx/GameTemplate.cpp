/*
 * Numbers each template from a shared counter and builds instances by running its factory.
 */
#include "game/fx/GameTemplate.h"

GameTemplate::GameTemplate(std::string n, Factory f) : GID(nextId_++), name(std::move(n)), factory(std::move(f)) {}

eng::GameObject* GameTemplate::Instantiate(const glm::vec3& position, const glm::quat& rotation) const {
    // Calling an empty std::function would throw, so it yields null instead.
    if (!factory) return nullptr;
    eng::GameObject* go = factory();
    if (!go) return nullptr;
    go->transform.setPosition(position);
    go->transform.setRotation(rotation);
    return go;
}
