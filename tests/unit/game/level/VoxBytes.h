/*
 * Byte strings are nested from the inside out: put32 and ints make the numbers, chunk frames a
 * payload, and file sets finished chunks under MAIN after the magic and version. Sizes are
 * measured from the strings passed in. Contents are not checked, so a caller can state a damaged
 * file.
 */
#pragma once
// Builds VOX files byte by byte, so tests can state well-formed and damaged files exactly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace voxtest {

inline void put32(std::string& s, uint32_t v) {
    // Low byte first on every host: 150 becomes 0x96, 0, 0, 0.
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

inline std::string chunk(const std::string& id, const std::string& content, const std::string& children = "") {
    std::string s = id.substr(0, 4);
    // Neither size counts this 12-byte header: a SIZE chunk states 12 and 0 but takes 24 bytes.
    put32(s, static_cast<uint32_t>(content.size()));
    put32(s, static_cast<uint32_t>(children.size()));
    return s + content + children;
}

inline std::string ints(std::initializer_list<int32_t> v) {
    std::string s;
    for (int32_t x : v) put32(s, static_cast<uint32_t>(x));
    return s;
}

// File axes (z up): x, y, z, colour index.
struct V {
    int x, y, z, c;
};

inline std::string sizeChunk(int x, int y, int z) { return chunk("SIZE", ints({x, y, z})); }

inline std::string xyziChunk(const std::vector<V>& vs) {
    std::string s = ints({static_cast<int32_t>(vs.size())});
    for (auto& v : vs) {
        // Only the low 8 bits are kept, so 256 is written as 0.
        s += static_cast<char>(v.x);
        s += static_cast<char>(v.y);
        s += static_cast<char>(v.z);
        s += static_cast<char>(v.c);
    }
    return chunk("XYZI", s);
}

inline std::string rgbaChunk(const std::array<uint32_t, 256>& rgba) {  // 0xRRGGBBAA per entry
    std::string s;
    for (uint32_t c : rgba) {
        // High byte first, the reverse of put32, so the bytes run R, G, B, A.
        s += static_cast<char>(c >> 24);
        s += static_cast<char>(c >> 16);
        s += static_cast<char>(c >> 8);
        s += static_cast<char>(c);
    }
    return chunk("RGBA", s);
}

inline std::string file(const std::string& mainChildren, int version = 150) {
    std::string s = "VOX ";
    put32(s, static_cast<uint32_t>(version));
    return s + chunk("MAIN", "", mainChildren);
}

// A STRING and a DICT of the newer chunks.
inline std::string str(const std::string& t) { return ints({static_cast<int32_t>(t.size())}) + t; }
inline std::string dict(const std::vector<std::pair<std::string, std::string>>& kv) {
    std::string s = ints({static_cast<int32_t>(kv.size())});
    for (auto& [k, v] : kv) s += str(k) + str(v);
    return s;
}

}  // namespace voxtest
