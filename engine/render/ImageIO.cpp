#include "engine/render/ImageIO.h"

#include <cstring>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"

// stb leaves unused helpers behind; they are reported at the end of the file.
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace eng {

bool decodePng(const std::string& bytes, Image& out) {
    if (bytes.empty() || bytes.size() > 0x7fffffff) return false;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool loadPng(const std::string& path, Image& out) {
    std::string bytes;
    return readWholeFile(path, bytes) && decodePng(bytes, out);
}

static void appendBytes(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
}

bool encodePng(const Image& img, std::string& out) {
    if (img.empty() || img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4) return false;
    out.clear();
    return stbi_write_png_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0;
}

bool savePng(const std::string& path, const Image& img) {
    std::string bytes;
    return encodePng(img, bytes) && writeFileAtomic(path, bytes);
}

void flipRows(Image& img) {
    const size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = img.rgba.data() + y * row;
        uint8_t* b = img.rgba.data() + (img.height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace eng
