#pragma once
// PNG reading and writing (stb), the one place pictures are decoded: files of the game and
// bytes fetched from outside alike. Images are RGBA8, rows top to bottom. Owns the stb
// implementation; it must not know about textures on the GPU or sprites.
#include <string>

#include "engine/render/Texture.h"

namespace eng {

// The largest picture decoded. A PNG states its size in its first bytes; one that claims more is
// refused before any pixel memory is taken, so a hostile or broken file cannot ask for
// gigabytes. The biggest in the game are screen-sized.
constexpr int kMaxImageSide = 8192;
constexpr long long kMaxImagePixels = 4096LL * 4096;  // 64 MB of RGBA

// False (and `out` untouched) for a picture that is not a PNG, is damaged or is over the limits;
// `error` then says why.
bool decodePng(const std::string& bytes, Image& out, std::string* error = nullptr);
bool loadPng(const std::string& path, Image& out);
// The size a PNG states in its header, within the limits above, without decoding it; false for a
// file that is not a PNG or is over the limits.
bool pngSize(const std::string& bytes, int& width, int& height);
// How rows are written: Best lets the writer pick each row's filter (the smallest file, for the
// player's pictures); Plain leaves them unfiltered, quicker to write and to read back with a
// simple reader (the screenshots that tests check pixel by pixel).
enum class PngRows { Best, Plain };
bool encodePng(const Image& img, std::string& out, PngRows rows = PngRows::Best);
// Written atomically, so a crash never leaves half a picture.
bool savePng(const std::string& path, const Image& img, PngRows rows = PngRows::Best);

// Flips rows in place (GL reads bottom to top).
void flipRows(Image& img);

}  // namespace eng
