/*
 * Turns a path into a shared sprite, either drawn in code for the "builtin/" names or backed by a
 * PNG under the resources folder. A lookup goes to the cache first, so repeated requests for one
 * path share a sprite. File sprites start with only their size; the pixels come later through the
 * texture's load callback. Borders live in a second map beside the sprites, so a border may be set
 * before or after its sprite is loaded.
 */
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageIO.h"

namespace eng::ui {

std::shared_ptr<Texture> makePlaceholderTexture() {
    auto t = std::make_shared<Texture>();
    eng::Image img;
    img.width = img.height = 4;
    img.rgba.assign(4 * 4 * 4, 255);
    t->setImage(std::move(img));
    return t;
}

bool loadImageInto(Texture& tex, const std::string& pngBytes) {
    eng::Image img;
    if (!eng::decodePng(pngBytes, img)) return false;
    tex.setImage(std::move(img));
    return true;
}

namespace {

// Coverage of a rounded rectangle / circle, with a one-pixel soft edge.
eng::Image roundedRect(int size, float radius) {
    eng::Image img;
    img.width = img.height = size;
    img.rgba.assign(size_t(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the inner box of corner centres; along straight edges only one
            // axis differs. The radius must not exceed half the size, or the clamp bounds cross.
            float cx = std::clamp(px, radius, size - radius), cy = std::clamp(py, radius, size - radius);
            float d = std::hypot(px - cx, py - cy);
            // With size 96 and radius 40, the corner pixel lies about 55.9 from its centre and
            // gets 0, while one at mid-edge lies 39.5 away and gets 1.
            float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            img.rgba[(size_t(y) * size + x) * 4 + 3] = uint8_t(a * 255.0f + 0.5f);
        }
    return img;
}

// Alpha falling off from the centre: halos behind rewards.
eng::Image glow(int size) {
    eng::Image img;
    img.width = img.height = size;
    img.rgba.assign(size_t(size) * size * 4, 255);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Squaring makes the halo fade faster: halfway out, 0.5 becomes 0.25, stored as 64.
            img.rgba[(size_t(y) * size + x) * 4 + 3] = uint8_t(a * a * 255.0f + 0.5f);
        }
    return img;
}

eng::Image ring(int size, float thickness) {
    eng::Image img = roundedRect(size, size * 0.5f);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Cuts the hole out of the full disc: for size 128 and thickness 14 the inner edge is
            // at 50, so 49.5 gives 0 and 50.5 gives 1. Multiplying keeps the disc's soft outer
            // edge.
            float inner = std::clamp(d - (r - thickness) + 0.5f, 0.0f, 1.0f);
            uint8_t& a = img.rgba[(size_t(y) * size + x) * 4 + 3];
            a = uint8_t(a * inner);
        }
    return img;
}

std::shared_ptr<Sprite> builtin(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = std::make_shared<Texture>();
    s->texture->name = name;
    if (name == "builtin/round") {
        s->texture->setImage(roundedRect(96, 40.0f));
        // Wider than the 40-pixel corner, so the curve stays out of the stretched middle, here 96
        // - 2 * 44 = 8 pixels.
        s->border = glm::vec4(44.0f);
    } else if (name == "builtin/roundsmall") {
        s->texture->setImage(roundedRect(48, 20.0f));
        s->border = glm::vec4(22.0f);
    } else if (name == "builtin/circle") {
        s->texture->setImage(roundedRect(128, 64.0f));
    } else if (name == "builtin/glow") {
        s->texture->setImage(glow(128));
    } else if (name == "builtin/ring") {
        s->texture->setImage(ring(128, 14.0f));
    } else if (name == "builtin/white") {
        s->texture = makePlaceholderTexture();
    } else {
        return nullptr;
    }
    return s;
}

// A null sprite marks a path that failed to load.
struct Cache {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, glm::vec4> borders;
};
Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::shared_ptr<Sprite> loadSprite(const std::string& path) {
    // Returns before front() below, which needs a non-empty string.
    if (path.empty()) return nullptr;
    auto& c = cache();
    if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
    std::shared_ptr<Sprite> s;
    if (path.rfind("builtin/", 0) == 0) {
        s = builtin(path);
    } else if (path.find("..") == std::string::npos && path.front() != '/') {
        std::string file = Paths::resourcesFolder() + "/" + path;
        // The size test comes first because size() - 4 would wrap on a shorter name.
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
        // Only the header is read now: most sprites of the screens are not on show at start,
        // and a window decodes each one when it first draws it (a headless run never does).
        std::string bytes;
        eng::Image img;
        if (readWholeFile(file, bytes) && eng::pngSize(bytes, img.width, img.height)) {
            s = std::make_shared<Sprite>();
            s->name = path;
            s->texture = std::make_shared<Texture>();
            s->texture->name = path;
            s->texture->setImage(std::move(img));
            // Captures by value, since the callback runs after this call has returned.
            s->texture->load = [file, path](eng::Image& out) {
                std::string png, why;
                if (readWholeFile(file, png) && eng::decodePng(png, out, &why)) return true;
                Log::warning("UI: sprite \"" + path + "\" does not decode: " + why);
                return false;
            };
        }
    }
    if (!s) {
        Log::warning("UI: missing sprite \"" + path + "\"");
    } else if (auto b = c.borders.find(path); b != c.borders.end()) {
        s->border = b->second;
    }
    c.sprites[path] = s;  // a miss is remembered too, so it is logged once
    return s;
}

void setSpriteBorder(const std::string& path, glm::vec4 border) {
    auto& c = cache();
    c.borders[path] = border;
    // Changes the cached sprite in place, so all its holders see the new border.
    if (auto it = c.sprites.find(path); it != c.sprites.end() && it->second) it->second->border = border;
}

// Borders stay and are applied again on reload. Misses are forgotten too, so those paths are tried
// afresh; sprites still held elsewhere live on, apart from newly loaded ones.
void clearSpriteCache() { cache().sprites.clear(); }

}  // namespace eng::ui
