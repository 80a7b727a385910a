// The one PNG decoder refuses pictures over its size limits from the header alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/ImageIO.h"

using namespace eng;

namespace {
uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
}

// A PNG signature and a well-formed IHDR (8-bit RGBA) claiming `w` x `h`, followed by no pixel
// data at all: what a hostile file needs to make a careless decoder allocate w * h * 4 bytes.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string chunk = "IHDR";
    put32(chunk, w);
    put32(chunk, h);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    put32(png, 13);
    png += chunk;
    put32(png, crc32(chunk));
    return png;
}
}  // namespace

TEST(ImageIO, DecodeRefusesPicturesOverTheLimitsBeforeTakingMemory) {
    struct Case {
        const char* name;
        uint32_t w, h;
    };
    const Case cases[] = {
        {"both sides huge", 100000, 100000},
        {"one side over the limit", kMaxImageSide + 1, 16},
        {"sides in range, too many pixels", 8000, 8000},
        {"width past a signed int", 0x80000001u, 1},
    };
    for (const Case& c : cases) {
        Image img;
        img.width = img.height = 3;
        std::string err;
        EXPECT_FALSE(decodePng(pngHeader(c.w, c.h), img, &err)) << c.name;
        EXPECT_NE(std::string::npos, err.find("too large")) << c.name << ": " << err;
        EXPECT_EQ(3, img.width) << c.name << ": the image is left untouched";
        EXPECT_TRUE(img.rgba.empty()) << c.name;
    }
}

TEST(ImageIO, DecodeReadsWhatEncodeWroteAndRefusesNonPictures) {
    Image src;
    src.width = 3;
    src.height = 2;
    for (int i = 0; i < 6; ++i) src.rgba.insert(src.rgba.end(), {uint8_t(i * 40), 10, 200, 255});
    Image back;
    for (PngRows rows : {PngRows::Best, PngRows::Plain}) {
        std::string png;
        ASSERT_TRUE(encodePng(src, png, rows));
        back = Image{};
        ASSERT_TRUE(decodePng(png, back));
        EXPECT_EQ(3, back.width);
        EXPECT_EQ(2, back.height);
        EXPECT_EQ(src.rgba, back.rgba);
    }

    std::string err;
    EXPECT_FALSE(decodePng("not a png", back, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(decodePng("", back, &err));
    // A header within the limits but no pixel data is a damaged file, not a picture.
    EXPECT_FALSE(decodePng(pngHeader(16, 16), back, &err));
    EXPECT_EQ(3, back.width);
}
