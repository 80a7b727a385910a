#pragma once
// A template (prefab) the game spawns from: a factory that builds a fresh object tree at the
// scene root. Its GID is unique for the run and is what the pool files instances under.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

class GameTemplate {
public:
    using Factory = std::function<eng::GameObject*()>;

    GameTemplate(std::string name, Factory factory);

    int GID;
    std::string name;
    Factory factory;

    // A new instance placed at a world position and rotation (null when the factory fails).
    eng::GameObject* Instantiate(const glm::vec3& position, const glm::quat& rotation) const;

    static std::shared_ptr<GameTemplate> make(std::string name, Factory factory) {
        return std::make_shared<GameTemplate>(std::move(name), std::move(factory));
    }

private:
    static inline int nextId_ = 1;
};
