/*
 * Converts between text and numbers with std::from_chars, std::to_chars and a hand-written integer
 * loop, none of which consult the locale. Table values are trimmed and must be consumed whole, and
 * a failed read leaves the caller's variable untouched. JSON numbers go through integer attempts
 * first, then a double.
 */
#include "game/data/NumText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

bool NumText::toInt(std::string_view text, int& out) {
    std::string_view s = trim(text);
    bool neg = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    // Ten digits cover the int range and cannot overflow the 64-bit sum. Leading zeros count too,
    // so "00000000001" is refused.
    if (s.empty() || s.size() > 10) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Negated before the range check so that -2147483648 passes while 2147483648 fails.
    if (neg) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

namespace {
template <class T>
bool toReal(std::string_view text, T& out) {
    std::string_view s = trim(text);
    // std::from_chars accepts a minus but no plus, so the plus is removed here; "+-5" must then be
    // refused by hand.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    T v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

bool NumText::toFloat(std::string_view text, float& out) { return toReal(text, out); }
bool NumText::toDouble(std::string_view text, double& out) { return toReal(text, out); }

NumText::JsonNumber NumText::jsonNumber(std::string_view t) {
    JsonNumber n;
    const char* b = t.data();
    const char* e = b + t.size();
    if (t.find_first_of(".eE") == std::string_view::npos) {
        if (auto r = std::from_chars(b, e, n.i); r.ec == std::errc() && r.ptr == e) return n;
        // Only positive values between the signed and unsigned limits end here; an unsigned read
        // refuses a minus, so "-9223372036854775809" goes on to the double.
        n.kind = JsonNumber::Kind::Uint;
        if (auto r = std::from_chars(b, e, n.u); r.ec == std::errc() && r.ptr == e) return n;
    }
    n.kind = JsonNumber::Kind::Real;
    if (std::from_chars(b, e, n.d).ec == std::errc()) return n;
    // Out of range: the place of the first significant digit tells which end, by far.
    const bool neg = !t.empty() && t[0] == '-';
    // Decimal position of the first significant digit: 3 for "123", -2 for "0.00123".
    long place = 0;
    bool seen = false, point = false;
    size_t k = neg ? 1 : 0;
    for (; k < t.size() && t[k] != 'e' && t[k] != 'E'; ++k) {
        if (t[k] == '.') {
            point = true;
        } else if (!seen && t[k] == '0') {
            if (point) --place;
        } else {
            seen = true;
            if (!point) ++place;
        }
    }
    long exp = 0;
    bool expNeg = false;
    if (k < t.size()) {
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) expNeg = t[k++] == '-';
        // The cap keeps an absurdly long exponent from overflowing.
        for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k) exp = std::min(exp * 10 + (t[k] - '0'), 100000L);
    }
    // "1e400" gives 1 + 400, above zero, so infinity; "1e-400" gives 1 - 400, so zero. The sign is
    // put back afterwards.
    const double v = place + (expNeg ? -exp : exp) > 0 ? HUGE_VAL : 0.0;
    n.d = neg ? -v : v;
    return n;
}

std::string NumText::floatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    bool hasPoint = false;
    for (char& c : s) {
        if (c == 'e') c = 'E';
        if (c == '.' || c == 'E') hasPoint = true;
    }
    // An exponent counts as a point: 3 becomes "3.0", while 1e+20 stays "1E+20".
    if (!hasPoint) s += ".0";
    return s;
}
