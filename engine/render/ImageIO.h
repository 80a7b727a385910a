#pragma once
// PNG reading and writing (stb). Images are RGBA8, rows top to bottom.
#include <string>

#include "engine/render/Texture.h"

namespace eng {

bool decodePng(const std::string& bytes, Image& out);
bool loadPng(const std::string& path, Image& out);
bool encodePng(const Image& img, std::string& out);
// Written atomically, so a crash never leaves half a picture.
bool savePng(const std::string& path, const Image& img);

// Flips rows in place (GL reads bottom to top).
void flipRows(Image& img);

}  // namespace eng
