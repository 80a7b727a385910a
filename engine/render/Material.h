/*
 * Stores a material's properties in maps keyed by name, one map per value type. Setters overwrite,
 * and getters fall back to a default when a name is absent, so drawing code can ask for any
 * property without checking first.
 */
#pragma once
// A shader name plus named colour, float and texture properties ("_Color", "_Clip", "_MainTex" ...).
// Plain data; it must not hold GPU objects (the backend keeps those).
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace eng {

class Material : public Object {
public:
    explicit Material(std::string shaderName = "voxel") : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;
    std::map<std::string, glm::vec4> colors;
    std::map<std::string, float> floats;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    // Below 2500, where the surface pass starts to treat a material as see-through.
    int renderQueue = 2000;

    void setColor(const std::string& k, const glm::vec4& c) { colors[k] = c; }
    // Uses find rather than operator[], which would insert missing names and could not be const.
    glm::vec4 getColor(const std::string& k, const glm::vec4& def = glm::vec4(1)) const {
        auto it = colors.find(k);
        return it == colors.end() ? def : it->second;
    }
    void setFloat(const std::string& k, float v) { floats[k] = v; }
    float getFloat(const std::string& k, float def = 0.0f) const {
        auto it = floats.find(k);
        return it == floats.end() ? def : it->second;
    }
    // Tells a stored value apart from a default that happens to equal it.
    bool hasFloat(const std::string& k) const { return floats.count(k) != 0; }
    void setTexture(const std::string& k, std::shared_ptr<Texture> t) { textures[k] = std::move(t); }
    std::shared_ptr<Texture> getTexture(const std::string& k) const {
        auto it = textures.find(k);
        return it == textures.end() ? nullptr : it->second;
    }
};

}  // namespace eng
