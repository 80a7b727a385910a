/*
 * Converts between PNG bytes in memory and RGBA8 pixels, with stb doing the format work and the
 * file helpers the disk access. decodePng and pngSize read the header through statedSize, so a
 * size over the limits is refused before stb decodes anything. loadPng and savePng join these
 * steps to a file. Encoding takes turns under one lock, while decoding takes none.
 */
#include "engine/render/ImageIO.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"

// stb leaves unused helpers behind; they are reported at the end of the file.
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192  // kMaxImageSide, checked below
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

// Breaks the build if the header's limit changes and the number given to stb does not.
static_assert(STBI_MAX_DIMENSIONS == eng::kMaxImageSide);

namespace eng {

namespace {
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The size a PNG states in its header: the signature, then the IHDR chunk's width and height.
bool statedSize(const std::string& b, uint32_t& w, uint32_t& h) {
    // 24 bytes are the 8 of the signature, then 4 each for chunk length, type, width and height.
    // Checking the size first keeps the later reads in bounds.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    // PNG stores numbers high byte first: 00 00 03 20 gives 800. The unsigned cast stops bytes
    // above 127 from being sign-extended.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    w = be32(16);
    h = be32(20);
    return true;
}
}  // namespace

bool decodePng(const std::string& bytes, Image& out, std::string* error) {
    if (bytes.empty()) return fail(error, "empty file");
    // stb takes the length as an int, which a larger size would not fit.
    if (bytes.size() > 0x7fffffff) return fail(error, "file too large");
    uint32_t sw = 0, sh = 0;
    // Both limits apply: 8192x2048 is exactly the pixel limit and passes, 8192x2049 does not.
    // Bytes without a readable header go on to stb, which supplies the error.
    if (statedSize(bytes, sw, sh) && (sw > static_cast<uint32_t>(kMaxImageSide) ||
                                      sh > static_cast<uint32_t>(kMaxImageSide) ||
                                      static_cast<long long>(sw) * sh > kMaxImagePixels))
        return fail(error, "picture too large (" + std::to_string(sw) + "x" + std::to_string(sh) + ")");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, which the copy of w * h * 4 bytes below
    // relies on.
    unsigned char* px = stbi_load_from_memory(data, size, &w, &h, &n, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        return fail(error, why ? why : "bad image");
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool pngSize(const std::string& bytes, int& width, int& height) {
    uint32_t w = 0, h = 0;
    if (!statedSize(bytes, w, h) || w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxImageSide) ||
        h > static_cast<uint32_t>(kMaxImageSide) || static_cast<long long>(w) * h > kMaxImagePixels)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool loadPng(const std::string& path, Image& out) {
    std::string bytes;
    return readWholeFile(path, bytes) && decodePng(bytes, out);
}

static void appendBytes(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
}

bool encodePng(const Image& img, std::string& out, PngRows rows) {
    // stb trusts the stated size, so a buffer shorter than that would be read past its end.
    if (img.empty() || img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4) return false;
    out.clear();
    // The writer's filter choice is a global of stb's: writes take turns.
    static std::mutex writing;
    // Held until the write returns, since stb reads the global filter while it encodes.
    std::lock_guard<std::mutex> lock(writing);
    stbi_write_force_png_filter = rows == PngRows::Plain ? 0 : -1;
    return stbi_write_png_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0;
}

bool savePng(const std::string& path, const Image& img, PngRows rows) {
    std::string bytes;
    return encodePng(img, bytes, rows) && writeFileAtomic(path, bytes);
}

// Swaps rows from the outside in; with a height of 5, rows 0 and 4 then 1 and 3 trade places and
// row 2 stays.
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
