#include "game/data/UserDataJson.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/NumText.h"

using Json = nlohmann::ordered_json;

namespace {

template <class T>
constexpr size_t capOf() {
    return std::is_same_v<T, std::string> ? UserDataJson::maxTextEntries : UserDataJson::maxEntries;
}

// The cap of a record field that is a container.
template <class F>
constexpr size_t fieldCap() {
    return std::is_same_v<F, Nullable<std::vector<std::string>>> ? UserDataJson::maxTextEntries
                                                                   : UserDataJson::maxEntries;
}

// A text cut to the byte cap, never inside a UTF-8 sequence.
std::string_view capped(const std::string& s) {
    if (s.size() <= UserDataJson::maxStringBytes) return s;
    size_t n = UserDataJson::maxStringBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string_view(s).substr(0, n);
}

// ---- writing ----

void putString(std::string& o, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    o.push_back('"');
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"': o += "\\\""; break;
        case '\\': o += "\\\\"; break;
        case '\b': o += "\\b"; break;
        case '\f': o += "\\f"; break;
        case '\n': o += "\\n"; break;
        case '\r': o += "\\r"; break;
        case '\t': o += "\\t"; break;
        default:
            if (c < 0x20) {
                o += "\\u00";
                o.push_back(hex[c >> 4]);
                o.push_back(hex[c & 15]);
            } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) {
                o += "\\u0085";  // next-line, escaped like the line separators
                ++i;
            } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
                o += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                o.push_back(static_cast<char>(c));
            }
        }
    }
    o.push_back('"');
}

struct Writer {
    std::string& o;
    bool first = true;

    void name(const char* n) {
        if (!first) o.push_back(',');
        first = false;
        o.push_back('"');
        o += n;
        o += "\":";
    }
    void value(int v) { o += std::to_string(v); }
    void value(float v) {
        const std::string t = NumText::floatText(v);
        if (t == "NaN" || t == "Infinity" || t == "-Infinity") putString(o, t);
        else o += t;
    }
    void value(const DateTime& d) { putString(o, UserDataJson::dateText(d)); }
    void value(const std::string& s) { putString(o, capped(s)); }
    void value(const NText& s) {
        if (s.isNull()) o += "null";
        else putString(o, capped(s));
    }
    template <class T>
    void value(const Nullable<std::vector<T>>& list) {
        if (list.isNull()) {
            o += "null";
            return;
        }
        o.push_back('[');
        for (size_t i = 0; i < list.size() && i < capOf<T>(); ++i) {
            if (i) o.push_back(',');
            value(list[i]);
        }
        o.push_back(']');
    }
    template <class V>
    void value(const Nullable<Dict<int, V>>& map) {
        if (map.isNull()) {
            o += "null";
            return;
        }
        o.push_back('{');
        bool firstEntry = true;
        size_t written = 0;
        for (auto& [k, v] : map) {
            if (written++ == capOf<V>()) break;
            if (!firstEntry) o.push_back(',');
            firstEntry = false;
            o.push_back('"');
            o += std::to_string(k);
            o += "\":";
            value(v);
        }
        o.push_back('}');
    }
    template <class R>
    void record(R& r) {
        o.push_back('{');
        Writer w{o};
        r.eachField(w);
        o.push_back('}');
    }
    void value(const LevelData& d) { record(const_cast<LevelData&>(d)); }
    void value(const IslandData& d) { record(const_cast<IslandData&>(d)); }

    template <class T>
    void operator()(const char* n, const T& v) {
        name(n);
        value(v);
    }
};

// ---- reading; a value of the wrong shape leaves the field as it was ----

bool read(const Json& j, int& out) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT32_MAX)) return false;
            out = static_cast<int>(v);
            return true;
        }
        const auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // Range first: converting a value outside it is undefined.
        if (!(v >= INT32_MIN && v <= INT32_MAX) || v != static_cast<double>(static_cast<int64_t>(v))) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool read(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // A float cannot hold it (the shortest text of FLT_MAX reads a hair above it, and stays).
    const double edge = static_cast<double>(FLT_MAX) * (1 + 1e-7);
    if (!(v >= -edge && v <= edge)) return false;
    out = static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    return true;
}

bool read(const Json& j, DateTime& out) { return j.is_string() && UserDataJson::parseDate(j.get<std::string>(), out); }

bool read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = std::string(capped(j.get_ref<const std::string&>()));
    return true;
}

bool read(const Json& j, NText& out) {
    if (j.is_null()) {
        out.setNull();
        return true;
    }
    std::string s;
    if (!read(j, s)) return false;
    out = std::move(s);
    return true;
}

template <class R>
bool readRecord(const Json& j, R& r);

bool read(const Json& j, LevelData& out) { return readRecord(j, out); }
bool read(const Json& j, IslandData& out) { return readRecord(j, out); }

template <class T>
bool read(const Json& j, Nullable<std::vector<T>>& out) {
    if (j.is_null()) {
        out.setNull();
        return true;
    }
    if (!j.is_array()) return false;
    std::vector<T> list;
    list.reserve(std::min(j.size(), capOf<T>()));
    for (const Json& e : j) {
        if (list.size() == capOf<T>()) break;  // the rest is dropped (logged by the caller)
        T v{};
        if (!read(e, v)) return false;
        list.push_back(std::move(v));
    }
    out = std::move(list);
    return true;
}

template <class V>
bool read(const Json& j, Nullable<Dict<int, V>>& out) {
    if (j.is_null()) {
        out.setNull();
        return true;
    }
    if (!j.is_object()) return false;
    Dict<int, V> map;
    for (auto it = j.begin(); it != j.end() && map.size() < capOf<V>(); ++it) {
        int key = 0;
        if (!NumText::toInt(it.key(), key)) return false;
        V v{};
        if (!read(it.value(), v)) return false;
        map[key] = std::move(v);
    }
    out = std::move(map);
    return true;
}

struct Reader {
    const Json& obj;
    template <class T>
    void operator()(const char* n, T& field) {
        auto it = obj.find(n);
        if (it == obj.end()) return;
        T v = field;
        if (!read(*it, v)) return;
        field = std::move(v);
        if (it->is_array() && it->size() > fieldCap<T>())
            eng::Log::warning(std::string("save: ") + n + " holds more than " + std::to_string(fieldCap<T>()) +
                              " entries; the rest is dropped");
        else if (it->is_string() && it->get_ref<const std::string&>().size() > UserDataJson::maxStringBytes)
            eng::Log::warning(std::string("save: ") + n + " is longer than " +
                              std::to_string(UserDataJson::maxStringBytes) + " bytes; it is cut");
    }
};

template <class R>
bool readRecord(const Json& j, R& r) {
    if (!j.is_object()) return false;
    R fresh{};
    Reader rd{j};
    fresh.eachField(rd);
    r = fresh;
    return true;
}

// Nesting depth outside strings; stops counting once past the limit.
int nestingDepth(const std::string& s, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : s) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool digits(const std::string& s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::string UserDataJson::dateText(const DateTime& date) {
    // Only dates the reader accepts are written: years 1 to 9999.
    const DateTime d = date.Clamped();
    int y, mo, day, h, mi, s;
    int64_t frac;
    d.ToCivil(y, mo, day, h, mi, s, frac);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, day, h, mi, s);
    std::string out = buf;
    if (frac > 0) {
        char f[16];
        std::snprintf(f, sizeof f, "%07lld", static_cast<long long>(frac));
        std::string fs = f;
        while (!fs.empty() && fs.back() == '0') fs.pop_back();
        out += "." + fs;
    }
    if (d.kind == DateTime::Kind::Utc) {
        out += "Z";
    } else if (d.kind == DateTime::Kind::Local) {
        int off = DateTime::LocalOffsetSeconds(d);
        const char sign = off < 0 ? '-' : '+';
        if (off < 0) off = -off;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 3600, off % 3600 / 60);
        out += buf;
    }
    return out;
}

bool UserDataJson::parseDate(const std::string& t, DateTime& out) {
    int y, mo, d, h, mi, s;
    if (t.size() < 19 || !digits(t, 0, 4, y) || t[4] != '-' || !digits(t, 5, 2, mo) || t[7] != '-' ||
        !digits(t, 8, 2, d) || t[10] != 'T' || !digits(t, 11, 2, h) || t[13] != ':' || !digits(t, 14, 2, mi) ||
        t[16] != ':' || !digits(t, 17, 2, s))
        return false;
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || h > 23 || mi > 59 || s > 59) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return false;
    size_t pos = 19;
    int64_t frac = 0;
    if (pos < t.size() && t[pos] == '.') {
        ++pos;
        int n = 0;
        while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
            if (n < 7) frac = frac * 10 + (t[pos] - '0');
            ++n;
            ++pos;
        }
        if (n == 0) return false;
        for (int k = n; k < 7; ++k) frac *= 10;
    }
    DateTime dt = DateTime::FromCivil(y, mo, d, h, mi, s, frac, DateTime::Kind::Unspecified);
    if (pos == t.size()) {
        out = dt;
        return true;
    }
    if (t[pos] == 'Z' && pos + 1 == t.size()) {
        dt.kind = DateTime::Kind::Utc;
        out = dt;
        return true;
    }
    int oh, om;
    if ((t[pos] != '+' && t[pos] != '-') || pos + 6 != t.size() || !digits(t, pos + 1, 2, oh) || t[pos + 3] != ':' ||
        !digits(t, pos + 4, 2, om) || oh > 14 || om > 59)
        return false;
    const int64_t off = (oh * 3600LL + om * 60LL) * (t[pos] == '-' ? -1 : 1);
    // The offset may carry the moment past either end of the calendar; it stays inside.
    const DateTime utc = DateTime{dt.ticks - off * DateTime::TicksPerSecond, DateTime::Kind::Utc}.Clamped();
    out = utc.ToLocal();
    return true;
}

std::string UserDataJson::toJson(const UserData& u) {
    std::string o;
    o.reserve(4096);
    o.push_back('{');
    Writer w{o};
    const_cast<UserData&>(u).eachField(w);
    o.push_back('}');
    return o;
}

bool UserDataJson::fromJson(const std::string& text, UserData& out, std::string* why) {
    auto fail = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    if (text.size() > maxTextBytes) return fail("text too large");
    if (nestingDepth(text, maxDepth) > maxDepth) return fail("nested too deeply");
    // Members past the caps are dropped while parsing: an ordered object looks every new key up
    // among the ones it holds, so a hostile object of 100,000 members would cost minutes.
    std::vector<size_t> members(maxDepth + 2, 0);
    size_t total = 0;
    std::string topKey;
    bool told = false;
    const Json::parser_callback_t bound = [&](int depth, nlohmann::detail::parse_event_t ev, Json& parsed) {
        using E = nlohmann::detail::parse_event_t;
        const size_t d = static_cast<size_t>(std::clamp(depth, 0, maxDepth + 1));
        if (ev == E::object_start && d + 1 < members.size()) members[d + 1] = 0;
        if (ev != E::key) return true;
        if (d == 1 && parsed.is_string()) topKey = parsed.get<std::string>();
        if (++members[d] <= maxEntries && ++total <= maxMembers) return true;
        if (!told)
            eng::Log::warning("save: " + (d <= 1 ? std::string("the record") : topKey) + " holds more than " +
                              std::to_string(total > maxMembers ? maxMembers : maxEntries) +
                              " entries; the rest is dropped");
        told = true;
        return false;
    };
    Json j = Json::parse(text, bound, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a record");
    UserData u;
    Reader rd{j};
    u.eachField(rd);
    out = std::move(u);
    return true;
}
