/*
 * Turns the attribute texts of one table element into numbers, parsing through NumText and keeping
 * errors in a single string. A failed read does not stop the caller, which can read on and check
 * ok() once at the end. The ranged readers parse into a local first and leave missing or malformed
 * text to the plain ones, which word the error.
 */
#include "game/data/XmlRow.h"

#include <type_traits>

#include "game/data/NumText.h"

void XmlRow::fail(const std::string& why) {
    // Later errors are dropped, so the message names the first bad attribute in reading order.
    if (error_.empty()) error_ = why;
}

void XmlRow::Int(const char* attr, int& out) {
    const pugi::xml_attribute a = e_.attribute(attr);
    if (a.empty()) return fail(std::string("attribute \"") + attr + "\" is missing");
    if (!NumText::toInt(a.value(), out))
        fail(std::string("attribute \"") + attr + "\" is not an integer: \"" + a.value() + "\"");
}

void XmlRow::Float(const char* attr, float& out) {
    const pugi::xml_attribute a = e_.attribute(attr);
    if (a.empty()) return fail(std::string("attribute \"") + attr + "\" is missing");
    if (!NumText::toFloat(a.value(), out))
        fail(std::string("attribute \"") + attr + "\" is not a number: \"" + a.value() + "\"");
}

namespace {
template <class T>
std::string rangeText(T lo, T hi) {
    if constexpr (std::is_same_v<T, float>) return NumText::floatText(lo) + " to " + NumText::floatText(hi);
    else return std::to_string(lo) + " to " + std::to_string(hi);
}
}  // namespace

void XmlRow::IntIn(const char* attr, int& out, int lo, int hi) {
    const pugi::xml_attribute a = e_.attribute(attr);
    int v = 0;
    if (a.empty() || !NumText::toInt(a.value(), v)) return Int(attr, out);  // names why
    // Both ends are allowed: with 1 to 3600, "3600" passes and "0" fails, leaving out untouched.
    if (v < lo || v > hi)
        return fail(std::string("attribute \"") + attr + "\" is out of range " + rangeText(lo, hi) + ": \"" +
                    a.value() + "\"");
    out = v;
}

void XmlRow::FloatIn(const char* attr, float& out, float lo, float hi) {
    const pugi::xml_attribute a = e_.attribute(attr);
    float v = 0;
    if (a.empty() || !NumText::toFloat(a.value(), v)) return Float(attr, out);
    // Negated so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= lo && v <= hi))
        return fail(std::string("attribute \"") + attr + "\" is out of range " + rangeText(lo, hi) + ": \"" +
                    a.value() + "\"");
    out = v;
}
