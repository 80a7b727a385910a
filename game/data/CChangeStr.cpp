#include "game/data/CChangeStr.h"

namespace {

// Calls put(byte) for each ISO-8859-1 byte of a UTF-8 text ('?' for what lies outside the set).
template <class Put>
void latin1Bytes(const std::string& s, Put put) {
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            put(b0);
            ++i;
            continue;
        }
        int len = b0 >= 0xF0 && b0 < 0xF8 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
        if (b0 >= 0xF8) len = 0;
        bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
        uint32_t cp = len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))) ok = false;
        if (!ok) {
            put(static_cast<unsigned char>('?'));  // a broken sequence reads as one replaced character
            ++i;
            continue;
        }
        if (cp <= 0xFF) {
            put(static_cast<unsigned char>(cp));
        } else if (cp > 0xFFFF) {  // two UTF-16 units, each outside the set
            put(static_cast<unsigned char>('?'));
            put(static_cast<unsigned char>('?'));
        } else {
            put(static_cast<unsigned char>('?'));
        }
        i += static_cast<size_t>(len);
    }
}

void putLatin1Char(std::string& out, unsigned char b) {
    if (b < 0x80) {
        out.push_back(static_cast<char>(b));
    } else {
        out.push_back(static_cast<char>(0xC0 | (b >> 6)));
        out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
}

}  // namespace

std::string CChangeStr::toLatin1(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    latin1Bytes(s, [&out](unsigned char b) { out.push_back(static_cast<char>(b)); });
    return out;
}

std::string CChangeStr::fromLatin1(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) putLatin1Char(out, static_cast<unsigned char>(ch));
    return out;
}

std::string CChangeStr::jja(const std::string& text, uint8_t key) {
    std::string bytes = toLatin1(text);
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
    return fromLatin1(bytes);
}

// The same operation as jja in one pass, without the byte string between: a start-up reads the
// save before anything else can happen.
std::string CChangeStr::jje(const std::string& text, uint8_t key) {
    // Each input byte gives at most one ISO-8859-1 byte, and that at most two bytes of text.
    std::string out(2 * text.size(), '\0');
    char* o = out.data();
    latin1Bytes(text, [&o, key](unsigned char b) {
        b ^= key;
        if (b < 0x80) {
            *o++ = static_cast<char>(b);
        } else {
            *o++ = static_cast<char>(0xC0 | (b >> 6));
            *o++ = static_cast<char>(0x80 | (b & 0x3F));
        }
    });
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}
