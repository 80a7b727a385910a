/*
 * Fills text patterns with arguments and loads the id-to-text tables they come from. GetLang finds
 * a pattern and passes it to Format, which copies plain text and sends each usable placeholder to
 * formatArg. That picks ToText when there is no format, a standard letter format, or customNumber
 * for patterns of '0' and '#'. Faults in a pattern are logged and the rest of the text is still
 * produced, whereas ReadTable rejects the whole file on its first error.
 */
#include "game/data/Language.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/data/NumText.h"

namespace {

// Finds the fewest digits that read back to the same value; 17 are enough for any double. For a
// `single` value the comparison is made as float, so 0.1f prints as 0.1 and not as 0.10000000149.
std::string shortestDouble(double d, bool single) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, d);
        const double back = std::strtod(buf, nullptr);
        if (single ? static_cast<float>(back) == static_cast<float>(d) : back == d) break;
    }
    std::string s = buf;
    // Plain notation for the usual magnitudes.
    if (s.find('e') != std::string::npos && std::fabs(d) >= 1e-5 && std::fabs(d) < 1e15) {
        // %g turns 100000 into 1e+05 because one digit is enough to read it back. Here it becomes
        // 100000.0000000000, and trimming the zeros and then the dot leaves 100000.
        std::snprintf(buf, sizeof buf, "%.10f", d);
        s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// Custom numeric patterns made of '0', '#', '.' and ',' (enough for the game's "00").
std::string customNumber(double value, const std::string& fmt) {
    const size_t dot = fmt.find('.');
    const std::string intPart = fmt.substr(0, dot);
    const std::string fracPart = dot == std::string::npos ? "" : fmt.substr(dot + 1);
    // Each '0' before the dot is a digit that must appear, so "00" turns 7 into "07". After the
    // dot, '0' is a required digit and '#' one that is dropped when it is a trailing zero.
    int minInt = 0;
    for (char c : intPart)
        if (c == '0') ++minInt;
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPart) {
        if (c == '0') ++minFrac, ++maxFrac;
        if (c == '#') ++maxFrac;
    }
    const bool group = intPart.find(',') != std::string::npos;
    char buf[64];
    // Formatted without its sign, so that padding and grouping see digits only; the sign is put
    // back at the end.
    std::snprintf(buf, sizeof buf, "%.*f", maxFrac, std::fabs(value));
    std::string s = buf;
    std::string ip = s, fp;
    if (const size_t p = s.find('.'); p != std::string::npos) {
        ip = s.substr(0, p);
        fp = s.substr(p + 1);
    }
    while (static_cast<int>(fp.size()) > minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
    // With no '0' before the dot, a lone zero is dropped: 0.5 under "#.0" gives ".5".
    if (ip == "0" && minInt == 0) ip.clear();
    while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
    if (group)
        for (int i = static_cast<int>(ip.size()) - 3; i > 0; i -= 3) ip.insert(ip.begin() + i, ',');
    std::string out = ip;
    if (!fp.empty()) out += "." + fp;
    // A pattern of '#' alone would leave nothing for zero, so "0" is written.
    if (out.empty()) out = "0";
    // The sign is shown only if a nonzero digit survived rounding: -0.001 under "0.00" gives
    // "0.00".
    const bool negative = value < 0 && out.find_first_not_of("0.,") != std::string::npos;
    return negative ? "-" + out : out;
}

// Whole part of a value, within the range where negating it is defined.
long long wholeNumber(double v) {
    // Fractions are cut towards zero and NaN reads 0. The limit of 9.0e18 lies inside the long
    // long range, so both the cast and a later negation are defined.
    if (std::isnan(v)) return 0;
    constexpr double lim = 9.0e18;
    return static_cast<long long>(v > lim ? lim : v < -lim ? -lim : v);
}

// printf into a text as long as the result: a wide precision or a huge value is never cut.
template <class... A>
std::string printed(const char* f, A... a) {
    // The first call only measures. The second writes size + 1 bytes, the last being the
    // terminator that std::string already holds room for.
    const int n = std::snprintf(nullptr, 0, f, a...);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    std::snprintf(s.data(), s.size() + 1, f, a...);
    return s;
}

std::string formatArg(const LangArg& a, const std::string& fmt) {
    if (fmt.empty()) return Language::ToText(a);
    // Text arguments ignore the format.
    if (const auto* s = std::get_if<std::string>(&a.v)) return *s;
    const double value = std::holds_alternative<long long>(a.v) ? static_cast<double>(std::get<long long>(a.v))
                                                                 : std::get<double>(a.v);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(fmt[0])));
    // A standard format is one of the four letters, in either case, with at most two digits behind
    // it; anything else is taken as a custom pattern.
    const bool standard = fmt.size() <= 3 && std::string("DFNX").find(kind) != std::string::npos &&
                          fmt.find_first_not_of("0123456789", 1) == std::string::npos;
    if (standard) {
        const int prec = fmt.size() > 1 ? std::atoi(fmt.c_str() + 1) : -1;
        switch (kind) {
            case 'D': {
                const long long v = wholeNumber(value);
                // The sign is written apart so that the precision counts digits only: -5 with D3
                // gives -005, where printf's own width would count the minus.
                return (v < 0 ? "-" : "") + printed("%0*lld", prec < 0 ? 1 : prec, v < 0 ? -v : v);
            }
            // A negative value prints as its 64-bit two's complement pattern, so -1 gives sixteen
            // F digits.
            case 'X': return printed("%0*llX", prec < 0 ? 1 : prec, wholeNumber(value));
            case 'F': return printed("%.*f", prec < 0 ? 2 : prec, value);
            // Built as a custom pattern: N1 becomes "#,0.0", which turns 1234.56 into 1,234.6.
            case 'N': return customNumber(value, "#,0." + std::string(prec < 0 ? 2 : prec, '0'));
        }
    }
    return customNumber(value, fmt);
}

}  // namespace

std::string Language::ToText(const LangArg& a) {
    if (const auto* i = std::get_if<long long>(&a.v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&a.v)) return shortestDouble(*d, a.single);
    return std::get<std::string>(a.v);
}

// A placeholder is {index,width:format}, with width and format optional. "{0,5:00}" with 7 gives
// "07" and then three spaces in front; a negative width puts the spaces behind. Doubled braces
// stand for one brace.
std::string Language::Format(const std::string& p, const std::vector<LangArg>& args) {
    std::string out;
    out.reserve(p.size() + 16);
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '{') {
            if (i + 1 < p.size() && p[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            const size_t close = p.find('}', i);
            if (close == std::string::npos) {
                eng::Log::error("text pattern has an open brace: " + p);
                // Without a closing brace nothing further can be parsed, so the rest is copied as
                // it stands.
                out += p.substr(i);
                break;
            }
            const std::string inner = p.substr(i + 1, close - i - 1);
            // The format is split off before the comma is looked for, so a comma in a format such
            // as "#,0" is not taken for a width.
            const size_t colon = inner.find(':');
            std::string head = inner.substr(0, colon);
            const std::string fmt = colon == std::string::npos ? "" : inner.substr(colon + 1);
            long align = 0;
            if (const size_t comma = head.find(','); comma != std::string::npos) {
                // A width from the data is bounded: a huge one would build a huge string.
                char* alignEnd = nullptr;
                // strtol sets errno on overflow but does not reset it, so an old ERANGE would
                // otherwise be mistaken for a new one.
                errno = 0;
                align = std::strtol(head.c_str() + comma + 1, &alignEnd, 10);
                if (errno == ERANGE || align > kMaxAlignment || align < -kMaxAlignment) {
                    eng::Log::error("text pattern placeholder {" + inner + "} is wider than " +
                                    std::to_string(kMaxAlignment) + ": " + p);
                    // On overflow strtol returns the limit with the right sign, so the side to pad
                    // is kept.
                    align = align < 0 ? -kMaxAlignment : kMaxAlignment;
                }
                head = head.substr(0, comma);
            }
            char* end = nullptr;
            const long n = std::strtol(head.c_str(), &end, 10);
            // The whole head must be a number. The empty test is needed because strtol stops at
            // once on empty text, where *end is already the terminator. A bad placeholder adds
            // nothing to the output.
            if (head.empty() || *end != '\0' || n < 0) {
                eng::Log::error("text pattern has a bad placeholder {" + inner + "}: " + p);
            } else if (static_cast<size_t>(n) >= args.size()) {
                eng::Log::error("text pattern placeholder {" + inner + "} has no argument: " + p);
            } else {
                std::string v = formatArg(args[n], fmt);
                const size_t width = static_cast<size_t>(align < 0 ? -align : align);
                if (v.size() < width) {
                    if (align > 0)
                        v.insert(0, width - v.size(), ' ');
                    else
                        v.append(width - v.size(), ' ');
                }
                out += v;
            }
            // Continues after the closing brace, since the loop steps past it.
            i = close;
        } else if (c == '}') {
            out += '}';
            // A pair of closing braces gives one, and a single one is kept as well.
            if (i + 1 < p.size() && p[i + 1] == '}') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// An unknown id gives an empty text without a log line.
std::string Language::GetLang(const std::map<int, std::string>& table, int id, const std::vector<LangArg>& args) {
    auto it = table.find(id);
    if (it == table.end()) return "";
    return Format(it->second, args);
}

bool Language::ReadTable(const std::string& text, const std::string& file, std::map<int, std::string>& out,
                         std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
    if (!res) {
        error = file + ": malformed XML at offset " + std::to_string(res.offset) + ": " + res.description();
        return false;
    }
    pugi::xml_node root = doc.child("root");
    if (!root) {
        error = file + ": no root element";
        return false;
    }
    // Filled apart from `out` and moved over only at the end, so a failed read leaves the caller's
    // table unchanged.
    std::map<int, std::string> table;
    for (pugi::xml_node n : root.children()) {
        if (n.type() != pugi::node_element) {
            if (n.type() == pugi::node_comment) continue;
            error = file + ": a child of root is not an element";
            return false;
        }
        const std::string idText = n.attribute("id").value();
        int id = 0;
        if (!NumText::toInt(idText, id)) {
            error = file + ": element <" + std::string(n.name()) + "> has a non-numeric id \"" + idText + "\"";
            return false;
        }
        // Texts reach the screen and the dumps; a broken byte sequence is damage.
        if (!eng::Utf8::valid(n.attribute("name").value())) {
            error = file + ": text " + idText + ": attribute \"name\" is not valid UTF-8";
            return false;
        }
        // emplace refuses a key that is already there, which is how a duplicate id is noticed. A
        // missing name attribute is stored as an empty text.
        if (!table.emplace(id, n.attribute("name").value()).second) {
            error = file + ": duplicate id " + idText;
            return false;
        }
    }
    out = std::move(table);
    return true;
}
