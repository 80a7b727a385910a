#pragma once
// Numbers from table and save text, independent of the device's locale: an optional sign,
// surrounding blanks allowed, nothing else.
#include <string>
#include <string_view>

class NumText {
public:
    static bool toInt(std::string_view text, int& out);
    // Finite values only; a decimal point, never a comma.
    static bool toFloat(std::string_view text, float& out);
    static bool toDouble(std::string_view text, double& out);
    // The shortest text that reads back to the same float, with ".0" on whole numbers.
    static std::string floatText(float v);
};
