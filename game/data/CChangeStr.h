#pragma once
// The save file's scramble: text to ISO-8859-1 bytes ('?' for anything outside it), each byte
// XORed with one key byte, and back to text. The same operation both ways. Texts are UTF-8.
#include <cstdint>
#include <string>

#ifndef VP_SAVE_KEY
#define VP_SAVE_KEY 83
#endif

class CChangeStr {
public:
    static constexpr uint8_t defaultKey = static_cast<uint8_t>(VP_SAVE_KEY);

    static std::string jja(const std::string& text, uint8_t key = defaultKey);
    static std::string jje(const std::string& text, uint8_t key = defaultKey);

    // UTF-8 text as ISO-8859-1 bytes, and back.
    static std::string toLatin1(const std::string& utf8);
    static std::string fromLatin1(const std::string& bytes);
};
