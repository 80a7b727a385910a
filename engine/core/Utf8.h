#pragma once
// UTF-8 validation for text that comes from files: tables, texts, settings.
// Validation only; it must not change or re-encode text.
#include <string>
#include <string_view>

namespace eng::Utf8 {

// Byte offset of the first byte that does not start a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points past U+10FFFF included); npos when the text is valid.
size_t firstInvalid(std::string_view text);
inline bool valid(std::string_view text) { return firstInvalid(text) == std::string_view::npos; }
// The text with every ill-formed byte replaced by U+FFFD.
std::string repaired(std::string_view text);

}  // namespace eng::Utf8
