#pragma once
// Numbers from table and save text, independent of the device's locale: an optional sign,
// surrounding blanks allowed, nothing else.
#include <cstdint>
#include <string>
#include <string_view>

class NumText {
public:
    static bool toInt(std::string_view text, int& out);
    // Finite values only; a decimal point, never a comma.
    static bool toFloat(std::string_view text, float& out);
    static bool toDouble(std::string_view text, double& out);
    // A JSON number's text, its grammar already checked by the parser: an integer while 64 bits
    // hold it, else the nearest double (infinite or zero past a double's range).
    struct JsonNumber {
        enum class Kind { Int, Uint, Real } kind = Kind::Int;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
    };
    static JsonNumber jsonNumber(std::string_view text);
    // The shortest text that reads back to the same float, with ".0" on whole numbers.
    static std::string floatText(float v);
};
