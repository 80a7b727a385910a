#pragma once
// Sprites and textures for the UI: resources by path with a cache, the small built-in shapes
// that give panels and buttons rounded corners when no art is given. Pictures are decoded by
// render/ImageIO (with its size limits); this file must not decode on its own.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng::ui {

// A 4 x 4 white texture; loading a picture into it replaces the pixels.
std::shared_ptr<Texture> makePlaceholderTexture();
// Replaces a texture's pixels with a decoded PNG; false (texture untouched) on a bad file.
bool loadImageInto(Texture& tex, const std::string& pngBytes);

// "images/comm/store/zs" or "builtin/round": a sprite from the resources folder (".png" added
// when missing) or a built-in shape. Missing files give none and one log line.
std::shared_ptr<Sprite> loadSprite(const std::string& path);
// Sets nine-slice borders for a loaded sprite path (prefabs carry them).
void setSpriteBorder(const std::string& path, glm::vec4 border);
void clearSpriteCache();

}  // namespace eng::ui
